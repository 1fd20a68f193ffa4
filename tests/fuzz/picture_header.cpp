// Feeds arbitrary bytes, under each name ending, to the picture header reader, and decodes those
// whose header passes: the decoder must give the size the header gave, or nothing.
#include "FuzzCheck.h"

#include "ui/images/PictureHeader.h"

#include <SDL/SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

// SDL_image's decoders leave a few bytes behind on some malformed files; that is theirs to mend.
// Its TIFF decoder does not close a TIFF it opened when the picture then fails, and the stack of
// what it leaves shows only libtiff's frames.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libSDL_image\nleak:libtiff.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const char* extension : {"png", "tga"}) {
        const PictureHeader header = ReadPictureHeader(bytes, extension);
        if (!WhyPictureRefused(header, 0).empty())
            continue;
        Check(header.width > 0 && header.height > 0);
        if (SDL_Surface* surface = DecodePicture(bytes, header.format)) {
            Check(surface->w == header.width && surface->h == header.height);
            SDL_FreeSurface(surface);
        }
    }
    return 0;
}
