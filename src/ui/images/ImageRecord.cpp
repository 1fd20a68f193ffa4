// ImageRecordClass: the plug-in's table of card and interface images.
#include "ui/images/ImageRecord.h"

ImageRecordClass::ImageRecordClass() : ImageTableClass(kMaxImages) {}

void ImageRecordClass::Print()
{
    PrintImages();
}
