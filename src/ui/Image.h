// ImageClass: one image file and its pixel size. So far only what the image tables keep of it;
// loading into a texture comes with the widget layer.
#pragma once

#include <string>

class ImageClass
{
public:
    ImageClass() = default;

    const char* GetFilePath() const { return mPath.c_str(); }
    void SetFilePath(const char* path) { mPath = path != nullptr ? path : ""; }
    bool GetIsLoaded() const { return mIsLoaded; }
    void SetIsLoaded(bool loaded) { mIsLoaded = loaded; }
    int GetWidth() const { return mWidth; }
    void SetWidth(int width) { mWidth = width; }
    int GetHeight() const { return mHeight; }
    void SetHeight(int height) { mHeight = height; }

private:
    std::string mPath;
    int mWidth = 0;
    int mHeight = 0;
    bool mIsLoaded = false;
};
