// Opening the program's kind of OpenGL window for drawing tests and benchmarks: SDL's video with
// the program's own flags, set up by start-up's view set-up (so that what passes there is what the
// program shows), then the bitmap fonts. Needs nothing but the program's own headers.
#pragma once

#include "platform/Display.h"
#include "ui/Draw.h"
#include "ui/Video.h"

#include <SDL/SDL.h>

#include <cstdlib>

// Opens a double-buffered window of width x height into gScreenSurface (gVideoFlags as the
// program chooses them). SDL's video starts as the program's does, tried again by the program's
// own rule when the X display refuses it; false when it cannot start or the window cannot open.
inline bool OpenProgramGLWindow(int width, int height)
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
    InitOpenGLView(width, height);
    return InitBitmapFonts();
}
