// Working through an update list of 20,000 files, none of them on the disk yet: the pass that reads
// the list (in the first run), the longest of the later main-loop passes that work it through, and
// how many passes it takes in all (the queued downloads are dropped, never fetched).
#include "app/ProgramHooks.h"
#include "core/State.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "plugin/PluginInstall.h"

#include <benchmark/benchmark.h>

#include "BenchFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const int kFiles = BenchSize(20000, 500);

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

void BM_UpdateListOf20000Files(benchmark::State& state)
{
    double firstPass = 0;
    double longestPass = 0;
    int passes = 0;
    for (auto _ : state) {
        std::FILE* file = std::fopen("updatelist.txt", "wb");
        std::fwrite(gList.data(), 1, gList.size(), file);
        std::fclose(file);
        std::string name;
        auto start = std::chrono::steady_clock::now();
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
        gState->GetDownloadQueue()->Stop();
    }
    state.counters["first_pass_ms"] = firstPass;
    state.counters["longest_pass_ms"] = longestPass;
    state.counters["passes"] = passes;
}
BENCHMARK(BM_UpdateListOf20000Files)->Unit(benchmark::kMillisecond)->Iterations(BenchSize(3, 1));

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOnInput(argc, argv, MakeFolder, gFolder, "update list");
}
