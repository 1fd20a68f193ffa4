// ImageGenericRecordClass: a table of at most 50 images (the avatars, the phase images) with two
// fixed image indices. So far images are entered by path without being decoded; the widget layer
// adds the loading into textures.
#pragma once

#include "core/Record.h"
#include "ui/Image.h"

#include <deque>

class ImageGenericRecordClass : public RecordClass
{
public:
    static constexpr int kMaxImages = 50;

    // Empty table, maximum 50, both fixed indices -1.
    ImageGenericRecordClass();

    int GetNumEntries() const override;
    void Clear() override;

    // Index of the first image whose path equals path without regard to case; -1 when none.
    int FindImage(const char* path) const;
    // FindImage, else appends the image when the file exists and the table is not full.
    // Returns its index; -1 when the file cannot be had or the table is full.
    int FindOrAddImage(const char* path);
    // The image at index; null for an invalid index.
    ImageClass* GetImage(int index);
    // True when index is valid and that image is loaded.
    bool IsImageLoaded(int index) const;
    // Releases every texture; the paths stay. Nothing to release yet.
    void ReleaseTextures() {}

    // The two fixed indices (the empty and the unknown avatar in the avatar table); -1 none.
    int GetFixedIndex(int which) const;
    void SetFixedIndex(int which, int index);

private:
    std::deque<ImageClass> mImages;
    int mFixedIndices[2] = {-1, -1};
};
