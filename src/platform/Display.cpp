// The screen's size and the bell over Xlib, with stand-ins when there is no display, and the
// start of SDL's video.
#include "platform/Display.h"

#include "platform/X11Local.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

int StartSdlVideo()
{
    return SDL_Init(SDL_INIT_VIDEO);
}

VideoStartFunction gStartVideo = StartSdlVideo;

// Opens a connection of our own to the display named by DISPLAY; null when there is none.
Display* OpenOwnDisplay()
{
    const char* name = getenv("DISPLAY");
    if (!name || !*name)
        return nullptr;
    return XOpenDisplay(name);
}

}  // namespace

void GetDesktopSize(int& width, int& height)
{
    width = 0;
    height = 0;
    PlatformX11 x11;
    if (PlatformFindSdlX11(x11)) {
        PlatformX11Lock lock(x11);
        int screen = DefaultScreen(x11.display);
        width = DisplayWidth(x11.display, screen);
        height = DisplayHeight(x11.display, screen);
        return;
    }
    if (Display* display = OpenOwnDisplay()) {
        int screen = DefaultScreen(display);
        width = DisplayWidth(display, screen);
        height = DisplayHeight(display, screen);
        XCloseDisplay(display);
        return;
    }
    width = 1024;
    height = 768;
}

void PlayBeep()
{
    PlatformX11 x11;
    if (PlatformFindSdlX11(x11)) {
        PlatformX11Lock lock(x11);
        XBell(x11.display, 0);
        XFlush(x11.display);
        return;
    }
    if (Display* display = OpenOwnDisplay()) {
        XBell(display, 0);
        XCloseDisplay(display);
        return;
    }
    fputs("\a", stdout);
    fflush(stdout);
}

namespace {

// Runs attempt until it succeeds, kVideoStartTries times at most while DISPLAY names a display,
// with the waits of VideoStartWaitMs; how many tries failed first, or -1 for all.
template <typename Attempt>
int TryOnDisplay(Attempt attempt)
{
    const char* display = getenv("DISPLAY");
    // Without a display named there is nothing that could answer a second time.
    const int tries = display != nullptr && *display != '\0' ? kVideoStartTries : 1;
    for (int failed = 0; failed < tries; ++failed) {
        if (failed > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(VideoStartWaitMs(failed)));
        if (attempt())
            return failed;
    }
    return -1;
}

}  // namespace

int PlatformStartVideo()
{
    return TryOnDisplay([] { return gStartVideo() == 0; });
}

Display* PlatformOpenDisplay()
{
    Display* display = nullptr;
    TryOnDisplay([&] { return (display = OpenOwnDisplay()) != nullptr; });
    return display;
}

namespace {

constexpr const char* kIndirectGlxVariable = "LIBGL_ALWAYS_INDIRECT";

}  // namespace

PlatformIndirectGlxScope::PlatformIndirectGlxScope()
{
    if (const char* value = getenv(kIndirectGlxVariable)) {
        mHad = true;
        mSaved = value;
    }
    setenv(kIndirectGlxVariable, "1", 1);
}

PlatformIndirectGlxScope::~PlatformIndirectGlxScope()
{
    if (mHad)
        setenv(kIndirectGlxVariable, mSaved.c_str(), 1);
    else
        unsetenv(kIndirectGlxVariable);
}

void PlatformSetVideoStartFunctionForTests(VideoStartFunction start)
{
    gStartVideo = start != nullptr ? start : StartSdlVideo;
}
