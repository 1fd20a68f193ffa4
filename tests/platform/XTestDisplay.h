// Opening X connections and SDL's video in tests, with retries: the virtual X server now and
// then refuses a connection that follows closely on another one's close.
#pragma once

#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdlib>

// True when an X display is named for the tests.
inline bool TestHasDisplay()
{
    const char* name = getenv("DISPLAY");
    return name && *name;
}

// A new connection to the display named by DISPLAY; null when it keeps failing.
inline Display* OpenTestDisplay()
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr))
            return display;
        usleep(50000);
    }
    return nullptr;
}

// Starts SDL's video with a small window; false when it keeps failing.
inline bool StartTestVideo()
{
    // Without X, SDL would settle for a text-mode driver that draws into the terminal.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            if (SDL_SetVideoMode(64, 64, 0, SDL_SWSURFACE))
                return true;
            SDL_Quit();
        }
        usleep(50000);
    }
    return false;
}
