// The idle cost of the real program: tavvikard in the README's run folder (the sample plug-in),
// left untouched under the current X display for 60 s after its first frame
// (TAVVIKARD_IDLE_SECONDS to change it), beside its floor in the same run: a bare window of the
// program's kind at the same size (BareWindow.h) whose loop, after its first frame, only takes its
// events every 83 ms, as the program's main loop does while nothing needs drawing. Both stay open
// side by side on the same display, and the idle time is cut into 12 windows of 5 s; in each, the
// CPU time of both (every thread, from the kernel's nanosecond clock of the process) is read over
// the same stretch, in percent of one core, so that a load spike falls on both alike. Each window
// gives the program's extra over the bare window; the goal is judged on the median of those, with
// their spread, both medians and the program's peak and resident memory printed. Goal: the idle
// program uses at most half a percent of one core more than the bare window (the program also
// keeps the sound output's mixer thread and polls the network every pass).
#include <benchmark/benchmark.h>

#include "BareWindow.h"
#include "BenchStats.h"
#include "ProcessMemory.h"
#include "RealProgram.h"
#include "SampleSpread.h"
#include "platform/Display.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using namespace bench_program;

constexpr double kGoalExtraPercent = 0.5;
// The program's main loop pace, which the bare window keeps.
constexpr int kPassPauseMs = 83;

int IdleSeconds()
{
    const char* text = std::getenv("TAVVIKARD_IDLE_SECONDS");
    const int seconds = text != nullptr ? std::atoi(text) : 60;
    return seconds > 0 ? seconds : 60;
}

// The windows the idle time is cut into: each is 5 s at the full size.
int Windows()
{
    return BenchSize(12, 4);
}

// Per window, in percent of one core.
std::vector<double> gProgramPercents;
std::vector<double> gBarePercents;
std::vector<double> gExtraPercents;

// Samples the CPU share of both processes over the same windows, after a second for their start
// to settle; false when either ended or could not be read.
bool SampleSideBySide(pid_t program, pid_t bare)
{
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto window = std::chrono::milliseconds(1000 * IdleSeconds() / Windows());
    for (int i = 0; i < Windows(); ++i) {
        const double programBefore = ProcessCpuSeconds(program);
        const double bareBefore = ProcessCpuSeconds(bare);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(window);
        const double programAfter = ProcessCpuSeconds(program);
        const double bareAfter = ProcessCpuSeconds(bare);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (programBefore < 0 || bareBefore < 0 || programAfter < 0 || bareAfter < 0 || wall <= 0 ||
            ProgramHasEnded(program) || ProgramHasEnded(bare))
            return false;
        gProgramPercents.push_back(100.0 * (programAfter - programBefore) / wall);
        gBarePercents.push_back(100.0 * (bareAfter - bareBefore) / wall);
        gExtraPercents.push_back(gProgramPercents.back() - gBarePercents.back());
    }
    return true;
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
        RunningProgram program(FolderLayout::RunFolder);
        const pid_t pid = program.Pid();
        if (!program.Started() || !WaitForFirstFrame(display, pid, std::chrono::seconds(60))) {
            state.SkipWithError("the program drew no frame");
            break;
        }
        FindProgramWindow(display, pid, &width, &height);
        RunningProgram bare(FolderLayout::Empty, OwnProgramPath(),
                            bench_bare_window::BareWindowArguments(width, height, 1, 0, kPassPauseMs, false));
        if (!bare.Started() || !WaitForClearedFrame(display, bare.Pid(), std::chrono::seconds(60))) {
            state.SkipWithError("the bare window drew no frame");
            break;
        }
        if (!SampleSideBySide(pid, bare.Pid())) {
            gExtraPercents.clear();
            state.SkipWithError("the program or the bare window ended while idle");
            break;
        }
        state.counters["peak_memory_kB"] = static_cast<double>(StatusKilobytes(pid, "VmHWM"));
        state.counters["resident_memory_kB"] = static_cast<double>(StatusKilobytes(pid, "VmRSS"));
        state.SetIterationTime(IdleSeconds());
        state.counters["cpu_percent_of_one_core"] = Median(gProgramPercents);
        state.counters["bare_cpu_percent_of_one_core"] = Median(gBarePercents);
        state.counters["extra_percent_of_one_core"] = Median(gExtraPercents);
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
    const bool measured = !gExtraPercents.empty();
    const double extra = Median(gExtraPercents);
    if (measured) {
        std::printf("idle for %d s side by side, %zu windows: the program %.3f%% of one core, the bare window "
                    "%.3f%% (the floor) (medians): %.3f%% more (median of the windows' differences)\n",
                    IdleSeconds(), gExtraPercents.size(), Median(gProgramPercents), Median(gBarePercents), extra);
        std::printf("per window, %% of one core: the program %s; the bare window %s; the difference %s\n",
                    QuartilesText(gProgramPercents).c_str(), QuartilesText(gBarePercents).c_str(),
                    QuartilesText(gExtraPercents).c_str());
    }
    std::printf("goal: idle, at most %.1f%% of one core more than the bare window (median of the windows): %s\n",
                kGoalExtraPercent, !measured ? "not measured" : extra <= kGoalExtraPercent ? "met" : "NOT met");
    benchmark::Shutdown();
    return 0;
}
