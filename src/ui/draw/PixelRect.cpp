// Rectangles of window pixels: intersection and subtraction.
#include "ui/draw/PixelRect.h"

#include <algorithm>

// Clips rectangles held as a low corner plus a size, so far edges are exclusive and rectangles
// that merely touch do not overlap. Subtraction cuts each piece around its intersection with the
// cover.
PixelRect IntersectPixelRects(const PixelRect& a, const PixelRect& b)
{
    const int left = std::max(a.x, b.x);
    const int bottom = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int top = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || top <= bottom || a.IsEmpty() || b.IsEmpty())
        return {};
    return {left, bottom, right - left, top - bottom};
}

// Pieces that were disjoint stay disjoint. Taking {2, 2, 4, 4} from {0, 0, 10, 10} leaves {0, 0,
// 10, 2}, {0, 6, 10, 4}, {0, 2, 2, 4} and {6, 2, 4, 4}.
void SubtractPixelRect(std::vector<PixelRect>& pieces, const PixelRect& cover)
{
    std::vector<PixelRect> left;
    left.reserve(pieces.size() + 4);
    for (const PixelRect& piece : pieces) {
        const PixelRect hit = IntersectPixelRects(piece, cover);
        if (hit.IsEmpty()) {
            left.push_back(piece);
            continue;
        }
        // The rows below and above the hit across the piece's width, then the columns beside it
        // across the hit's rows.
        const PixelRect parts[4] = {
            {piece.x, piece.y, piece.width, hit.y - piece.y},
            {piece.x, hit.y + hit.height, piece.width, piece.y + piece.height - hit.y - hit.height},
            {piece.x, hit.y, hit.x - piece.x, hit.height},
            {hit.x + hit.width, hit.y, piece.x + piece.width - hit.x - hit.width, hit.height},
        };
        // The hit never passes the piece's edges, so no size here is negative; a side the cover
        // reaches has zero size and is dropped.
        for (const PixelRect& part : parts)
            if (!part.IsEmpty())
                left.push_back(part);
    }
    pieces.swap(left);
}
