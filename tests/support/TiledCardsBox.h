// The deck editor's "Viewing tiled cards..." box on the real program's window (the run folder's
// and the driver's settings): white, with blue text, while the tiled view is on.
#pragma once

#include "support/WindowImage.h"

namespace TiledCardsBox {

// 280 x 12 at the right column's top left (the card preview column, 200 wide, and a 4-pixel gap
// left of it), 3 pixels in, under the 14-pixel menu bar.
inline constexpr int kBoxColumnLeft = 204;
inline constexpr int kBoxLeft = kBoxColumnLeft + 3;
inline constexpr int kBoxTop = 14;
inline constexpr int kBoxWidth = 280;
inline constexpr int kBoxHeight = 12;

inline bool IsWhite(const Pixel& p)
{
    return p.red > 240 && p.green > 240 && p.blue > 240;
}

inline bool IsBlue(const Pixel& p)
{
    return p.blue > 180 && p.red < 90 && p.green < 90;
}

// The share of the box's inner pixels that are white, in percent.
inline int WhiteShare(const WindowImage& image)
{
    return image.Count(kBoxLeft + 1, kBoxTop + 1, kBoxWidth - 2, kBoxHeight - 2, IsWhite) * 100 / ((kBoxWidth - 2) * (kBoxHeight - 2));
}

// Its blue text's pixels.
inline int BluePixels(const WindowImage& image)
{
    return image.Count(kBoxLeft, kBoxTop, kBoxWidth, kBoxHeight, IsBlue);
}

}  // namespace TiledCardsBox
