// The font metrics object through which widget layout asks for line heights and text widths.
#pragma once

#include <string_view>

// Fixed line heights and widths measured in font kind 1; the state object owns the one instance.
class FontClass
{
public:
    FontClass() = default;

    // Line height for a font kind: 10 for kinds 1 and 2, 12 for every other number.
    int GetLineHeight(int kind) const;

    // Width of text in font kind 1, plus 6 pixels when kind is 2; other kinds measure as kind 1.
    int GetTextWidth(int kind, std::string_view text) const;

    // The layout margin: 10 when flag is false, 0 when it is true.
    int GetMarginForFlag(bool flag) const;
};
