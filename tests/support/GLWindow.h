// Opening the program's kind of OpenGL window for drawing tests and benchmarks: SDL's video with
// the program's own flags, set up by start-up's view set-up (so that what passes there is what the
// program shows), then the bitmap fonts. Needs nothing but the program's own headers.
#pragma once

#include "ui/Draw.h"
#include "ui/Video.h"

#include <SDL/SDL.h>
#include <unistd.h>

#include <cstdlib>

// Opens a double-buffered window of width x height into gScreenSurface (gVideoFlags as the
// program chooses them). The virtual X server now and then refuses a connection, so each step is
// tried several times; false when it keeps failing.
inline bool OpenProgramGLWindow(int width, int height)
{
    setenv("SDL_VIDEODRIVER", "x11", 1);
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
            gVideoFlags = ChooseVideoFlags(false, SDL_GetVideoInfo());
            gScreenSurface = SDL_SetVideoMode(width, height, 0, gVideoFlags);
            if (gScreenSurface != nullptr) {
                InitOpenGLView(width, height);
                return InitBitmapFonts();
            }
            SDL_Quit();
        }
        usleep(50000);
    }
    return false;
}
