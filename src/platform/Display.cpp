// The screen's size and the bell over Xlib, with stand-ins when there is no display.
#include "platform/Display.h"

#include "platform/X11Local.h"

#include <cstdio>
#include <cstdlib>

namespace {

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
