// The idle cost of the real program: tavvikard in the README's run folder (the sample plug-in),
// left untouched under the current X display for 30 s after its first frame
// (TAVVIKARD_IDLE_SECONDS to change it), beside its floor in the same run: a bare window of the
// program's kind at the same size (BareWindow.h) whose loop, after its first frame, only takes its
// events every 83 ms, as the program's main loop does while nothing needs drawing. The CPU time of
// each (every thread, from the kernel's nanosecond clock of the process) is reported in percent of
// one core, with the program's peak and resident memory. Goal: the idle program uses at most half
// a percent of one core more than the bare window (the program also keeps the sound output's mixer
// thread and polls the network every pass).
#include <benchmark/benchmark.h>

#include "BareWindow.h"
#include "ProcessMemory.h"
#include "RealProgram.h"
#include "platform/Display.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using namespace bench_program;

constexpr double kGoalExtraPercent = 0.5;
// The program's main loop pace, which the bare window keeps.
constexpr int kPassPauseMs = 83;

int IdleSeconds()
{
    const char* text = std::getenv("TAVVIKARD_IDLE_SECONDS");
    const int seconds = text != nullptr ? std::atoi(text) : 30;
    return seconds > 0 ? seconds : 30;
}

double gProgramPercent = -1;
double gBarePercent = -1;

// The CPU share of pid over the idle time, after a second for its start to settle; -1 when it
// ended or could not be read.
double IdlePercent(pid_t pid)
{
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double percent =
        CpuPercentOver(pid, [] { std::this_thread::sleep_for(std::chrono::seconds(IdleSeconds())); });
    return ProgramHasEnded(pid) ? -1 : percent;
}

void BM_IdleProgram(benchmark::State& state)
{
    Display* display = PlatformOpenDisplay();
    if (!display) {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state) {
        int width = 0;
        int height = 0;
        {
            RunningProgram program(FolderLayout::RunFolder);
            const pid_t pid = program.Pid();
            if (!program.Started() || !WaitForFirstFrame(display, pid, std::chrono::seconds(60))) {
                state.SkipWithError("the program drew no frame");
                break;
            }
            FindProgramWindow(display, pid, &width, &height);
            gProgramPercent = IdlePercent(pid);
            if (gProgramPercent < 0) {
                state.SkipWithError("the program ended while idle");
                break;
            }
            state.counters["peak_memory_kB"] = static_cast<double>(StatusKilobytes(pid, "VmHWM"));
            state.counters["resident_memory_kB"] = static_cast<double>(StatusKilobytes(pid, "VmRSS"));
        }
        RunningProgram bare(FolderLayout::Empty, OwnProgramPath(),
                            bench_bare_window::BareWindowArguments(width, height, 1, 0, kPassPauseMs, false));
        if (!bare.Started() || !WaitForClearedFrame(display, bare.Pid(), std::chrono::seconds(60))) {
            state.SkipWithError("the bare window drew no frame");
            break;
        }
        gBarePercent = IdlePercent(bare.Pid());
        if (gBarePercent < 0) {
            state.SkipWithError("the bare window ended while idle");
            break;
        }
        state.SetIterationTime(IdleSeconds());
        state.counters["cpu_percent_of_one_core"] = gProgramPercent;
        state.counters["bare_cpu_percent_of_one_core"] = gBarePercent;
    }
    XCloseDisplay(display);
}
BENCHMARK(BM_IdleProgram)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
    if (bench_bare_window::IsBareWindowRun(argc, argv))
        return bench_bare_window::RunBareWindow(argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const bool measured = gProgramPercent >= 0 && gBarePercent >= 0;
    if (measured)
        std::printf("idle for %d s: the program %.3f%% of one core, the bare window %.3f%% (the floor): %.3f%% more\n",
                    IdleSeconds(), gProgramPercent, gBarePercent, gProgramPercent - gBarePercent);
    std::printf("goal: idle, at most %.1f%% of one core more than the bare window: %s\n", kGoalExtraPercent,
                !measured ? "not measured" : gProgramPercent - gBarePercent <= kGoalExtraPercent ? "met" : "NOT met");
    benchmark::Shutdown();
    return 0;
}
