// The idle cost of the real program: tavvikard in the README's run folder (the sample plug-in),
// left untouched under the current X display for 30 s after its first frame
// (TAVVIKARD_IDLE_SECONDS to change it); reports its CPU use in percent of one core and its peak
// and resident memory.
#include <benchmark/benchmark.h>

#include "RealProgram.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using namespace bench_program;

// User plus system CPU time of pid in clock ticks; -1 when it cannot be read.
long long CpuTicks(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    // Fields after the name: state is field 3; utime and stime are fields 14 and 15.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14)
            utime = std::atoll(field.c_str());
        if (number == 15)
            stime = std::atoll(field.c_str());
    }
    return utime + stime;
}

// A line's number from /proc/<pid>/status, in kB ("VmHWM", "VmRSS"); -1 when absent.
long StatusKilobytes(pid_t pid, const char* key)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind(key, 0) == 0 && line.size() > std::string(key).size() && line[std::string(key).size()] == ':')
            return std::atol(line.c_str() + std::string(key).size() + 1);
    }
    return -1;
}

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
