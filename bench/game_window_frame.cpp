// One full frame of the game window as the main loop draws it (the frame, then the buffer swap)
// beside its floor, raw OpenGL drawing the same primitives (RawGLFloor.h): the program's own
// start-up in the README's run folder (the sample plug-in, its window and screens), then 100 cards
// on the table, each showing its card's own picture, and the cards of the two zone viewers
// (GameWindow.h). The floor is recorded from a frame of the program and must draw the same pixels.
// Each iteration draws one frame each way, so both meet the same load on the machine; the counters
// are the median times and their ratio, and the main thread's own processor time each way (the
// renderer's threads do the pixels). Goal: the frame takes at most 1.3 times the floor. Needs an
// X display (xvfb-run) and runs on whatever OpenGL it offers (Mesa's software renderer there; with
// LP_NUM_THREADS=0 it draws on the main thread alone, which depends less on the machine's load).
#include "GameWindow.h"
#include "RawGLFloor.h"
#include "app/MainLoop.h"
#include "core/State.h"
#include "core/StateWidgets.h"
#include "table/TableView.h"
#include "ui/Frame.h"
#include "ui/Redraw.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr double kGoalRatio = 1.3;

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Times of one frame: wall clock and the main thread's processor time, in milliseconds.
struct FrameTime
{
    double wall = 0.0;
    double cpu = 0.0;
};

template <typename Draw>
FrameTime TimeFrame(Draw draw)
{
    const double cpuStart = ThreadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    draw();
    glFinish();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            ThreadCpuMs() - cpuStart};
}

// The frame as the main loop draws it: the frame and the swap.
void DrawGameFrame()
{
    SetNeedsRedraw();
    DrawFrameIfNeeded(0);
}

std::vector<unsigned char> ReadWindowPixels()
{
    const int width = gState->GetScreenWidth();
    const int height = gState->GetScreenHeight();
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

int CountDifferentPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int count = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] ? 1 : 0;
    return count;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

void BM_GameWindowFrameBesideRawGL(benchmark::State& state)
{
    if (gState == nullptr) {
        state.SkipWithError("the program did not start (needs an X display)");
        return;
    }
    // Settles what a first frame does once (the fonts' glyphs, the textures).
    for (int i = 0; i < 3; ++i)
        TimeFrame(DrawGameFrame);
    const raw_gl_floor::Recording recording =
        raw_gl_floor::WithPlainFills(raw_gl_floor::RecordFrame([] { DrawFrame(); }));
    const std::vector<unsigned char> framePixels = ReadWindowPixels();
    std::vector<unsigned char> floorPixels;
    {
        raw_gl_floor::KeptProgramState kept;
        raw_gl_floor::DrawFloor(recording);
        floorPixels = ReadWindowPixels();
    }
    const int different = CountDifferentPixels(framePixels, floorPixels);
    if (recording.hasUnsupported || different != 0) {
        std::printf("the floor does not draw the frame's pixels: %d differ%s\n", different,
                    recording.hasUnsupported ? " (the frame used state the floor does not draw)" : "");
        state.SkipWithError("the raw OpenGL floor does not draw the frame's pixels");
        return;
    }
    const int zoneCards = bench_game_window::CountZoneCardsDrawn();
    const int tablePictures = bench_game_window::CountTablePictures();

    std::vector<double> frame, floor, frameCpu, floorCpu;
    for (auto _ : state) {
        const FrameTime game = TimeFrame(DrawGameFrame);
        raw_gl_floor::KeptProgramState kept;
        const FrameTime raw = TimeFrame([&recording] {
            raw_gl_floor::DrawFloor(recording);
            SDL_GL_SwapBuffers();
        });
        frame.push_back(game.wall);
        frameCpu.push_back(game.cpu);
        floor.push_back(raw.wall);
        floorCpu.push_back(raw.cpu);
    }
    const double frameMs = Median(frame);
    const double floorMs = Median(floor);
    const double ratio = floorMs > 0.0 ? frameMs / floorMs : 0.0;
    state.counters["frame_ms"] = frameMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = ratio;
    state.counters["frame_main_cpu_ms"] = Median(frameCpu);
    state.counters["floor_main_cpu_ms"] = Median(floorCpu);
    state.counters["table_cards"] = static_cast<double>(gState->GetWidgets().tableView->GetCards().GetNumEntries());
    state.counters["table_pictures"] = tablePictures;
    state.counters["zone_cards_drawn"] = zoneCards;
    std::printf("game window %d x %d: %d table cards showing %d different pictures, %d zone cards drawn\n",
                gState->GetScreenWidth(), gState->GetScreenHeight(),
                gState->GetWidgets().tableView->GetCards().GetNumEntries(), tablePictures, zoneCards);
    std::printf("the frame's drawing: %d calls from the program (%d textured quads); the floor draws the same "
                "pixels with %d calls\n",
                recording.programDraws, recording.texturedQuads, raw_gl_floor::CountFloorDraws(recording));
    std::printf("frame %.2f ms, raw OpenGL floor %.2f ms (medians of %zu each), ratio %.2f; main thread's own "
                "processor time %.2f ms and %.2f ms\n",
                frameMs, floorMs, frame.size(), ratio, Median(frameCpu), Median(floorCpu));
    std::printf("goal: the frame takes at most %.1f times the raw OpenGL floor: %s\n", kGoalRatio,
                ratio <= kGoalRatio ? "met" : "NOT met");
}
// A fixed count, so that the figures are printed once.
BENCHMARK(BM_GameWindowFrameBesideRawGL)->Unit(benchmark::kMillisecond)->Iterations(120)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    std::string folder;
    const bool ready = bench_game_window::StartGameWindow(folder);
    if (!ready)
        std::fprintf(stderr, "could not start the program in the run folder with its cards\n");
    return RunBenchmarksOnInput(
        argc, argv, [ready] { return ready; }, folder, "game window");
}
