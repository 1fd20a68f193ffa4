// The window's video mode: SDL start-up, the OpenGL view and mode changes.
#include "ui/draw/Video.h"

#include "core/Files.h"
#include "core/State.h"
#include "platform/Display.h"

#include <SDL/SDL_opengl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

SDL_Surface* gScreenSurface = nullptr;
Uint32 gVideoFlags = 0;

namespace {

SetVideoModeFunction gSetVideoMode = SDL_SetVideoMode;

// The mode flags a surface was made with, to make the same mode again.
constexpr Uint32 kModeFlags = SDL_OPENGL | SDL_RESIZABLE | SDL_FULLSCREEN | SDL_ANYFORMAT | SDL_HWSURFACE | SDL_HWACCEL;

// Leaves the process after a start-up failure of the video.
[[noreturn]] void ExitAfterVideoFailure(int code)
{
    SDL_Quit();
    std::exit(code);
}

}  // namespace

Uint32 ChooseVideoFlags(bool fullScreen, const SDL_VideoInfo* info)
{
    Uint32 flags = SDL_OPENGL | SDL_RESIZABLE | SDL_ANYFORMAT;
    if (fullScreen)
        flags |= SDL_FULLSCREEN;
    if (info != nullptr && info->hw_available)
        flags |= SDL_HWSURFACE;
    if (info != nullptr && info->blit_hw)
        flags |= SDL_HWACCEL;
    return flags;
}

void InitVideo()
{
    // Video alone: sound comes up later on its own, and its failure only means silence.
    const int failedTries = PlatformStartVideo();
    if (failedTries < 0) {
        std::fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        ExitAfterVideoFailure(1);
    }
    if (failedTries > 0) {
        const std::string line = "SDL's video started on try " + std::to_string(failedTries + 1) +
                                 ": the X display refused the tries before.";
        DebugLog(line.c_str());
    }
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info == nullptr) {
        std::fprintf(stderr, "Couldn't get video information: %s\n", SDL_GetError());
        ExitAfterVideoFailure(1);
    }
    gVideoFlags = ChooseVideoFlags(gState->GetDisplaySettings().isFullScreen, info);
}

void InitOpenGLView(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2.0, 2.0, -2.0, 2.0, -20.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(0.5f, 0.5f, 0.5f, 0.0f);
    // Widgets, labels and text are painted in order at one depth, and the table turns the test off
    // for its own drawing: a depth test here would hide every later drawing at the depth of an
    // earlier one, such as a label's text over its panel.
    glDisable(GL_DEPTH_TEST);
}

bool ChangeVideoMode(int width, int height, int bpp)
{
    SDL_Surface* previous = gScreenSurface;
    int previousWidth = previous != nullptr ? previous->w : 0;
    int previousHeight = previous != nullptr ? previous->h : 0;
    const Uint32 previousFlags = previous != nullptr ? previous->flags & kModeFlags : gVideoFlags;

    if (SDL_Surface* surface = gSetVideoMode(width, height, bpp, gVideoFlags)) {
        gScreenSurface = surface;
        return true;
    }
    // SDL has dropped the old surface with the failed attempt: bring the old mode back, with its
    // own flags, so the window keeps a surface to draw on.
    gScreenSurface = nullptr;
    if (previous != nullptr) {
        gVideoFlags = previousFlags;
        gScreenSurface = gSetVideoMode(previousWidth, previousHeight, bpp, gVideoFlags);
    }
    if (gScreenSurface == nullptr)
        gScreenSurface = SDL_GetVideoSurface();
    return false;
}

void SetVideoModeFunctionForTests(SetVideoModeFunction function)
{
    gSetVideoMode = function != nullptr ? function : SDL_SetVideoMode;
}
