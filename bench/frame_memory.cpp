// Memory kept per 1,000 frames: the game window of GameWindow.h (the program's own start-up in the
// README's run folder, 100 cards on the table and 60 in the two zone viewers, the interface's
// text), drawn in this process frame after frame as the main loop draws it, beside a bare window
// of the same size in a child process that only clears and swaps (BareWindow.h): the floor. Each
// draws 1,000 frames to settle, then TAVVIKARD_FRAMES (5,000 by default) measured ones; the growth
// of its resident memory over those is scaled to 1,000 frames. Goal: the game window keeps no more
// than the bare window plus 1 MB per 1,000 frames: 1 kB a frame, where one 512 x 512 alpha
// texture kept by every frame would be 256 kB. Needs an X display (xvfb-run).
#include "BareWindow.h"
#include "GameWindow.h"
#include "ProcessMemory.h"
#include "app/MainLoop.h"
#include "core/State.h"
#include "support/Process.h"
#include "ui/draw/Redraw.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

const int kSettleFrames = BenchSize(1000, 20);
constexpr int kDefaultFrames = 5000;
constexpr double kMarginKilobytes = 1024.0;

std::string gFolder;

int MeasuredFrames()
{
    const char* text = std::getenv("TAVVIKARD_FRAMES");
    const int frames = text != nullptr ? std::atoi(text) : kDefaultFrames;
    return frames > 0 ? frames : kDefaultFrames;
}

// Resident memory before and after the measured frames, in kB; for the game window also what its
// main thread's heap holds in allocations, which tells memory kept from free memory the allocator
// has not handed back.
struct Growth
{
    long settled = -1;
    long end = -1;
    long heapSettled = -1;
    long heapEnd = -1;

    bool IsRead() const { return settled > 0 && end > 0; }
    double PerThousandFrames(int frames) const { return static_cast<double>(end - settled) * 1000.0 / frames; }
};

// The main heap's allocations in use, in kB.
long HeapInUseKilobytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

void DrawGameFrame()
{
    SetNeedsRedraw();
    DrawFrameIfNeeded(0);
    glFinish();
}

Growth MeasureGameWindow(int frames)
{
    for (int i = 0; i < kSettleFrames; ++i)
        DrawGameFrame();
    Growth growth;
    growth.settled = ResidentKilobytes(getpid());
    growth.heapSettled = HeapInUseKilobytes();
    for (int i = 0; i < frames; ++i)
        DrawGameFrame();
    growth.end = ResidentKilobytes(getpid());
    growth.heapEnd = HeapInUseKilobytes();
    return growth;
}

Growth MeasureBareWindow(int width, int height, int frames)
{
    TestProcess bare(OwnProgramPath(),
                     bench_bare_window::BareWindowArguments(width, height, kSettleFrames, frames, 0), gFolder);
    Growth growth;
    if (!bare.WaitForExit(std::chrono::minutes(30)) || bare.ExitCode() != 0)
        return growth;
    std::istringstream lines(ReadTextFile(gFolder + "/stdout.txt"));
    std::string word;
    while (lines >> word) {
        if (word == "settled")
            lines >> growth.settled;
        else if (word == "end")
            lines >> growth.end;
    }
    return growth;
}

void BM_FrameMemory(benchmark::State& state)
{
    if (gState == nullptr) {
        state.SkipWithError("the program did not start (needs an X display)");
        return;
    }
    const int frames = MeasuredFrames();
    const int width = gState->GetScreenWidth();
    const int height = gState->GetScreenHeight();
    Growth game;
    Growth bare;
    for (auto _ : state) {
        game = MeasureGameWindow(frames);
        bare = MeasureBareWindow(width, height, frames);
    }
    if (!game.IsRead() || !bare.IsRead()) {
        state.SkipWithError("the resident memory could not be read, or the bare window did not run");
        return;
    }
    const double gamePerThousand = game.PerThousandFrames(frames);
    const double barePerThousand = bare.PerThousandFrames(frames);
    const double difference = gamePerThousand - barePerThousand;
    state.counters["game_kB_per_1000_frames"] = gamePerThousand;
    state.counters["bare_kB_per_1000_frames"] = barePerThousand;
    std::printf("%d frames of each window (after %d to settle), %d x %d\n", frames, kSettleFrames, width, height);
    std::printf("game window: resident %ld kB -> %ld kB, %.1f kB per 1,000 frames\n", game.settled, game.end,
                gamePerThousand);
    std::printf("game window main heap, allocations in use: %ld kB -> %ld kB\n", game.heapSettled, game.heapEnd);
    std::printf("bare window: resident %ld kB -> %ld kB, %.1f kB per 1,000 frames (the floor)\n", bare.settled,
                bare.end, barePerThousand);
    if (barePerThousand > 0.0)
        std::printf("difference: %.1f kB per 1,000 frames, ratio %.2f\n", difference,
                    gamePerThousand / barePerThousand);
    else
        std::printf("difference: %.1f kB per 1,000 frames (no ratio: the floor kept nothing)\n", difference);
    std::printf("goal: the game window keeps at most the bare window's memory + %.0f kB per 1,000 frames: %s\n",
                kMarginKilobytes, difference <= kMarginKilobytes ? "met" : "NOT met");
}
BENCHMARK(BM_FrameMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
    if (bench_bare_window::IsBareWindowRun(argc, argv))
        return bench_bare_window::RunBareWindow(argv);
    return bench_game_window::RunOnGameWindow(argc, argv, gFolder);
}
