// Start-up time of the real program: from starting tavvikard with no plug-in in an empty folder
// to its window showing at full size on the current X display (start-up maps that window last,
// right before the screens are built and the first frame is asked for).
#include <benchmark/benchmark.h>

#include "RealProgram.h"

#include <chrono>
#include <string>

namespace {

using namespace bench_program;

void BM_StartUpToWindow(benchmark::State& state)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state) {
        std::string folder;
        auto start = std::chrono::steady_clock::now();
        pid_t pid = StartProgram(folder);
        bool shown = pid > 0 && WaitForWindow(display, pid, std::chrono::seconds(30));
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (pid > 0)
            StopProgram(pid, folder);
        if (!shown) {
            state.SkipWithError("the program did not open its window");
            break;
        }
        state.SetIterationTime(elapsed);
    }
    XCloseDisplay(display);
}
BENCHMARK(BM_StartUpToWindow)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
