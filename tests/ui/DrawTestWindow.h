// An OpenGL window on the test display for the drawing and frame tests, and reading back what was
// drawn from the back buffer (after a swap the buffers' contents are undefined).
#pragma once

#include "ui/Frame.h"
#include "ui/Draw.h"
#include "ui/Video.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <vector>

// One pixel as read back, 0 to 255 per channel.
struct Rgb8
{
    int red = 0;
    int green = 0;
    int blue = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb8& pixel)
{
    return out << '(' << pixel.red << ", " << pixel.green << ", " << pixel.blue << ')';
}

// True when the pixel is within tolerance of (red, green, blue) on every channel.
inline bool IsNear(const Rgb8& pixel, int red, int green, int blue, int tolerance = 3)
{
    return std::abs(pixel.red - red) <= tolerance && std::abs(pixel.green - green) <= tolerance &&
           std::abs(pixel.blue - blue) <= tolerance;
}

// The same for a colour given as floats 0 to 1.
inline bool IsNearF(const Rgb8& pixel, float red, float green, float blue, int tolerance = 3)
{
    return IsNear(pixel, static_cast<int>(red * 255.0f + 0.5f), static_cast<int>(green * 255.0f + 0.5f),
                  static_cast<int>(blue * 255.0f + 0.5f), tolerance);
}

// True when an X display is named for the tests.
inline bool DrawTestHasDisplay()
{
    const char* name = std::getenv("DISPLAY");
    return name != nullptr && *name != '\0';
}

// Starts SDL's video and opens a double-buffered OpenGL window of width x height with the flags
// the program chooses (gVideoFlags, gScreenSurface), sets the view up as start-up does, then
// readies the bitmap fonts. The virtual X
// server now and then refuses a connection, so each step is tried several times.
inline bool OpenDrawTestWindow(int width, int height)
{
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
            gVideoFlags = ChooseVideoFlags(false, SDL_GetVideoInfo());
            gScreenSurface = SDL_SetVideoMode(width, height, 0, gVideoFlags);
            if (gScreenSurface != nullptr) {
                // The view set-up of start-up, so that what passes here is what the program shows.
                InitOpenGLView(width, height);
                return InitBitmapFonts();
            }
            SDL_Quit();
        }
        usleep(50000);
    }
    return false;
}

inline void CloseDrawTestWindow()
{
    SDL_Quit();
    gScreenSurface = nullptr;
    gVideoFlags = 0;
}

// The interface's projection over the whole window of width x height: window pixels, y upward.
inline void SetPixelProjection(int width, int height)
{
    InstallPixelProjection(width, height);
}

// Opens the test window of width x height with the pixel projection; false when it could not open.
inline bool OpenProjectedDrawTestWindow(int width, int height)
{
    if (!OpenDrawTestWindow(width, height))
        return false;
    SetPixelProjection(width, height);
    return true;
}

// The back buffer's pixel at (x, y), counted from the window's lower-left corner.
inline Rgb8 ReadBackPixel(int x, int y)
{
    unsigned char rgb[3] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

// How many pixels of the back buffer's rectangle (x, y, width, height) match.
inline int CountBackPixels(int x, int y, int width, int height, const std::function<bool(const Rgb8&)>& match)
{
    if (width <= 0 || height <= 0)
        return 0;
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    int count = 0;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        if (match(Rgb8{rgb[i], rgb[i + 1], rgb[i + 2]}))
            ++count;
    }
    return count;
}
