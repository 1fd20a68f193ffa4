// ImageRefClass: a clickable picture taken from an image table, with the table's two standing
// images as fallbacks (the seat avatars, the phase image), or a picture given directly.
#pragma once

#include "ui/widgets/Object.h"

class ImageClass;
class ImageTableClass;

class ImageRefClass : public ObjectClass
{
public:
    ImageRefClass() = default;

    // The picture, when the widget has a parent, a width and an image height.
    void Draw() override;
    // The mouse-over flag over the picture's rectangle, and the tooltip.
    void OnMouseMotion(int x, int y) override;
    // A left (right) press on the picture calls the left (right) function; a second left press on
    // the same pixel soon after calls the double-click function.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;
    // Sets parent, x and y only.
    void Setup(ObjectClass* parent, int x, int y, int width, int height) override;
    void Setup(ObjectClass* parent, int x, int y);

    // With own size, the widget's width (height). Otherwise that of the first loaded image of:
    // the image slot, the first fallback, the second fallback; 0 without a table or image.
    int GetImageWidth() const;
    int GetImageHeight() const;
    // Draws the picture at (x, y) in the parent's coordinates, w x h (both -1: its own size):
    // a grey box instead while images are left out of the frame or when no image is there.
    void DrawImageAt(int x, int y, int width, int height);

    // The index into the image table; -1 none.
    int GetImageSlot() const { return mImageSlot; }
    void SetImageSlot(int slot) { mImageSlot = slot; }
    // The table whose entry is shown; not owned. An avatar table (ImageGenericRecordClass)
    // provides the two fallbacks.
    ImageTableClass* GetImageTable() const { return mImageTable; }
    void SetImageTable(ImageTableClass* table) { mImageTable = table; }
    void SetLeftClickFunction(ObjectCallback function) { mLeftClickFunction = function; }
    void SetRightClickFunction(ObjectCallback function) { mRightClickFunction = function; }
    // A picture shown instead of the table's; not owned.
    void SetDirectImage(ImageClass* image) { mDirectImage = image; }
    // Draw at the widget's own width and height instead of the image's.
    void SetHasOwnSize(bool own) { mHasOwnSize = own; }
    bool GetHasOwnSize() const { return mHasOwnSize; }

private:
    // The first loaded image of slot, first fallback, second fallback; null when none.
    const ImageClass* FindShownImage() const;
    // The table's second fallback when it is 0 or more and loaded.
    bool IsSecondFallbackLoaded() const;
    // Whether the press at (x, y) lies on the picture (widthField: the width field instead of
    // the image's width); false when there is nothing to click.
    bool IsPressOnPicture(int x, int y, bool widthField) const;

    int mImageSlot = -1;
    ImageTableClass* mImageTable = nullptr;
    ObjectCallback mLeftClickFunction = nullptr;
    ObjectCallback mRightClickFunction = nullptr;
    ImageClass* mDirectImage = nullptr;
    bool mHasOwnSize = false;
};
