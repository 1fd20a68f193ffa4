// ImageTableClass: the shared image table.
#include "ui/images/ImageTable.h"

#include "core/TextHelpers.h"

// Keeps images in one list whose positions serve as their indices. A request by path first
// searches the list and loads the file only when the path is new, so repeated requests give the
// same index. Textures can be dropped and loaded again without changing any index, since the
// entries stay in place; only clearing the table ends that.
ImageTableClass::ImageTableClass(int maximum)
{
    SetMaxNumEntries(maximum);
}

ImageTableClass::~ImageTableClass()
{
    ReleaseAndClear();
}

int ImageTableClass::FindImage(const char* path) const
{
    if (path == nullptr)
        return -1;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (IsEqualNoCase(mEntries[i].GetFilePath(), path))
            return static_cast<int>(i);
    }
    return -1;
}

int ImageTableClass::FindLoadedImage(const char* path) const
{
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].IsLoadedFrom(path))
            return static_cast<int>(i);
    }
    return -1;
}

int ImageTableClass::FindOrAddImage(const char* path)
{
    const int found = FindImage(path);
    if (found >= 0)
        return found;
    const int maximum = GetMaxNumEntries();
    // A maximum of -1 means no limit.
    if (maximum != -1 && GetNumEntries() >= maximum)
        return -1;
    mEntries.emplace_back();
    // Load returns true on failure; the new entry is then taken off again, and the add count is
    // raised only for images that stay.
    if (mEntries.back().Load(path)) {
        mEntries.pop_back();
        return -1;
    }
    IncrementAddCount();
    return GetNumEntries() - 1;
}

bool ImageTableClass::LoadImageAt(int index, const char* path)
{
    ImageClass* image = GetImage(index);
    // A missing image gives true without calling Load, matching Load's own result for failure.
    return image == nullptr || image->Load(path);
}

bool ImageTableClass::IsImageLoaded(int index) const
{
    const ImageClass* image = GetImage(index);
    return image != nullptr && image->GetIsLoaded();
}

void ImageTableClass::ReleaseTextures()
{
    for (ImageClass& image : mEntries)
        image.Unload();
}

void ImageTableClass::RegenerateTextures()
{
    for (ImageClass& image : mEntries)
        image.RegenerateTexture();
}

void ImageTableClass::ReleaseAndClear()
{
    // Textures are released first because the walk over them needs the entries that Clear removes.
    ReleaseTextures();
    Clear();
}

void ImageTableClass::PrintImages() const
{
    for (const ImageClass& image : mEntries)
        image.Print();
}
