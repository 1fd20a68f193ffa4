// Start-up time of the real program on the current X display, from starting tavvikard to two
// moments: its window showing at full size (start-up sets the video mode, then builds the screens)
// and its first complete frame in that window. Once in an empty folder (no plug-in) and once in
// the README's run folder (the sample plug-in).
#include <benchmark/benchmark.h>

#include "RealProgram.h"

#include <chrono>

namespace {

using namespace bench_program;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The iteration time is the time to the first frame; to_window_ms is the time to the video mode.
void BM_StartUp(benchmark::State& state)
{
    const FolderLayout layout = state.range(0) != 0 ? FolderLayout::RunFolder : FolderLayout::Empty;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no X display");
        return;
    }
    double toWindow = 0;
    for (auto _ : state) {
        RunningProgram program(layout);
        const auto start = program.StartedAt();
        if (!program.Started() || !WaitForWindow(display, program.Pid(), std::chrono::seconds(30))) {
            state.SkipWithError("the program did not open its window");
            break;
        }
        toWindow += SecondsSince(start);
        if (!WaitForFirstFrame(display, program.Pid(), std::chrono::seconds(30))) {
            state.SkipWithError("the program drew no frame");
            break;
        }
        state.SetIterationTime(SecondsSince(start));
    }
    state.counters["to_window_ms"] = benchmark::Counter(1000 * toWindow, benchmark::Counter::kAvgIterations);
    XCloseDisplay(display);
}
BENCHMARK(BM_StartUp)
    ->ArgName("sample_plugin")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
