// The picture widget of image tables.
#include "ui/images/ImageRef.h"

#include "core/NumberText.h"
#include "core/State.h"
#include "ui/draw/Draw.h"
#include "ui/images/Image.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/draw/Redraw.h"

namespace {

// The table's standing images: which 1 is the first fallback, 0 the second; -1 for a table
// without them.
int FallbackIndex(const ImageTableClass* table, int which)
{
    // The cast gives null for a null table as well as for another kind of table, so callers need
    // no check of their own.
    const auto* generic = dynamic_cast<const ImageGenericRecordClass*>(table);
    return generic != nullptr ? generic->GetFixedIndex(which) : -1;
}

void DrawMissingImageBox(int x, int y, int width, int height)
{
    DrawBox(x, y, width, height, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f);
}

}  // namespace

void ImageRefClass::Setup(ObjectClass* parent, int x, int y, int width, int height)
{
    // The width and height passed in are dropped; the widget keeps the size it has.
    Setup(parent, x, y);
}

void ImageRefClass::Setup(ObjectClass* parent, int x, int y)
{
    SetParent(parent);
    SetX(x);
    SetY(y);
}

const ImageClass* ImageRefClass::FindShownImage() const
{
    if (mImageTable == nullptr)
        return nullptr;
    // With slot 7 and fixed indices 0 and 1, images 7, 1 and 0 are tried in that order. An index
    // of -1 counts as not loaded, so an unset slot or fallback is passed over.
    for (const int index : {mImageSlot, FallbackIndex(mImageTable, 1), FallbackIndex(mImageTable, 0)})
        if (mImageTable->IsImageLoaded(index))
            return mImageTable->GetImage(index);
    return nullptr;
}

int ImageRefClass::GetImageWidth() const
{
    if (mHasOwnSize)
        return GetWidth();
    const ImageClass* image = FindShownImage();
    return image != nullptr ? image->GetWidth() : 0;
}

int ImageRefClass::GetImageHeight() const
{
    if (mHasOwnSize)
        return GetHeight();
    const ImageClass* image = FindShownImage();
    return image != nullptr ? image->GetHeight() : 0;
}

void ImageRefClass::Draw()
{
    // The width tested is the widget's own field even when the image's size is used for drawing,
    // so a width of 0 hides the picture in both modes.
    if (!IsVisible() || GetParent() == nullptr || GetWidth() == 0 || GetImageHeight() == 0)
        return;
    if (mHasOwnSize)
        DrawImageAt(GetX(), GetY(), GetWidth(), GetImageHeight());
    else
        DrawImageAt(GetX(), GetY(), -1, -1);
}

void ImageRefClass::DrawImageAt(int x, int y, int width, int height)
{
    if (!IsVisible() || GetParent() == nullptr)
        return;
    if (!gState->GetIsImagesThisFrame()) {
        DrawMissingImageBox(x, y, width, height);
        return;
    }
    const int screenX = GetParentScreenX() + x;
    const int screenY = GetParentScreenY() + y;
    // Only -1 for both sides asks for the image's own size.
    const bool naturalSize = width == -1 && height == -1;
    // A direct image takes precedence over the table: while it is not loaded, nothing is drawn,
    // neither a fallback nor the box.
    if (mDirectImage != nullptr) {
        if (mDirectImage->GetIsLoaded()) {
            if (naturalSize)
                mDirectImage->DrawAtNaturalSize(screenX, screenY, 0);
            else
                mDirectImage->DrawAt(screenX, screenY, width, height, 0);
        }
        return;
    }
    // The search is const because the size getters share it; drawing needs a mutable image, which
    // the widget's non-const table pointer allows.
    ImageClass* image = const_cast<ImageClass*>(FindShownImage());
    if (image == nullptr) {
        DrawMissingImageBox(x, y, width, height);
        return;
    }
    if (naturalSize)
        image->DrawAtNaturalSize(screenX, screenY, 0);
    else
        image->DrawAt(screenX, screenY, width, height, 0);
}

void ImageRefClass::OnMouseMotion(int x, int y)
{
    // While a button is held the mouse-over flag stays as it was.
    if (!IsVisible() || (gState->GetIsMouseDown()))
        return;
    const bool inside = IsPointInRect(x, y, GetScreenX(), GetScreenY(), GetImageWidth(), GetImageHeight());
    // A redraw is requested only when the pointer enters or leaves, not on each motion inside.
    if (inside != GetIsMouseOver()) {
        SetIsMouseOver(inside);
        SetNeedsRedraw();
    }
    if (inside)
        gState->SetToolTipText(GetName());
}

bool ImageRefClass::IsSecondFallbackLoaded() const
{
    const int fallback = FallbackIndex(mImageTable, 0);
    // Without a table the index is -1, so the first test also keeps the null table from being
    // used.
    return fallback >= 0 && mImageTable->IsImageLoaded(fallback);
}

bool ImageRefClass::IsPressOnPicture(int x, int y, bool widthField) const
{
    if (mImageTable == nullptr)
        return false;
    // For a 64 pixel wide image in a widget of width 100 without own size, a left press counts
    // across 64 pixels and a right press across 100. When the second fallback stands in, both use
    // the widget's width.
    int width = 0;
    if (mImageSlot >= 0 && mImageTable->IsImageLoaded(mImageSlot))
        width = widthField ? GetWidth() : GetImageWidth();
    else if (IsSecondFallbackLoaded())
        width = GetWidth();
    else
        return false;
    // A widget that starts at or beyond its parent's right edge takes no presses.
    const bool inParent = GetParent() == nullptr || GetX() < GetParent()->GetWidth();
    return inParent && IsPointInRect(x, y, GetScreenX(), GetScreenY(), width, GetImageHeight());
}

void ImageRefClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (event.type != SDL_MOUSEBUTTONDOWN)
        return;
    if (event.button == SDL_BUTTON_LEFT && IsPressOnPicture(x, y, false)) {
        if (mLeftClickFunction != nullptr)
            mLeftClickFunction();
        // This runs after the left function and even when none is set, so both presses of a double
        // click also count as single ones.
        CheckDoubleClick(event, x, y);
    } else if (event.button == SDL_BUTTON_RIGHT && mRightClickFunction != nullptr && IsPressOnPicture(x, y, true))
        mRightClickFunction();
}
