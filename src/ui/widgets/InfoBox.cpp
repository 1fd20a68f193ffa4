// The info strip laid over another widget.
#include "ui/widgets/InfoBox.h"

#include "core/State.h"
#include "ui/draw/Draw.h"
#include "ui/draw/FontMetrics.h"
#include "ui/draw/Skin.h"

// Hides the strip at first; AttachTo then copies the target's place and ShowText stores a text and
// makes the strip visible. Draw works from that stored state alone and never asks the target
// again, so a new place needs another AttachTo.
InfoBoxClass::InfoBoxClass()
{
    SetIsVisible(false);
    SetFontKind(1);
}

void InfoBoxClass::AttachTo(ObjectClass* target)
{
    mTarget = target;
    // With null only the link is cleared; the strip keeps its last place and its visibility.
    if (target == nullptr)
        return;
    const FontClass fonts;
    PlaceInParent(target->GetParent(), target->GetX(), target->GetY(), target->GetWidth(), fonts.GetLineHeight(1) + 2);
    SetKeepsTopDistance(target->GetKeepsTopDistance());
}

void InfoBoxClass::ShowText(const char* text)
{
    mShownText = text != nullptr ? text : "";
    SetIsVisible(true);
}

void InfoBoxClass::Draw()
{
    if (!IsVisible() || GetWidth() <= 0 || GetHeight() <= 0)
        return;
    DrawBox(GetX(), GetY(), GetWidth(), GetHeight(), 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f);
    if (mShownText.empty())
        return;
    DrawTextColor(mShownText.c_str(), GetX() + 3, GetY() + 3, SkinColor(kSkinTextInputField, GetSkinState(), kSkinText),
                  GetFontKind());
}
