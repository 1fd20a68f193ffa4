// ImageRefClass: a picture widget that shows an entry of an image table (the seat avatars, the
// phase image). So far the image slot and its table; drawing and clicks come with the widget layer.
#pragma once

#include "ui/Object.h"

class ImageGenericRecordClass;

class ImageRefClass : public ObjectClass
{
public:
    ImageRefClass() = default;

    // The index into the image table; -1 none.
    int GetImageSlot() const { return mImageSlot; }
    void SetImageSlot(int slot) { mImageSlot = slot; }
    // The table whose entry is shown; not owned.
    ImageGenericRecordClass* GetImageTable() const { return mImageTable; }
    void SetImageTable(ImageGenericRecordClass* table) { mImageTable = table; }

private:
    int mImageSlot = -1;
    ImageGenericRecordClass* mImageTable = nullptr;
};
