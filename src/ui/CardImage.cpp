// The card preview.
#include "ui/CardImage.h"

#include "core/MainViews.h"
#include "core/State.h"
#include "ui/Draw.h"
#include "ui/FontMetrics.h"
#include "ui/Image.h"
#include "ui/ImageRecord.h"
#include "ui/UiHooks.h"

namespace {

// The preview's top edge lies this far below the window's top: the menu bar's line.
int PreviewTopGap()
{
    // The gap is worked out on each call from the font's line height: a height of 10 gives 14.
    return FontClass().GetLineHeight(1) + 4;
}

int WindowHeight()
{
    return gState->GetScreenHeight();
}

}  // namespace

// Width and height are ignored here: DrawPreviewImage takes the size from the image or from the
// parent.
void CardImageClass::Setup(ObjectClass* parent, int x, int y, int width, int height)
{
    SetParent(parent);
    SetX(x);
    SetY(y);
}

// The table must outlive the widget, which keeps only the pointer. The zeros fill the size
// parameters that the other Setup ignores.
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
    // Stretching is dropped only when both flags are true, so a caller that passes landscapeTest
    // as false gets it for either orientation.
    const bool stretch = gState->GetDisplaySettings().isCardViewStretch && !(landscapeTest && landscape);
    if (stretch && GetParent() != nullptr) {
        width = GetParent()->GetWidth();
        height = GetParent()->GetHeight();
    }
    // Y grows upwards, so the height is subtracted to keep the top edge fixed: window 600, gap 14
    // and height 300 put the bottom at 286 and the top at 586.
    image->DrawAt(screenX, WindowHeight() - PreviewTopGap() - height, width, height, 0);
}

void CardImageClass::DrawCardBack()
{
    const int slot = gUiHooks.GetPluginCardBackImageSlot();
    if (!gUiHooks.IsPluginImageSlot(slot))
        return;
    DrawPreviewImage(slot, GetParentScreenX() + GetX(), false, false);
}

void CardImageClass::RunPreviewRoutine()
{
    if (gState->GetCurrentScreen() == kGameTableView)
        gUiHooks.FitCardPreviewImage(GetY());
    else
        gUiHooks.FitZoomCardPreviewImage(GetY());
}

void CardImageClass::Draw()
{
    const int screen = gState->GetCurrentScreen();
    // The parent check also covers the GetParent() call for the hint at the end.
    if ((screen != kGameTableView && screen != kDeckEditorView) || !IsVisible() || GetParent() == nullptr)
        return;
    const ZonePaneState& zones = gState->GetZonePaneState();
    const int card = zones.previewCardIndex;
    if (zones.isZoomedCardView && card >= 0 && gUiHooks.ArePluginCardImagesLoaded(card))
        return;

    if (!gState->GetIsImagesThisFrame()) {
        if (card == -1 || card == -2 || card == -3)
            return;
        const int first = gUiHooks.GetPluginCardImageSlot(0, card);
        if (first == -1 || (mImageTable != nullptr && mImageTable->IsImageLoaded(first)))
            RunPreviewRoutine();
        return;
    }

    // When there is no slot for the spawned card, -3 falls through to the card back like the other
    // negative indexes.
    if (card == -3) {
        const int spawnedSlot = gUiHooks.GetPluginCounterImageSlot(0);
        if (spawnedSlot >= 0) {
            DrawPreviewImage(spawnedSlot, 0, false, false);
            return;
        }
    }
    if (card < 0 || !gUiHooks.IsPluginCardIndex(card)) {
        DrawCardBack();
        return;
    }
    int image = zones.previewImageNumber;
    // An image number without a slot falls back to image 0, so the slot is looked up again below.
    if (gUiHooks.GetPluginCardImageSlot(image, card) == -1)
        image = 0;
    const int slot = gUiHooks.GetPluginCardImageSlot(image, card);
    // The card back goes down first, then the text box routine runs over it.
    if (slot == -1) {
        DrawCardBack();
        RunPreviewRoutine();
        return;
    }
    DrawPreviewImage(slot, 0, true, gUiHooks.IsPluginCardImageLandscape(image, card));
    if (screen == kDeckEditorView && gUiHooks.GetPluginNumCardImages(card) > 1)
        DrawText("Shift to see back", 2, GetParent()->GetY() + 2, 0.0f, 1.0f, 0.0f, GetFontKind());
}
