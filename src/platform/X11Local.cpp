// SDL's X11 connection and Xlib error trapping for the platform files.
#include "platform/X11Local.h"

#include <SDL.h>
#include <SDL_syswm.h>

bool PlatformFindSdlX11(PlatformX11& x11)
{
    x11 = PlatformX11 {};
    // SDL_GetWMInfo dereferences the video device, which exists only while video is up.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return false;
    x11.display = info.info.x11.display;
    x11.sdlWindow = info.info.x11.window;
    x11.lock = info.info.x11.lock_func;
    x11.unlock = info.info.x11.unlock_func;
    return true;
}

PlatformX11Lock::PlatformX11Lock(const PlatformX11& x11)
    : x11_(x11)
{
    if (x11_.lock)
        x11_.lock();
}

PlatformX11Lock::~PlatformX11Lock()
{
    if (x11_.unlock)
        x11_.unlock();
}

namespace {
int gTrappedErrors = 0;

int CountError(Display*, XErrorEvent*)
{
    ++gTrappedErrors;
    return 0;
}
}

PlatformXErrorTrap::PlatformXErrorTrap(Display* display)
    : display_(display)
{
    // Errors of earlier requests still belong to whoever made them.
    XSync(display_, False);
    gTrappedErrors = 0;
    previous_ = XSetErrorHandler(CountError);
}

PlatformXErrorTrap::~PlatformXErrorTrap()
{
    XSync(display_, False);
    XSetErrorHandler(previous_);
}

bool PlatformXErrorTrap::Succeeded()
{
    XSync(display_, False);
    return gTrappedErrors == 0;
}
