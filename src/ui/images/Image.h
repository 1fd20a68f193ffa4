// ImageClass: one image file loaded into an OpenGL texture, with its pixel size and the part of
// the texture that holds the picture, and the ways it is drawn (flat in window coordinates, flat
// or standing in the table's 3D space, on four points).
#pragma once

#include <cstdint>
#include <string>

// A corner of a quad in 3D space.
struct ImagePoint3D
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Owns its texture: move-only, so a texture in use is never deleted by a copy that goes away.
// Moving hands the texture over and leaves the source without one.
class ImageClass
{
public:
    // The size GetWidth and GetHeight report while no picture is loaded: a card image's.
    static constexpr int kUnloadedWidth = 205;
    static constexpr int kUnloadedHeight = 285;

    // Every field empty; no texture.
    ImageClass() = default;
    // Releases the texture.
    ~ImageClass();
    ImageClass(const ImageClass&) = delete;
    ImageClass& operator=(const ImageClass&) = delete;
    ImageClass(ImageClass&& other) noexcept;
    // Releases this image's own texture first, then takes other's.
    ImageClass& operator=(ImageClass&& other) noexcept;

    // Every field to its empty value; a texture present is released first.
    void Reset();

    // Loads the file at path (relative to the working folder, found without regard to case) with
    // SDL_image and makes it a texture. When a texture is already present nothing happens. True on
    // failure: the file cannot be decoded (the image is unchanged), its picture is refused before
    // decoding because its size cannot be read, or its size or what its decoding would cost passes
    // the caps of ui/images/PictureHeader.h (one "Skipped the file" line; GetIsRefused for a picture past
    // a cap), or no texture could be made (the size is then set but the image stays unloaded).
    bool Load(const char* path);
    // Loads the stored path again (after Unload); false when the path is empty.
    bool RegenerateTexture();
    // Deletes the texture; the path and size stay so the image can be regenerated.
    void Unload();
    // Unload.
    void Release();

    bool GetIsLoaded() const { return mIsLoaded; }
    // The last Load refused the file's picture as larger or costlier than the program decodes.
    bool GetIsRefused() const { return mIsRefused; }
    void SetIsLoaded(bool loaded) { mIsLoaded = loaded; }
    // The picture's size; 205 x 285 while not loaded.
    int GetWidth() const { return mIsLoaded ? mWidth : kUnloadedWidth; }
    int GetHeight() const { return mIsLoaded ? mHeight : kUnloadedHeight; }
    void SetWidth(int width) { mWidth = width; }
    void SetHeight(int height) { mHeight = height; }
    const char* GetFilePath() const { return mPath.c_str(); }
    void SetFilePath(const char* path) { mPath = path != nullptr ? path : ""; }
    // Drawn with alpha blending: the file is a GIF or PNG.
    bool GetIsTransparent() const { return mIsTransparent; }
    void SetIsTransparent(bool transparent) { mIsTransparent = transparent; }
    int GetBytesPerPixel() const { return mBytesPerPixel; }
    // The OpenGL texture name; 0 none.
    unsigned int GetTextureId() const { return mTextureId; }
    // Calendar seconds of the last load or draw; 0 never.
    int32_t GetLastDrawTime() const { return mLastDrawTime; }
    // Stamps the picture as drawn at calendar second time (a card seen in a list counts as drawn).
    void SetLastDrawTime(int32_t time) { mLastDrawTime = time; }
    // Texture coordinates of the picture's corners: left and top are its upper-left corner.
    float GetTextureLeft() const { return mTextureLeft; }
    float GetTextureTop() const { return mTextureTop; }
    float GetTextureRight() const { return mTextureRight; }
    float GetTextureBottom() const { return mTextureBottom; }

    // Loaded, and its path equals path without regard to case.
    bool IsLoadedFrom(const char* path) const;
    // Writes the size, loaded flag, texture id and path to standard output between two rules.
    void Print() const;

    // ---- Drawing in window coordinates (y upward), in the image drawing state ----

    // The picture upright with its lower-left corner at (x, y) and the given size. A transparent
    // image is blended; an opaque one is modulated by the current colour. The last argument is
    // not used.
    void DrawAt(int x, int y, int width, int height, int unused);
    // DrawAt at the picture's own size.
    void DrawAtNaturalSize(int x, int y, int unused);
    // DrawAt.
    void DrawStretched(int x, int y, int width, int height);

    // ---- Drawing in the current 3D space; rotation in quarter turns clockwise (0 to 3, any
    // other value draws nothing). Without a texture a grey shape is drawn instead. ----

    // The quad (x, y) to (x + width, y + height) at depth z, tinted.
    void DrawFlat3D(float x, float y, float z, float width, float height, int rotation, bool highlight, float red,
                    float green, float blue);
    // DrawFlat3D tinted white.
    void DrawFlat3DWhite(float x, float y, float z, float width, float height, int rotation, bool highlight);
    // DrawFlat3DWhite at depth 0.
    void DrawFlat(float x, float y, float width, float height, int rotation, bool highlight);
    // DrawFlat without highlight.
    void DrawFlatRotated(float x, float y, float width, float height, int rotation);
    // DrawFlatRotated upright.
    void DrawFlatUpright(float x, float y, float width, float height);
    // Standing in the plane y + height / 2: lower edge at depth z, upper edge at z + height, from
    // x to x + width (reversed when mirrored).
    void DrawStanding3D(float x, float y, float z, float width, float height, int rotation, bool highlight,
                        bool mirrored);
    // Upright through four points (lower-left, lower-right, upper-right, upper-left), tinted.
    void DrawQuad3D(const ImagePoint3D corners[4], bool highlight, float red, float green, float blue);
    // DrawQuad3D tinted white.
    void DrawQuad3DWhite(const ImagePoint3D corners[4], bool highlight);
    // DrawQuad3DWhite without highlight.
    void DrawQuad3DPlain(const ImagePoint3D corners[4]);
    // In black through the four points with each pair's x swapped (the picture mirrored left to
    // right for a quad with level edges); no highlight, no blending.
    void DrawQuad3DMirrored(const ImagePoint3D corners[4]);

private:
    // Sets the blending, environment mode and colour that TRANSPARENCIES and highlight ask for.
    void BeginHighlight(bool highlight) const;
    // Marks the picture as drawn now, sets up the highlight and binds the texture for drawing.
    void BeginTexturedDraw(bool highlight);
    // Stamps the last draw time.
    void Touch();

    float mTextureLeft = 0.0f;
    float mTextureTop = 0.0f;
    float mTextureRight = 0.0f;
    float mTextureBottom = 0.0f;
    int mWidth = 0;
    int mHeight = 0;
    int32_t mLastDrawTime = 0;
    std::string mPath;
    int mBytesPerPixel = 0;
    unsigned int mTextureId = 0;
    bool mIsLoaded = false;
    bool mIsTransparent = false;
    bool mIsRefused = false;
};
