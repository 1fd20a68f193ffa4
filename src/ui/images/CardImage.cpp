// A picture of a card image table where the card preview shows it.
#include "ui/images/CardImage.h"

#include "core/State.h"
#include "ui/draw/FontMetrics.h"
#include "ui/images/Image.h"
#include "ui/images/ImageRecord.h"

namespace {

// The preview's top edge lies this far below the window's top: the menu bar's line.
int PreviewTopGap()
{
    return FontClass().GetLineHeight(1) + 4;
}

int WindowHeight()
{
    return gState->GetScreenHeight();
}

}  // namespace

void CardImageClass::Setup(ObjectClass* parent, int x, int y, int width, int height)
{
    SetParent(parent);
    SetX(x);
    SetY(y);
}

void CardImageClass::Setup(ObjectClass* parent, int x, int y, ImageRecordClass* table)
{
    Setup(parent, x, y, 0, 0);
    mImageTable = table;
}

void CardImageClass::DrawPreviewImage(int slot, int screenX, bool landscapeTest, bool landscape)
{
    if (mImageTable == nullptr || !mImageTable->IsImageLoaded(slot))
        return;
    ImageClass* image = mImageTable->GetImage(slot);
    int width = image->GetWidth();
    int height = image->GetHeight();
    const bool stretch = gState->GetDisplaySettings().isCardViewStretch && !(landscapeTest && landscape);
    if (stretch && GetParent() != nullptr) {
        width = GetParent()->GetWidth();
        height = GetParent()->GetHeight();
    }
    image->DrawAt(screenX, WindowHeight() - PreviewTopGap() - height, width, height, 0);
}

void CardImageClass::DrawCardBack(int slot)
{
    if (mImageTable == nullptr || !mImageTable->IsValidIndex(slot))
        return;
    DrawPreviewImage(slot, GetParentScreenX() + GetX(), false, false);
}
