// Screenshots: the window's frame saved as a BMP in the loaded plug-in's screenshots folder.
#include "table/Screenshots.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

bool MakeScreenshotFileName(std::string& name)
{
    name.clear();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, milliseconds = 0;
    if (GetLocalDateTime(year, month, day, hour, minute, second, milliseconds)) {
        std::printf("time error\n");
        return true;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%02d,%02d.%02d.%02d.bmp", year % 100, month, day, hour, minute, second);
    name = text;
    return false;
}

void SaveScreenshot(const void* /*unused*/, bool quiet, std::string& name)
{
    name.clear();
    if (SDL_GetVideoSurface() == nullptr)
        return;
    std::string fileName;
    if (MakeScreenshotFileName(fileName))
        return;
    name = fileName;
    const std::string path = std::string("plugins/") + gState->GetPluginNameText() + "/screenshots/" + fileName;
    MakeDirectoriesForPath(path.c_str());

    const int width = gState->GetScreenWidth();
    const int height = gState->GetScreenHeight();
    if (width <= 0 || height <= 0)
        return;
    // Red in the lowest byte, alpha in the highest: the byte order glReadPixels gives for RGBA.
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0xFF000000u);
    if (surface == nullptr)
        return;
    {
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        SDL_LockSurface(surface);
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        // The frame buffer's bottom row is the image's first row.
        for (int row = 0; row < height; ++row)
            std::memcpy(static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(row) * surface->pitch,
                        pixels.data() + static_cast<size_t>(height - 1 - row) * rowBytes, rowBytes);
        SDL_UnlockSurface(surface);
    }
    SDL_SaveBMP(surface, path.c_str());
    SDL_FreeSurface(surface);

    if (!quiet) {
        const std::string line = "You have just saved a screenshot to " + path + ".";
        WriteGameLogLine(line.c_str(), -1, -static_cast<int>(path.size()), 36);
    }
}
