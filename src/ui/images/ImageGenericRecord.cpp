// ImageGenericRecordClass: the table of avatars and phase images.
#include "ui/images/ImageGenericRecord.h"

#include <iostream>

// Fills in the shared image table with a limit of 50 and two remembered indices, which are stored
// as given without checking that an image exists there.
ImageGenericRecordClass::ImageGenericRecordClass() : ImageTableClass(kMaxImages) {}

void ImageGenericRecordClass::Print()
{
    std::cout << "ImageGenericRecordClass::Print() :==================" << GetNumEntries() << std::endl;
    PrintImages();
    std::cout << "END OF ImageGenericRecordClass::Print() ------------" << GetNumEntries() << std::endl;
}

int ImageGenericRecordClass::GetFixedIndex(int which) const
{
    // The cast turns a negative which into a huge number, so one comparison rejects both sides.
    return static_cast<unsigned>(which) < 2 ? mFixedIndices[which] : -1;
}

void ImageGenericRecordClass::SetFixedIndex(int which, int index)
{
    if (static_cast<unsigned>(which) < 2)
        mFixedIndices[which] = index;
}
