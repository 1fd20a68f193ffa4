// Start-up time of the real program beside its floor, side by side in one run on the current X
// display: from starting a process to its window showing at full size and to its first complete
// frame there. The program starts once in an empty folder (no plug-in) and once in the README's
// run folder (the sample plug-in). The floor (FirstFrameFloor.h) is a fresh process that opens a
// window of the program's size the plainest way and draws the program's first frame in the run
// folder with raw OpenGL: the same pictures read and uploaded, the glyphs' texture, the same
// number of fills, text glyphs, lines, triangles and textured, blended quads. A bare window
// (BareWindow.h: SDL's video and the window, then clear and swap) is measured beside them as
// information: it loads the GL driver but compiles no textured or blended drawing. Each iteration
// starts the program, then the floor, then the bare window, each in a fresh folder of the same
// layout.
// Goal: in the run folder the program's first full frame comes within 1.5 times the floor's
// (medians of the iterations).
#include <benchmark/benchmark.h>

#include "BareWindow.h"
#include "BenchStats.h"
#include "FirstFrameFloor.h"
#include "PairedRatio.h"
#include "RealProgram.h"
#include "platform/Display.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using namespace bench_program;

// Single starts spread by hundreds of milliseconds on a shared machine: twenty make a median that
// one run can be judged by.
const int kIterations = BenchSize(20, 1);
constexpr double kGoalRatio = 1.5;
// The bare window paces its frames as the program's main loop does.
constexpr int kPassPauseMs = 83;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The times of one folder layout's iterations, in seconds.
struct StartTimes
{
    std::vector<double> toWindow;
    std::vector<double> toFrame;
    std::vector<double> floorToFrame;
    std::vector<double> bareToFrame;
};

std::map<FolderLayout, StartTimes> gTimes;

// Starts the program, then (in the run folder) the floor and the bare window at the program's
// window size; false (with the reason in why) when one of them did not show its window or frame.
bool TimeOneStart(Display* display, FolderLayout layout, StartTimes& times, const char*& why)
{
    int width = 0;
    int height = 0;
    {
        RunningProgram program(layout);
        const auto start = program.StartedAt();
        if (!program.Started() || !WaitForWindow(display, program.Pid(), std::chrono::seconds(60))) {
            why = "the program did not open its window";
            return false;
        }
        times.toWindow.push_back(SecondsSince(start));
        if (!WaitForFirstFrame(display, program.Pid(), std::chrono::seconds(60))) {
            why = "the program drew no frame";
            return false;
        }
        times.toFrame.push_back(SecondsSince(start));
        FindProgramWindow(display, program.Pid(), &width, &height);
    }
    // The floor draws the run folder's frame from its pictures; the empty folder has none.
    if (layout == FolderLayout::RunFolder) {
        RunningProgram floorRun(layout, OwnProgramPath(), bench_first_frame::FirstFrameFloorArguments(width, height));
        const auto start = floorRun.StartedAt();
        if (!floorRun.Started() ||
            !bench_first_frame::WaitForFloorFrame(display, floorRun.Pid(), std::chrono::seconds(60))) {
            why = "the floor drew no frame";
            return false;
        }
        times.floorToFrame.push_back(SecondsSince(start));
    }
    RunningProgram bare(layout, OwnProgramPath(),
                        bench_bare_window::BareWindowArguments(width, height, 0, 0, kPassPauseMs, true,
                                                               bench_bare_window::BareWindowKind::Plain));
    const auto start = bare.StartedAt();
    if (!bare.Started() || !WaitForClearedFrame(display, bare.Pid(), std::chrono::seconds(60))) {
        why = "the bare window drew no frame";
        return false;
    }
    times.bareToFrame.push_back(SecondsSince(start));
    return true;
}

