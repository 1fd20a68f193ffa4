// ImageGenericRecordClass: the bounded image table with lookup by path.
#include "ui/ImageGenericRecord.h"

#include "core/Files.h"
#include "core/TextHelpers.h"

ImageGenericRecordClass::ImageGenericRecordClass()
{
    SetMaxNumEntries(kMaxImages);
}

int ImageGenericRecordClass::GetNumEntries() const
{
    return static_cast<int>(mImages.size());
}

// Drops the images only; the maximum and the two fixed indices keep their values.
void ImageGenericRecordClass::Clear()
{
    mImages.clear();
}

int ImageGenericRecordClass::FindImage(const char* path) const
{
    if (path == nullptr)
        return -1;
    for (size_t i = 0; i < mImages.size(); ++i)
    {
        if (IsEqualNoCase(mImages[i].GetFilePath(), path))
            return static_cast<int>(i);
    }
    return -1;
}

// Looks in the table first, so a path already entered keeps its index even if its file has since
// gone.
int ImageGenericRecordClass::FindOrAddImage(const char* path)
{
    const int found = FindImage(path);
    if (found >= 0)
        return found;
    // FindImage also gives -1 for a null path, so null has to be stopped here.
    if (path == nullptr || !FileExists(path))
        return -1;
    ImageClass image;
    image.SetFilePath(path);
    // Marks the entry usable although no pixels are read; its width and height stay 0.
    image.SetIsLoaded(true);
    return AppendRecordEntry(*this, mImages, image);
}

ImageClass* ImageGenericRecordClass::GetImage(int index)
{
    return IsValidIndex(index) ? &mImages[static_cast<size_t>(index)] : nullptr;
}

bool ImageGenericRecordClass::IsImageLoaded(int index) const
{
    return IsValidIndex(index) && mImages[static_cast<size_t>(index)].GetIsLoaded();
}

int ImageGenericRecordClass::GetFixedIndex(int which) const
{
    // The cast turns a negative number into a huge one, so a single comparison rejects both -1 and
    // 2.
    return static_cast<unsigned>(which) < 2 ? mFixedIndices[which] : -1;
}

void ImageGenericRecordClass::SetFixedIndex(int which, int index)
{
    if (static_cast<unsigned>(which) < 2)
        mFixedIndices[which] = index;
}
