// Opening X connections and SDL's video in tests. The virtual X server now and then refuses a
// connection that follows closely on another one's close: the tests' own connections are tried
// again, and SDL's video starts by the program's own rule.
#pragma once

#include "platform/Display.h"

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

// Starts SDL's video as the program does (tried again by the program's own rule when the display
// refuses it) with a small window; false when it cannot.
inline bool StartTestVideo()
{
    // Without X, SDL would settle for a text-mode driver that draws into the terminal.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (PlatformStartVideo() < 0)
        return false;
    if (SDL_SetVideoMode(64, 64, 0, SDL_SWSURFACE))
        return true;
    SDL_Quit();
    return false;
}