// The iteration time is the program's time to its first frame.
void BM_StartUp(benchmark::State& state)
{
    const FolderLayout layout = state.range(0) != 0 ? FolderLayout::RunFolder : FolderLayout::Empty;
    Display* display = PlatformOpenDisplay();
    if (!display) {
        state.SkipWithError("no X display");
        return;
    }
    StartTimes& times = gTimes[layout];
    times = StartTimes{};
    for (auto _ : state) {
        const char* why = "";
        if (!TimeOneStart(display, layout, times, why)) {
            state.SkipWithError(why);
            break;
        }
        state.SetIterationTime(times.toFrame.back());
    }
    state.counters["to_window_ms"] = 1000 * Median(times.toWindow);
    state.counters["to_frame_ms"] = 1000 * Median(times.toFrame);
    state.counters["floor_to_frame_ms"] = 1000 * Median(times.floorToFrame);
    state.counters["bare_to_frame_ms"] = 1000 * Median(times.bareToFrame);
    XCloseDisplay(display);
}
BENCHMARK(BM_StartUp)
    ->ArgName("sample_plugin")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void PrintSpread(const char* name, const char* what, const std::vector<double>& times)
{
    auto [fastest, slowest] = std::minmax_element(times.begin(), times.end());
    std::printf("%s: spread of the starts, %s: %.0f-%.0f ms\n", name, what, 1000 * *fastest, 1000 * *slowest);
}

// One line per layout: the medians and the ratio to the floor (the bare window's where there is
// no floor), then the spreads; the ratio, 0 when not measured.
double ReportLayout(const char* name, const StartTimes& times, bool hasGoal)
{
    const double program = 1000 * Median(times.toFrame);
    const double floorMs = 1000 * Median(times.floorToFrame);
    const double bare = 1000 * Median(times.bareToFrame);
    if (times.toFrame.empty() || times.bareToFrame.empty() || bare <= 0 || (hasGoal && floorMs <= 0)) {
        std::printf("%s: not measured\n", name);
        return 0;
    }
    double ratio = program / bare;
    if (times.floorToFrame.empty()) {
        std::printf("%s: first frame %.0f ms (window %.0f ms), bare window %.0f ms: ratio %.2f (no goal)\n", name,
                    program, 1000 * Median(times.toWindow), bare, ratio);
    } else {
        ratio = program / floorMs;
        std::printf("%s: first frame %.0f ms (window %.0f ms), the same frame with raw OpenGL %.0f ms (the floor): "
                    "ratio %.2f; bare window %.0f ms (ratio %.2f, for information)\n",
                    name, program, 1000 * Median(times.toWindow), floorMs, ratio, bare, program / bare);
    }
    // A shared machine moves single starts by tens of milliseconds: the spread tells whether two
    // runs' medians differ by more than that.
    PrintSpread(name, "first frame", times.toFrame);
    if (!times.floorToFrame.empty()) {
        PrintSpread(name, "floor", times.floorToFrame);
        // Each iteration starts the program and the floor one after the other: their ratio there
        // is paired against the machine's load of the moment.
        double low = 0.0, high = 0.0;
        PairedRatioSpread(times.toFrame, times.floorToFrame, low, high);
        std::printf("%s: single iterations' ratio to the floor, 10th to 90th percentile: %.2f-%.2f\n", name, low, high);
    }
    PrintSpread(name, "bare window", times.bareToFrame);
    return ratio;
}

}  // namespace

int main(int argc, char** argv)
{
    if (bench_first_frame::IsFirstFrameFloorRun(argc, argv))
        return bench_first_frame::RunFirstFrameFloor(argv);
    if (bench_bare_window::IsBareWindowRun(argc, argv))
        return bench_bare_window::RunBareWindow(argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("medians of %d starts each\n", kIterations);
    ReportLayout("empty folder", gTimes[FolderLayout::Empty], false);
    const double ratio = ReportLayout("run folder", gTimes[FolderLayout::RunFolder], true);
    std::printf("goal: the first full frame in the run folder within %.1f times the floor's: %s\n", kGoalRatio,
                ratio <= 0 ? "not measured" : ratio <= kGoalRatio ? "met" : "not met");
    benchmark::Shutdown();
    return 0;
}
