// ViewFrameClass: the colours of a view that no widget shows.
#include "table/ViewFrame.h"

#include "ui/draw/Skin.h"

namespace {

ColorClass GeneralSkinColor(int component)
{
    const ColorClass* color = gSkin != nullptr ? gSkin->GetColor(kSkinGeneral, kSkinDefault, component) : nullptr;
    return color != nullptr ? *color : ColorClass();
}

}  // namespace

ColorClass ViewFrameClass::GetBodyColor() const
{
    return GeneralSkinColor(kSkinBody);
}

ColorClass ViewFrameClass::GetBorderColor() const
{
    return GeneralSkinColor(kSkinBorder);
}
