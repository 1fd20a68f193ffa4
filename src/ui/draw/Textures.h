// Textures: turning SDL surfaces into power-of-two OpenGL textures, the drawing state for images,
// the four single images (table and zone background, skin image, preview), and releasing and
// making again every texture around a change of the video mode, which discards them all.
#pragma once

struct SDL_Surface;
class ImageClass;

// The smallest power of two that is at least n, starting from 1 (n <= 1 gives 1, 100 gives 128).
int NextPowerOfTwo(int n);

// Copies surface into the top-left of a new RGBA surface whose sides are powers of two and
// uploads it as a GL_TEXTURE_2D with linear filtering. corners gets the texture coordinates of the
// picture: 0, 0, width / texture width, height / texture height. Returns the texture name; 0 when
// the surface is null or no texture could be made (no OpenGL context, no memory).
unsigned int MakeTextureFromSurface(SDL_Surface* surface, float corners[4]);

// The largest texture side the OpenGL implementation makes; 0 without a current context.
int GetMaxTextureSide();

// Enter and leave the state in which images are drawn: depth test and culling off, texturing and
// alpha blending on, the whole window as viewport with y growing downward from the top-left
// corner, modulate mode. Every matrix, enable bit and the viewport are restored by EndImageDrawing.
void BeginImageDrawing();
void EndImageDrawing();

// Textures of a library above the widgets (the plug-in's card images), which a change of the
// video mode discards too: its release runs first in ReleaseTextures and its regenerate first in
// RegenerateTextures, in the order the pairs were registered. A pair registered again is kept
// once; an unregistered pair is no longer called.
void RegisterTextureOwner(void (*release)(), void (*regenerate)());
void UnregisterTextureOwner(void (*release)(), void (*regenerate)());

// Releases every texture before a change of the video mode: the registered owners', the avatar
// and general image tables', the four single images' and the glyphs' (the next frame with text
// makes it again). The images keep their paths and sizes.
void ReleaseTextures();
// Makes every texture again from its file after the mode change, in the same order; an image
// without a path stays without texture.
void RegenerateTextures();

// The single images; each null when absent. Owned here, shown by the table view, the zone views,
// the phase area and the file browser.
ImageClass* GetTableBackgroundImage();
ImageClass* GetZoneBackgroundImage();
ImageClass* GetSkinImage();
ImageClass* GetPreviewImage();
// Deletes the preview image and takes image (null for none) in its place.
void SetPreviewImage(ImageClass* image);
// Deletes the four single images (their textures go with them).
void DeleteSingleImages();

// Loads images/backgrounds/<name> (".jpg" added unless name is an image file name) as the table
// background, unless that same path is already the background. A file that cannot be opened, or
// a name that would leave the folder, keeps the old image and, while ISUSINGTABLEIMAGE is on,
// writes "BackgroundImage file not found: " and the path to the game log. A file that opens but
// does not decode becomes a background without texture; one whose picture is larger than the
// program decodes (ui/images/PictureHeader.h) keeps the old image, with its "Skipped the file" line.
void LoadBackgroundImage(const char* name);
// The same for images/zonebackgrounds/ and the zone background; a missing file is always reported
// ("ZoneBackgroundImage file not found: ").
void LoadZoneBackgroundImage(const char* name);

// Loads skins/<name> as the skin image when name differs from the one loaded last and shows it
// as the phase area's background (or removes that background when it does not load). A missing
// file writes "SkinImage file not found: " and the path to the game log and keeps the old image;
// the name still counts as loaded. An empty name removes the skin image.
void LoadSkinImage(const char* name);
// LoadSkinImage of the requested skin image name.
void LoadCurrentSkinImage();
// The skin editor's image field and its "Load texture image file:" button: the field's text
// (".jpg" added unless it is an image file name) becomes the requested skin image name, which is
// then loaded.
void SkinImageFieldFunction();
