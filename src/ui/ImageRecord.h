// ImageRecordClass: the plug-in's table of card and interface images, at most 500. So far images
// are entered by path without being decoded; loading into textures comes with the widget layer.
#pragma once

#include "core/Record.h"
#include "ui/Image.h"

#include <deque>

class ImageRecordClass : public RecordClass
{
public:
    static constexpr int kMaxImages = 500;

    ImageRecordClass();

    int GetNumEntries() const override;
    void Clear() override;

    // Appends an image of that path unless the table is full; its index, -1 when full.
    int AddImage(const char* path);
    // The image at index; null for an invalid index.
    ImageClass* GetImage(int index);

private:
    std::deque<ImageClass> mImages;
};
