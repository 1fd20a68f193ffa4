// The OpenGL textures of every image table, released and made again around each change of the
// video mode (the textures die with the old context).
#pragma once

// Releases every texture; the images keep their paths.
void ReleaseTextures();

// Makes every released texture again.
void RegenerateTextures();
