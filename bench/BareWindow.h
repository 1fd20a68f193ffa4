// The benchmarks' floor: a bare window, plain or of the program's kind (tests/support/GLWindow.h),
// that only clears, swaps and takes its events, frame after frame, or after its first frames only
// takes its events. It runs as a child process (the benchmark program started again with
// BareWindowArguments), so that its SDL, its memory and its CPU time are its own.
#pragma once

#include "ProcessMemory.h"
#include "support/GLWindow.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace bench_bare_window {

inline constexpr char kBareWindowFlag[] = "--bare-window";

// What the bare window sets up besides its window.
enum class BareWindowKind {
    ProgramKind,  // start-up's view set-up and the bitmap fonts, as the program has them
    Plain,        // nothing: a window, a clear colour, clear and swap
};

// The arguments that start the benchmark program again as a bare window of width x height: it
// draws settleFrames frames, then passes more (0: until it is asked to quit, as by SIGTERM), each
// followed by a pause of pauseMs. A pass draws a frame when drawing is true, else it only takes
// the window's events, as the program's main loop does while nothing needs drawing.
inline std::vector<std::string> BareWindowArguments(int width, int height, int settleFrames, int frames, int pauseMs,
                                                    bool drawing = true,
                                                    BareWindowKind kind = BareWindowKind::ProgramKind)
{
    return {kBareWindowFlag,
            std::to_string(width),
            std::to_string(height),
            std::to_string(settleFrames),
            std::to_string(frames),
            std::to_string(pauseMs),
            drawing ? "draw" : "events",
            kind == BareWindowKind::Plain ? "plain" : "program"};
}

// True when this process was started with BareWindowArguments.
inline bool IsBareWindowRun(int argc, char** argv)
{
    return argc == 9 && std::strcmp(argv[1], kBareWindowFlag) == 0;
}

// The bare window's run. Writes "settled <kB>" and "end <kB>" (its resident memory) to standard
// output after the settling frames and after the others. Returns the exit code.
inline int RunBareWindow(char** argv)
{
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    const int settleFrames = std::atoi(argv[4]);
    const int frames = std::atoi(argv[5]);
    const int pauseMs = std::atoi(argv[6]);
    const bool drawing = std::strcmp(argv[7], "draw") == 0;
    const bool plain = std::strcmp(argv[8], "plain") == 0;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!(plain ? OpenBareGLWindow(width, height) : OpenProgramGLWindow(width, height))) {
        std::fprintf(stderr, "the bare window did not open: %s\n", SDL_GetError());
        return 1;
    }
    // The program's view set-up clears to this grey; the frame is found by it.
    glClearColor(0.5f, 0.5f, 0.5f, 0.0f);
    bool isQuitting = false;
    auto runPass = [pauseMs, &isQuitting](bool draw) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
            isQuitting = isQuitting || event.type == SDL_QUIT;
        if (draw) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            SDL_GL_SwapBuffers();
            glFinish();
        }
        if (pauseMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    };
    for (int i = 0; i < settleFrames && !isQuitting; ++i)
        runPass(true);
    std::printf("settled %ld\n", ResidentKilobytes(getpid()));
    std::fflush(stdout);
    for (int i = 0; (frames == 0 || i < frames) && !isQuitting; ++i)
        runPass(drawing);
    std::printf("end %ld\n", ResidentKilobytes(getpid()));
    SDL_Quit();
    return 0;
}

}  // namespace bench_bare_window
