// ImageRecordClass: the plug-in's table of card and interface images.
#include "ui/ImageRecord.h"

ImageRecordClass::ImageRecordClass()
{
    SetMaxNumEntries(kMaxImages);
}

int ImageRecordClass::GetNumEntries() const
{
    return static_cast<int>(mImages.size());
}

void ImageRecordClass::Clear()
{
    mImages.clear();
}

// Neither looks for the path in the table nor checks the file: the same path added twice takes two
// entries. A null path is stored as empty, and the image starts as not loaded.
int ImageRecordClass::AddImage(const char* path)
{
    ImageClass image;
    image.SetFilePath(path);
    return AppendRecordEntry(*this, mImages, image);
}

ImageClass* ImageRecordClass::GetImage(int index)
{
    return IsValidIndex(index) ? &mImages[static_cast<size_t>(index)] : nullptr;
}
