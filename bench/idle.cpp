// The idle cost of the real program: tavvikard in the README's run folder (the sample plug-in),
// left untouched under the current X display for 30 s after its first frame
// (TAVVIKARD_IDLE_SECONDS to change it); reports its CPU use in percent of one core and its peak
// and resident memory.
#include <benchmark/benchmark.h>

#include "ProcessMemory.h"
#include "RealProgram.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace bench_program;

void BM_IdleProgram(benchmark::State& state)
{
    const char* secondsText = std::getenv("TAVVIKARD_IDLE_SECONDS");
    int seconds = secondsText ? std::atoi(secondsText) : 30;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state) {
        RunningProgram program(FolderLayout::RunFolder);
        const pid_t pid = program.Pid();
        if (!program.Started() || !WaitForFirstFrame(display, pid, std::chrono::seconds(30))) {
            state.SkipWithError("the program drew no frame");
            break;
        }
        // Let start-up settle before measuring the idle loop.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        long long before = CpuTicks(pid);
        auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        long long after = CpuTicks(pid);
        if (ProgramHasEnded(pid)) {
            state.SkipWithError("the program ended while idle");
            break;
        }
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        state.counters["cpu_percent_of_one_core"] =
            100.0 * static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / elapsed;
        state.counters["peak_memory_kB"] = static_cast<double>(StatusKilobytes(pid, "VmHWM"));
        state.counters["resident_memory_kB"] = static_cast<double>(StatusKilobytes(pid, "VmRSS"));
    }
    XCloseDisplay(display);
}
BENCHMARK(BM_IdleProgram)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
