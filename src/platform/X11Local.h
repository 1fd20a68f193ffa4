// Shared by the platform files only: SDL's X11 connection and trapping of Xlib errors.
#pragma once

#include <X11/Xlib.h>

// SDL's connection to the X server, as its window-manager info gives it.
struct PlatformX11
{
    Display* display = nullptr;
    Window sdlWindow = 0;
    void (*lock)() = nullptr;  // around Xlib calls on display, as SDL asks
    void (*unlock)() = nullptr;
};

// Fills x11 when SDL's video is up on an X11 display; false otherwise (no video, another
// video driver), in which case callers fall back to their no-display behaviour.
bool PlatformFindSdlX11(PlatformX11& x11);

// Holds SDL's display lock for the lifetime of the object.
class PlatformX11Lock
{
public:
    explicit PlatformX11Lock(const PlatformX11& x11);
    ~PlatformX11Lock();
    PlatformX11Lock(const PlatformX11Lock&) = delete;
    PlatformX11Lock& operator=(const PlatformX11Lock&) = delete;

private:
    const PlatformX11& mX11;
};

// Catches the errors of the requests made while the object lives (a window of another client may
// vanish at any time), so that Xlib's default handler does not end the process.
class PlatformXErrorTrap
{
public:
    explicit PlatformXErrorTrap(Display* display);
    ~PlatformXErrorTrap();
    PlatformXErrorTrap(const PlatformXErrorTrap&) = delete;
    PlatformXErrorTrap& operator=(const PlatformXErrorTrap&) = delete;

    // Waits for the server to process every request so far; true when none failed.
    bool Succeeded();

private:
    Display* mDisplay;
    XErrorHandler mPrevious;
};
