// ImageRecordClass: the plug-in's table of card and interface images, at most 500.
#pragma once

#include "ui/images/ImageTable.h"

class ImageRecordClass : public ImageTableClass
{
public:
    static constexpr int kMaxImages = 500;

    // Empty table, maximum 500.
    ImageRecordClass();

    // Each image, to standard output.
    void Print() override;
};
