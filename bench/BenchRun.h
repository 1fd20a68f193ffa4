// How a benchmark program runs and what it reports. On demand it runs at full size; with
// TAVVIKARD_BENCH_SMOKE set (the tests' smoke run) at a small size, one short pass each, so that
// a benchmark that crashes or errors is found without timing anything. Each benchmark states its
// figure beside its floor as a goal line, printed once at the end; the program exits non-zero when
// a benchmark errored.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// True in the smoke run.
inline bool IsSmokeRun()
{
    const char* value = std::getenv("TAVVIKARD_BENCH_SMOKE");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

// full on demand, smoke in the smoke run: a size, a count of iterations or of repetitions.
template <typename T>
T BenchSize(T full, T smoke)
{
    return IsSmokeRun() ? smoke : full;
}

namespace bench_run {

struct GoalLine
{
    std::string key;
    std::string text;
};

inline std::vector<GoalLine>& GoalLines()
{
    static std::vector<GoalLine> lines;
    return lines;
}

// Keeps text as the goal line of key; a later run of the same benchmark replaces it, so that a
// benchmark run several times to find its iteration count reports once.
inline void SetGoalLine(const std::string& key, const std::string& text)
{
    for (GoalLine& line : GoalLines()) {
        if (line.key == key) {
            line.text = text;
            return;
        }
    }
    GoalLines().push_back({key, text});
}

// The console's report, counting the benchmarks that errored.
class CountingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            mErrors += run.error_occurred ? 1 : 0;
        ConsoleReporter::ReportRuns(runs);
    }
    int Errors() const { return mErrors; }

private:
    int mErrors = 0;
};

}  // namespace bench_run

inline std::string FormatFigure(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// States what (measured as value in unit) beside its floor (floorName, measured as floor):
// "<what> <value> <unit>, floor (<floorName>) <floor> <unit>: ratio <r>; goal: at most <goal> times
// the floor: met" (or "not met"; "not measured" when either figure is missing, 0 or less).
inline void ReportBesideFloor(const std::string& what, double value, const std::string& floorName, double floor,
                              const char* unit, double goalRatio)
{
    const bool measured = value > 0.0 && floor > 0.0;
    const double ratio = measured ? value / floor : 0.0;
    std::string text = what + " " + FormatFigure("%.3g", value) + " " + unit + ", floor (" + floorName + ") " +
                       FormatFigure("%.3g", floor) + " " + unit + ": ratio " + FormatFigure("%.2f", ratio) +
                       "; goal: at most " + FormatFigure("%.3g", goalRatio) + " times the floor: " +
                       (!measured ? "not measured" : ratio <= goalRatio ? "met" : "not met");
    bench_run::SetGoalLine(what, text);
}

// States a goal judged otherwise (a count, a bound): "goal: <goal>: met" (or "not met", or "not
// measured"), under key.
inline void ReportGoal(const std::string& key, const std::string& goal, bool measured, bool met)
{
    bench_run::SetGoalLine(key, "goal: " + goal + ": " + (!measured ? "not measured" : met ? "met" : "not met"));
}

// Registers each case (a struct whose first member is its name) to be run once by run, timed in
// milliseconds: every case on demand, the first smokeCount in the smoke run, for benchmarks whose
// every case starts programs.
template <typename Case, size_t N>
void RegisterOnceEach(const Case (&cases)[N], size_t smokeCount, void (*run)(benchmark::State&, const Case&))
{
    const size_t count = IsSmokeRun() ? std::min(smokeCount, N) : N;
    for (size_t i = 0; i < count; ++i) {
        const Case* c = &cases[i];
        benchmark::RegisterBenchmark(c->name, [c, run](benchmark::State& state) { run(state, *c); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

// Runs the registered benchmarks (in the smoke run, each for one short pass), prints the goal
// lines, and returns the exit code: 1 when a benchmark errored. (A program may print its goal
// line itself after the run; the smoke run checks that one was printed.)
inline int RunBenchmarks(int argc, char** argv)
{
    std::vector<char*> arguments(argv, argv + argc);
    std::string shortPass = "--benchmark_min_time=0.001";
    if (IsSmokeRun())
        arguments.push_back(shortPass.data());
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    bench_run::CountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const bench_run::GoalLine& line : bench_run::GoalLines())
        std::printf("%s\n", line.text.c_str());
    std::fflush(stdout);
    if (reporter.Errors() > 0)
        std::fprintf(stderr, "%d benchmark(s) errored\n", reporter.Errors());
    return reporter.Errors() > 0 ? 1 : 0;
}
