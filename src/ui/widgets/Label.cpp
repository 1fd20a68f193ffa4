// The static text label.
#include "ui/widgets/Label.h"

#include "ui/draw/Draw.h"
#include "ui/draw/FontMetrics.h"
#include "ui/draw/Skin.h"

// Sets up a label that takes its size from a rectangle or measures it from its text, and draws one
// line in own colour 4. The setters write that colour slot, but Draw refreshes it from the skin
// while own colours are off.
LabelClass::LabelClass()
{
    SetObjectType(kObjectTypeLabel);
    SetResizeMode(2);
    SetFontKind(1);
    SetIsEnabled(true);
}

void LabelClass::Setup(ObjectClass* parent, int x, int y, int width, int height)
{
    PlaceInParent(parent, x, y, width, height);
}

void LabelClass::Setup(ObjectClass* parent, int x, int y, const char* text)
{
    SetParent(parent);
    SetX(x);
    SetY(y);
    SetText(text);
    // Measured only after SetText, because the width is taken from the stored text, which a length
    // limit may have cut.
    SetWidth(GetTextPixelWidth());
    SetHeight(FontClass().GetLineHeight(0));
}

int LabelClass::GetTextPixelWidth() const
{
    if (GetTextLength() == 0)
        return 0;
    return FontClass().GetTextWidth(0, GetText());
}

void LabelClass::SetColor(float red, float green, float blue)
{
    ColorClass color;
    color.SetRGB(red, green, blue);
    SetOwnColor(4, color);
}

void LabelClass::SetColorFromPalette(int index)
{
    ColorClass color;
    color.SetFromPalette(index);
    SetOwnColor(4, color);
}

void LabelClass::Draw()
{
    if (!IsVisible() || GetParent() == nullptr)
        return;
    // A skin colour found here replaces colour 4 for good; without a skin or an entry the last
    // value stays in use.
    if (!GetUsesOwnColors() && gSkin != nullptr) {
        const ColorClass* color =
            gSkin->GetColor(kSkinGeneral, GetIsSelected() ? kSkinSelected : kSkinDefault, kSkinText);
        if (color != nullptr)
            SetOwnColor(4, *color);
    }
    if (GetTextLength() > 0)
        DrawTextColor(GetText(), GetX(), GetY(), GetOwnColor(4), GetFontKind());
}
