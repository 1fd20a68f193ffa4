// ImageClass: loading a file into its texture, releasing and regenerating it, and handing the
// texture over on a move.
#include "ui/images/Image.h"

#include "core/Files.h"
#include "core/LoopClock.h"
#include "core/TextHelpers.h"
#include "ui/WidgetLegacyOverrides.h"
#include "ui/images/PictureHeader.h"
#include "ui/draw/Textures.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <iostream>
#include <utility>

ImageClass::~ImageClass()
{
    Release();
}

ImageClass::ImageClass(ImageClass&& other) noexcept
{
    *this = std::move(other);
}

ImageClass& ImageClass::operator=(ImageClass&& other) noexcept
{
    if (this == &other)
        return *this;
    Release();
    mTextureLeft = other.mTextureLeft;
    mTextureTop = other.mTextureTop;
    mTextureRight = other.mTextureRight;
    mTextureBottom = other.mTextureBottom;
    mWidth = other.mWidth;
    mHeight = other.mHeight;
    mLastDrawTime = other.mLastDrawTime;
    mPath = std::move(other.mPath);
    mBytesPerPixel = other.mBytesPerPixel;
    mTextureId = other.mTextureId;
    mIsLoaded = other.mIsLoaded;
    mIsTransparent = other.mIsTransparent;
    mIsRefused = other.mIsRefused;
    // The texture now belongs to this image alone.
    other.mTextureId = 0;
    other.Reset();
    return *this;
}

void ImageClass::Reset()
{
    Release();
    mTextureLeft = 0.0f;
    mTextureTop = 0.0f;
    mTextureRight = 0.0f;
    mTextureBottom = 0.0f;
    mWidth = 0;
    mHeight = 0;
    mLastDrawTime = 0;
    mPath.clear();
    mBytesPerPixel = 0;
    mIsLoaded = false;
    mIsTransparent = false;
    mIsRefused = false;
}

bool ImageClass::Load(const char* path)
{
    if (mTextureId != 0)
        return false;
    mIsRefused = false;
    if (path == nullptr || *path == '\0')
        return true;
    // Read here rather than by SDL_image, so that a plug-in's image stays in its folder and a FIFO
    // or a huge file is refused (Windows-made plug-ins name their files in any case).
    std::string bytes;
    if (!ReadConfinedFile(path, kImageFileCap, bytes))
        return true;
    // The size and the decoder's work are checked before anything is decoded: a small file may
    // hold a picture of gigabytes, or one that costs its decoder minutes, which every seat shown
    // it would otherwise decode.
    const PictureHeader header = ReadPictureHeader(bytes, GetFileExtension(path));
    const std::string refusal = WhyPictureRefused(header, GetMaxTextureSide());
    if (!refusal.empty()) {
        mIsRefused = header.width > 0;
        LogSkippedFile(path, refusal);
        return true;
    }
    SDL_Surface* surface = DecodePicture(bytes, header.format);
    std::string().swap(bytes);
    if (surface == nullptr)
        return true;
    mWidth = surface->w;
    mHeight = surface->h;
    if (GetWidgetLegacyOverrides().keepsImageTransparency) {
        mBytesPerPixel = surface->format->BytesPerPixel;
        mIsTransparent = IsGifOrPngFileName(path);
    }
    float corners[4] = {};
    mTextureId = MakeTextureFromSurface(surface, corners);
    SDL_FreeSurface(surface);
    mTextureLeft = corners[0];
    mTextureTop = corners[1];
    mTextureRight = corners[2];
    mTextureBottom = corners[3];
    if (mTextureId == 0)
        return true;
    mIsLoaded = true;
    mPath = path;
    Touch();
    return false;
}

bool ImageClass::RegenerateTexture()
{
    if (mPath.empty())
        return false;
    // Load keeps the path it is given; copy it, since a successful load assigns it again.
    const std::string path = mPath;
    return Load(path.c_str());
}

void ImageClass::Unload()
{
    if (mTextureId != 0) {
        const GLuint texture = mTextureId;
        glDeleteTextures(1, &texture);
    }
    mTextureId = 0;
    mIsLoaded = false;
}

void ImageClass::Release()
{
    Unload();
}

bool ImageClass::IsLoadedFrom(const char* path) const
{
    return mIsLoaded && path != nullptr && IsEqualNoCase(mPath.c_str(), path);
}

void ImageClass::Print() const
{
    const std::string rule(68, '-');
    std::cout << rule << '\n'
              << "dimensions: " << GetWidth() << "x" << GetHeight() << " IsLoaded:" << (mIsLoaded ? 1 : 0)
              << " TextureId:" << mTextureId << '\n'
              << "FilePath:" << mPath << '\n'
              << rule << std::endl;
}

void ImageClass::Touch()
{
    mLastDrawTime = static_cast<int32_t>(GetLoopClock().GetCalendarSeconds());
}
