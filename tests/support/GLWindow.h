// Opening the program's kind of OpenGL window for drawing tests and benchmarks: SDL's video with
// the program's own flags, set up by start-up's view set-up (so that what passes there is what the
// program shows), then the bitmap fonts; and reading back what was drawn. Needs nothing but the
// program's own headers.
#pragma once

#include "platform/Display.h"
#include "ui/draw/Draw.h"
#include "ui/draw/Video.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdlib>
#include <vector>

// Opens a double-buffered window of width x height into gScreenSurface (gVideoFlags as the
// program chooses them) and nothing more: no view set-up, no fonts. SDL's video starts as the
// program's does, tried again by the program's own rule when the X display refuses it; false
// when it cannot start or the window cannot open.
inline bool OpenBareGLWindow(int width, int height)
{
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (PlatformStartVideo() < 0)
        return false;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    gVideoFlags = ChooseVideoFlags(false, SDL_GetVideoInfo());
    gScreenSurface = SDL_SetVideoMode(width, height, 0, gVideoFlags);
    if (gScreenSurface == nullptr) {
        SDL_Quit();
        return false;
    }
    return true;
}

// OpenBareGLWindow, then start-up's view set-up and the bitmap fonts, GLUT's connection set up
// indirectly as start-up sets it up.
inline bool OpenProgramGLWindow(int width, int height)
{
    if (!OpenBareGLWindow(width, height))
        return false;
    InitOpenGLView(width, height);
    PlatformIndirectGlxScope indirect;
    return InitBitmapFonts();
}

// The whole back buffer of width x height as RGB bytes, rows from the bottom (after a swap the
// buffers' contents are undefined).
inline std::vector<unsigned char> ReadBackPixels(int width, int height)
{
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}
