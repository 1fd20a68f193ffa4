// Rectangles of window pixels, and what is left of some once others are taken out: the parts of
// a background that nothing drawn over it later in the frame covers.
#pragma once

#include <vector>

// The pixels from column x and row y (the lower-left one; rows count upward) across width
// columns and height rows; empty when width or height is below 1.
struct PixelRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width < 1 || height < 1; }
};

// The pixels that a and b share; empty when they share none.
PixelRect IntersectPixelRects(const PixelRect& a, const PixelRect& b);

// Takes cover out of pieces, a list of rectangles that share no pixel: each piece that cover
// meets is replaced by at most four rectangles of what remains of it. The pieces still share no
// pixel and together hold exactly the pixels they held less those of cover.
void SubtractPixelRect(std::vector<PixelRect>& pieces, const PixelRect& cover);
