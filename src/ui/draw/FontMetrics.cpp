// The font metrics object through which widget layout asks for line heights and text widths.
#include "ui/draw/FontMetrics.h"

#include "core/FontKinds.h"

int FontClass::GetLineHeight(int kind) const
{
    return (kind == 1 || kind == 2) ? 10 : 12;
}

int FontClass::GetTextWidth(int kind, std::string_view text) const
{
    return ::GetTextWidth(text) + (kind == 2 ? 6 : 0);
}

int FontClass::GetMarginForFlag(bool flag) const
{
    return flag ? 0 : 10;
}
