// SDL's X11 connection and Xlib error trapping for the platform files.
#include "platform/X11Local.h"

#include <SDL.h>
#include <SDL_syswm.h>

bool PlatformFindSdlX11(PlatformX11& x11)
{
    x11 = PlatformX11{};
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

PlatformX11Lock::PlatformX11Lock(const PlatformX11& x11) : mX11(x11)
{
    if (mX11.lock)
        mX11.lock();
}

PlatformX11Lock::~PlatformX11Lock()
{
    if (mX11.unlock)
        mX11.unlock();
}

namespace {
int gTrappedErrors = 0;

int CountError(Display*, XErrorEvent*)
{
    ++gTrappedErrors;
    return 0;
}
}  // namespace

PlatformXErrorTrap::PlatformXErrorTrap(Display* display) : mDisplay(display)
{
    // Errors of earlier requests still belong to whoever made them.
    XSync(mDisplay, False);
    gTrappedErrors = 0;
    mPrevious = XSetErrorHandler(CountError);
}

PlatformXErrorTrap::~PlatformXErrorTrap()
{
    XSync(mDisplay, False);
    XSetErrorHandler(mPrevious);
}

bool PlatformXErrorTrap::Succeeded()
{
    XSync(mDisplay, False);
    return gTrappedErrors == 0;
}
