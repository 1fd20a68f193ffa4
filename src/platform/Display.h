// The screen's size, the bell, and starting SDL's video on the X display.
#pragma once

#include <string>

// Sets width and height to 0, then to the size in pixels of the X screen that SDL's video runs
// on (or, before SDL's video is up, of the default screen named by DISPLAY). Without any display
// the size is 1024 x 768.
void GetDesktopSize(int& width, int& height);

// Rings the X display's bell; without a display writes "\a" to standard output. Never fails.
void PlayBeep();

// The waits between tries of PlatformStartVideo: the first, the longest, and the most they take in
// all, which a busy X server needs before it answers again.
inline constexpr int kVideoStartFirstWaitMs = 50;
inline constexpr int kVideoStartLongestWaitMs = 1000;
inline constexpr int kVideoStartPatienceMs = 6000;

// The wait before try number failed + 1 (failed > 0): doubling from the first, at most the longest.
constexpr int VideoStartWaitMs(int failed)
{
    int wait = kVideoStartFirstWaitMs;
    for (int i = 1; i < failed && wait < kVideoStartLongestWaitMs; ++i)
        wait *= 2;
    return wait < kVideoStartLongestWaitMs ? wait : kVideoStartLongestWaitMs;
}

// Most tries of PlatformStartVideo: as many as the waits fit in the patience.
constexpr int VideoStartTries()
{
    int tries = 1;
    for (int waited = 0; waited + VideoStartWaitMs(tries) <= kVideoStartPatienceMs; ++tries)
        waited += VideoStartWaitMs(tries);
    return tries;
}
inline constexpr int kVideoStartTries = VideoStartTries();

// Starts SDL's video (SDL_Init(SDL_INIT_VIDEO)). Under load an X server now and then refuses a
// connection opened right after another was closed, and SDL probes the display with one of its
// own just before opening its real one; so while DISPLAY names a display a failed start is tried
// again, kVideoStartTries times at most, after waits that double from 50 ms up to 1 s each and
// take at most kVideoStartPatienceMs in all. Returns how many
// tries failed before one succeeded (0 when the first did), or -1 when every try failed (SDL's
// error then tells the last failure).
int PlatformStartVideo();

// Opens a connection of its own to the display named by DISPLAY, tried again as PlatformStartVideo
// tries (an X server may refuse a connection opened right after another was closed); null when
// DISPLAY names none or every try was refused.
struct _XDisplay;
_XDisplay* PlatformOpenDisplay();

// While it lives, a display opened in this process gets Mesa's indirect GLX set-up, which loads no
// renderer for it (LIBGL_ALWAYS_INDIRECT, read once per display); the variable is put back as it
// was when it ends, so later displays and programs started from this one render directly. For a
// connection that never renders itself, as GLUT's, whose fonts draw through the window's context.
class PlatformIndirectGlxScope
{
public:
    PlatformIndirectGlxScope();
    ~PlatformIndirectGlxScope();
    PlatformIndirectGlxScope(const PlatformIndirectGlxScope&) = delete;
    PlatformIndirectGlxScope& operator=(const PlatformIndirectGlxScope&) = delete;

private:
    bool mHad = false;
    std::string mSaved;
};

// For tests: the function that makes one try, returning 0 on success as SDL_Init does; null puts
// SDL's back.
using VideoStartFunction = int (*)();
void PlatformSetVideoStartFunctionForTests(VideoStartFunction start);
