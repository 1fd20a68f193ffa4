// Textures: surfaces to textures, the image drawing state, the single images and the release and
// regeneration of every texture around a video mode change.
#include "ui/draw/Textures.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "platform/FileSystem.h"
#include "ui/draw/DrawBatch.h"
#include "ui/images/Image.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/widgets/TextInput.h"
#include "ui/ToolkitWindows.h"
#include "ui/draw/Video.h"
#include "ui/widgets/Viewport.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

ImageClass* gTableBackgroundImage = nullptr;
ImageClass* gZoneBackgroundImage = nullptr;
ImageClass* gSkinImage = nullptr;
ImageClass* gPreviewImage = nullptr;

using TextureOwner = std::pair<void (*)(), void (*)()>;

std::vector<TextureOwner>& TextureOwners()
{
    static std::vector<TextureOwner> owners;
    return owners;
}

std::string ImageNameText(const char* name)
{
    return name != nullptr ? name : "";
}

// The phase area of the game window, which shows the skin image; null before the screens exist.
ViewportClass* GetPhaseArea()
{
    return GetToolkitWindows().phaseArea;
}

void SetPhaseAreaBackground(ImageClass* image)
{
    if (ViewportClass* phaseArea = GetPhaseArea())
        phaseArea->SetBackgroundImage(image, 0, 0, 100, 100);
}

// The window's size as the video surface has it, else as the state object has it.
void GetWindowSize(int& width, int& height)
{
    if (gScreenSurface != nullptr) {
        width = gScreenSurface->w;
        height = gScreenSurface->h;
        return;
    }
    width = gState->GetScreenWidth();
    height = gState->GetScreenHeight();
}

// Replaces *slot by a new image loaded from path, or keeps it when the file cannot be opened or
// the name would leave folder. False when the file was missing.
bool ReplaceBackgroundImage(ImageClass*& slot, const char* folder, const char* name)
{
    std::string file = ImageNameText(name);
    if (!IsImageFileName(file))
        file += ".jpg";
    const std::string path = std::string(folder) + "/" + file;
    if (slot != nullptr && slot->IsLoadedFrom(path.c_str()))
        return true;
    // Playmat names come from other players: they must stay in their folder.
    if (!PlatformIsSafeRelativePath(folder, file) || !IsConfinedFileReadable(path, kImageFileCap))
        return false;
    auto image = std::make_unique<ImageClass>();
    image->Load(path.c_str());
    // A picture refused for its size leaves the background that is shown.
    if (image->GetIsRefused())
        return true;
    delete slot;
    slot = image.release();
    return true;
}

// The path of a missing background image, for its log line.
std::string BackgroundPath(const char* folder, const char* name)
{
    std::string file = ImageNameText(name);
    if (!IsImageFileName(file))
        file += ".jpg";
    return std::string(folder) + "/" + file;
}

}  // namespace

int NextPowerOfTwo(int n)
{
    int power = 1;
    while (power < n && power < (1 << 30))
        power <<= 1;
    return power;
}

int GetMaxTextureSide()
{
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side > 0 ? side : 0;
}

unsigned int MakeTextureFromSurface(SDL_Surface* surface, float corners[4])
{
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0)
        return 0;
    const int textureWidth = NextPowerOfTwo(surface->w);
    const int textureHeight = NextPowerOfTwo(surface->h);
    corners[0] = 0.0f;
    corners[1] = 0.0f;
    corners[2] = static_cast<float>(surface->w) / static_cast<float>(textureWidth);
    corners[3] = static_cast<float>(surface->h) / static_cast<float>(textureHeight);

    // Bytes R, G, B, A in memory order, as glTexImage2D reads GL_RGBA.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    const Uint32 masks[4] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
#else
    const Uint32 masks[4] = {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
#endif
    SDL_Surface* padded =
        SDL_CreateRGBSurface(SDL_SWSURFACE, textureWidth, textureHeight, 32, masks[0], masks[1], masks[2], masks[3]);
    if (padded == nullptr)
        return 0;

    // With per-surface blending on, the blit would blend instead of copying the alpha channel.
    const Uint32 savedFlags = surface->flags & (SDL_SRCALPHA | SDL_RLEACCELOK);
    const Uint8 savedAlpha = surface->format->alpha;
    if ((surface->flags & SDL_SRCALPHA) == SDL_SRCALPHA)
        SDL_SetAlpha(surface, 0, 0);
    SDL_Rect area = {0, 0, static_cast<Uint16>(surface->w), static_cast<Uint16>(surface->h)};
    SDL_BlitSurface(surface, &area, padded, &area);
    if ((savedFlags & SDL_SRCALPHA) == SDL_SRCALPHA)
        SDL_SetAlpha(surface, savedFlags, savedAlpha);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (texture != 0) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureWidth, textureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     padded->pixels);
    }
    SDL_FreeSurface(padded);
    return texture;
}

