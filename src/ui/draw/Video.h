// The window's video mode: SDL start-up, the OpenGL view, and mode changes that keep the old mode
// when a new one cannot be set.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

// The window's surface from the last successful SDL_SetVideoMode; null before the first.
extern SDL_Surface* gScreenSurface;
// The video flags chosen by InitVideo and reused for every later mode change.
extern Uint32 gVideoFlags;

// The flags of the program's window: OpenGL, resizable, any format; full screen when asked;
// hardware surfaces and hardware blits when the video information reports them (info may be null).
Uint32 ChooseVideoFlags(bool fullScreen, const SDL_VideoInfo* info);

// Starts SDL's video (sound is started on its own later, so that a machine without a sound
// device still gets its window), trying again a few times when the X display refuses it
// (PlatformStartVideo; a start that needed more than one try leaves a line in the debug file),
// sets the OpenGL attributes and chooses gVideoFlags (full screen by the state's full-screen
// setting). Opens no window: the caller sets the first mode once it knows the window's size.
// Ends the process on failure, with "Couldn't initialize SDL: ..." or "Couldn't get video
// information: ..." on standard error and exit code 1.
void InitVideo();

// The start-up view: viewport, an orthographic -2..2 projection, grey clear colour, no depth test
// (drawings later in a frame lie over earlier ones).
void InitOpenGLView(int width, int height);

// Sets a new video mode of width x height at depth bpp with gVideoFlags. On success
// gScreenSurface is the new surface and the result is true. On failure the mode in force before
// is set again with its own flags (gVideoFlags returns to them), gScreenSurface stays a usable
// surface and the result is false.
bool ChangeVideoMode(int width, int height, int bpp);

// For tests: a stand-in for SDL_SetVideoMode used by ChangeVideoMode; null restores SDL's.
using SetVideoModeFunction = SDL_Surface* (*)(int width, int height, int bpp, Uint32 flags);
void SetVideoModeFunctionForTests(SetVideoModeFunction function);
