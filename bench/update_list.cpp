// Working through an update list of 20,000 files, none of them on the disk yet: the pass that reads
// the list (in the first run), the longest of the later main-loop passes that work it through, and
// how many passes it takes in all (the queued downloads are dropped, never fetched). Its floor, in
// the same iterations: the list read plainly, each line split at its TABs and its file looked for
// with lstat. Goal: the whole work takes at most 5 times the floor.
#include "app/ProgramHooks.h"
#include "core/State.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "plugin/PluginInstall.h"

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "BenchStats.h"
#include "PairedRatio.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const int kFiles = BenchSize(20000, 500);
constexpr double kGoalRatio = 5.0;

std::string gFolder;
std::string gList;

// A working folder with the installed plug-in Fenwick, and the state object, as the program has them.
bool MakeFolder()
{
    InstallProgramHooks();
    gState = new StateClass();
    gFolder = MakeBenchFolder();
    if (gFolder.empty() || chdir(gFolder.c_str()) != 0)
        return false;
    std::filesystem::create_directories("plugins/Fenwick/sets");
    gState->GetPlugin()->SetName("Fenwick");
    gList = "Fenwick\t12-01-26\n";
    for (int i = 0; i < kFiles; ++i)
        gList += "plugins/Fenwick/sets/setimages/base/Card_number_" + std::to_string(i) +
                 ".jpg\thttp://cards.example/base/" + std::to_string(i) + ".jpg\t" + std::to_string(1000 + i) + "\n";
    return true;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The floor: the files of the list that are missing, found by splitting each line and lstat.
int CountMissingPlainly()
{
    int missing = 0;
    size_t at = gList.find('\n') + 1;
    while (at < gList.size()) {
        const size_t end = gList.find('\n', at);
        const std::string path = gList.substr(at, gList.find('\t', at) - at);
        struct stat st;
        missing += lstat(path.c_str(), &st) != 0 ? 1 : 0;
        at = end == std::string::npos ? gList.size() : end + 1;
    }
    return missing;
}

void BM_UpdateListOf20000Files(benchmark::State& state)
{
    std::vector<double> works, floors;
    double firstPass = 0;
    double longestPass = 0;
    int passes = 0;
    for (auto _ : state) {
        std::FILE* file = std::fopen("updatelist.txt", "wb");
        std::fwrite(gList.data(), 1, gList.size(), file);
        std::fclose(file);
        std::string name;
        const auto begin = std::chrono::steady_clock::now();
        auto start = begin;
        AutoUpdatePlugin(name);
        // Later runs first drop the staged files of the run before, which no fresh update does.
        if (passes == 0)
            firstPass = MillisecondsSince(start);
        passes = 1;
        while (IsUpdateListPending()) {
            start = std::chrono::steady_clock::now();
            PumpUpdateList();
            longestPass = std::max(longestPass, MillisecondsSince(start));
            ++passes;
        }
        works.push_back(MillisecondsSince(begin));
        gState->GetDownloadQueue()->Stop();
        floors.push_back(TimeMs([] { benchmark::DoNotOptimize(CountMissingPlainly()); }));
    }
    state.counters["first_pass_ms"] = firstPass;
    state.counters["longest_pass_ms"] = longestPass;
    state.counters["passes"] = passes;
    ReportPairedBesideFloor("working through an update list of " + std::to_string(kFiles) + " files (median)", works,
                            "the list split plainly and each file looked for with lstat", floors, "ms", kGoalRatio);
}
BENCHMARK(BM_UpdateListOf20000Files)->Unit(benchmark::kMillisecond)->Iterations(BenchSize(9, 1));

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOnInput(argc, argv, MakeFolder, gFolder, "update list");
}
