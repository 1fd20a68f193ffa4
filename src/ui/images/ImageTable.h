// ImageTableClass: what the image tables share: images kept by value in the order they were
// added, found by path, loaded, and released and regenerated around video mode changes.
#pragma once

#include "core/RecordList.h"
#include "ui/images/Image.h"

// A table holds each file at most once; a file that cannot be loaded is never kept, so a later
// request tries it again.
class ImageTableClass : public RecordList<ImageClass>
{
public:
    // An empty table of at most maximum images.
    explicit ImageTableClass(int maximum);
    // Releases every texture, then removes the images.
    ~ImageTableClass() override;

    // Index of the first image whose path equals path without regard to case, loaded or not;
    // -1 when none.
    int FindImage(const char* path) const;
    // Index of the first image loaded from path (ImageClass::IsLoadedFrom); -1 when none.
    int FindLoadedImage(const char* path) const;
    // The index of path's image: a known path is not read again. Otherwise, unless the table is
    // full, a new image is appended and loaded from path; one that does not load is removed
    // again. -1 when the table is full or the file does not load.
    int FindOrAddImage(const char* path);
    // ImageClass::Load of the image at index; true (failure) for an invalid index.
    bool LoadImageAt(int index, const char* path);
    // True when index is valid and that image is loaded.
    bool IsImageLoaded(int index) const;
    // The image at index; null for an invalid index.
    ImageClass* GetImage(int index) { return GetEntry(index); }
    const ImageClass* GetImage(int index) const { return GetEntry(index); }

    // Unloads every image; the paths stay, so the images can be regenerated.
    void ReleaseTextures();
    // Loads every image again from its stored path.
    void RegenerateTextures();
    // ReleaseTextures, then Clear.
    void ReleaseAndClear();

protected:
    // Each image's ImageClass::Print.
    void PrintImages() const;
};
