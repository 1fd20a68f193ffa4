// The OpenGL textures of every image table.
#include "ui/Textures.h"

#include "core/State.h"
#include "ui/ImageGenericRecord.h"

void ReleaseTextures()
{
    if (gState == nullptr)
        return;
    if (gState->GetAvatarImages() != nullptr)
        gState->GetAvatarImages()->ReleaseTextures();
    if (gState->GetGeneralImages() != nullptr)
        gState->GetGeneralImages()->ReleaseTextures();
}

void RegenerateTextures()
{
    // No image is made into a texture yet, so nothing was released that could be made again.
}