void BeginImageDrawing()
{
    FlushDrawBatch();
    int width = 0;
    int height = 0;
    GetWindowSize(width, height);
    // The viewport is put back with the rest: views that draw in their own viewport (the zone
    // viewers) go on drawing there after an image.
    glPushAttrib(GL_ENABLE_BIT | GL_VIEWPORT_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, height, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void EndImageDrawing()
{
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

void RegisterTextureOwner(void (*release)(), void (*regenerate)())
{
    std::vector<TextureOwner>& owners = TextureOwners();
    const TextureOwner owner(release, regenerate);
    if (std::find(owners.begin(), owners.end(), owner) == owners.end())
        owners.push_back(owner);
}

void UnregisterTextureOwner(void (*release)(), void (*regenerate)())
{
    std::erase(TextureOwners(), TextureOwner(release, regenerate));
}

void ReleaseTextures()
{
    for (const TextureOwner& owner : TextureOwners())
        owner.first();
    if (gState->GetAvatarImages() != nullptr)
        gState->GetAvatarImages()->ReleaseTextures();
    if (gState->GetGeneralImages() != nullptr)
        gState->GetGeneralImages()->ReleaseTextures();
    for (ImageClass* image : {gTableBackgroundImage, gZoneBackgroundImage, gPreviewImage, gSkinImage}) {
        if (image != nullptr)
            image->Unload();
    }
    ReleaseGlyphTexture();
}

void RegenerateTextures()
{
    for (const TextureOwner& owner : TextureOwners())
        owner.second();
    if (gState->GetAvatarImages() != nullptr)
        gState->GetAvatarImages()->RegenerateTextures();
    if (gState->GetGeneralImages() != nullptr)
        gState->GetGeneralImages()->RegenerateTextures();
    if (gTableBackgroundImage != nullptr)
        gTableBackgroundImage->RegenerateTexture();
    if (gZoneBackgroundImage != nullptr)
        gZoneBackgroundImage->RegenerateTexture();
    if (gPreviewImage != nullptr) {
        std::cout << "gState->PreviewImage->RegenerateTexture" << std::endl;
        gPreviewImage->RegenerateTexture();
    }
    if (gSkinImage != nullptr)
        gSkinImage->RegenerateTexture();
}

ImageClass* GetTableBackgroundImage()
{
    return gTableBackgroundImage;
}

ImageClass* GetZoneBackgroundImage()
{
    return gZoneBackgroundImage;
}

ImageClass* GetSkinImage()
{
    return gSkinImage;
}

ImageClass* GetPreviewImage()
{
    return gPreviewImage;
}

void SetPreviewImage(ImageClass* image)
{
    if (image == gPreviewImage)
        return;
    delete gPreviewImage;
    gPreviewImage = image;
}

void DeleteSingleImages()
{
    const ViewportClass* phaseArea = GetPhaseArea();
    if (gSkinImage != nullptr && phaseArea != nullptr && phaseArea->GetBackgroundImage() == gSkinImage)
        SetPhaseAreaBackground(nullptr);
    for (ImageClass** slot : {&gTableBackgroundImage, &gZoneBackgroundImage, &gSkinImage, &gPreviewImage}) {
        delete *slot;
        *slot = nullptr;
    }
}

void LoadBackgroundImage(const char* name)
{
    if (ReplaceBackgroundImage(gTableBackgroundImage, "images/backgrounds", name))
        return;
    if (gState->GetTableSettings().isUsingTableImage)
        WriteGameLogString("BackgroundImage file not found: " + BackgroundPath("images/backgrounds", name));
}

void LoadZoneBackgroundImage(const char* name)
{
    if (!ReplaceBackgroundImage(gZoneBackgroundImage, "images/zonebackgrounds", name))
        WriteGameLogString("ZoneBackgroundImage file not found: " + BackgroundPath("images/zonebackgrounds", name));
}

void LoadSkinImage(const char* name)
{
    // name may be the state's own text, which the setters below replace.
    const std::string imageName = ImageNameText(name);
    if (imageName.empty()) {
        gState->SetSkinName("");
        gState->SetLoadedSkinImageName("");
        SetPhaseAreaBackground(nullptr);
        delete gSkinImage;
        gSkinImage = nullptr;
        return;
    }
    if (imageName != gState->GetLoadedSkinImageName()) {
        gState->SetSkinName(imageName.c_str());
        gState->SetLoadedSkinImageName(imageName.c_str());
        const std::string path = "skins/" + imageName;
        // Skin files travel between users; their image names must stay in skins/.
        if (!PlatformIsSafeRelativePath("skins", imageName) || !CanOpenFile(path.c_str())) {
            WriteGameLogString("SkinImage file not found: " + path);
        } else {
            SetPhaseAreaBackground(nullptr);
            delete gSkinImage;
            gSkinImage = new ImageClass();
            if (gSkinImage->Load(path.c_str()))
                return;
            SetPhaseAreaBackground(gSkinImage);
        }
    }
    if (gSkinImage == nullptr || !gSkinImage->GetIsLoaded())
        SetPhaseAreaBackground(nullptr);
}

void LoadCurrentSkinImage()
{
    LoadSkinImage(gState->GetSkinName());
}

void SkinImageFieldFunction()
{
    const TextInputClass* field = GetToolkitWindows().skinImageField;
    std::string name = field != nullptr ? field->GetText() : "";
    if (!IsImageFileName(name))
        name += ".jpg";
    gState->SetSkinName(name.c_str());
    LoadCurrentSkinImage();
}
