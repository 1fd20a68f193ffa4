// Working through an update list of 20,000 files, none of them on the disk yet: the pass that reads
// the list (in the first run), the longest of the later main-loop passes that work it through, and
// how many passes it takes in all (the queued downloads are dropped, never fetched). Its floor, in
// the same iterations: the list read plainly, each line split at its TABs, its file looked for in
// its folder's one listing and queued when missing. Goal: the whole work takes at most 5 times the
// floor.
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
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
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

// A download the floor queues.
struct PlainDownload
{
    std::string url;
    std::string path;
    int checksum;
};

// The floor: the list split plainly at its TABs, each file looked for in its folder's one listing
// (listed at the folder's first file, its names kept in a hash set), and each missing file queued
// to be fetched beside its place. Returns the number queued.
size_t WorkThroughPlainly(std::vector<PlainDownload>& queue)
{
    std::unordered_map<std::string, std::unordered_set<std::string>> listings;
    queue.clear();
    size_t at = gList.find('\n') + 1;
    while (at < gList.size()) {
        const size_t end = std::min(gList.find('\n', at), gList.size());
        const size_t tab = gList.find('\t', at);
        const size_t secondTab = gList.find('\t', tab + 1);
        const std::string path = gList.substr(at, tab - at);
        const size_t slash = path.rfind('/');
        const std::string folder = path.substr(0, slash);
        auto listing = listings.find(folder);
        if (listing == listings.end()) {
            listing = listings.emplace(folder, std::unordered_set<std::string>()).first;
            if (DIR* dir = opendir(folder.c_str())) {
                while (const dirent* entry = readdir(dir))
                    listing->second.insert(entry->d_name);
                closedir(dir);
            }
        }
        if (listing->second.count(path.substr(slash + 1)) == 0)
            queue.push_back(
                {gList.substr(tab + 1, secondTab - tab - 1), path + ".part", std::atoi(gList.c_str() + secondTab + 1)});
        at = end + 1;
    }
    return queue.size();
}

// Works through list as the program does, passes in the main loop; the first pass's and the
// longest later pass's milliseconds into first and longest, the passes into passes.
void WorkThrough(const std::string& list, double& first, double& longest, int& passes)
{
    std::FILE* file = std::fopen("updatelist.txt", "wb");
    std::fwrite(list.data(), 1, list.size(), file);
    std::fclose(file);
    std::string name;
    first = TimeMs([&name] { AutoUpdatePlugin(name); });
    passes = 1;
    while (IsUpdateListPending()) {
        longest = std::max(longest, TimeMs([] { PumpUpdateList(); }));
        ++passes;
    }
}

void BM_UpdateListOf20000Files(benchmark::State& state)
{
    // An update of one file, worked through between the timed ones: a new update first drops the
    // staged files of the one before, and a fresh update has none of 20,000.
    const std::string oneFile = gList.substr(0, gList.find('\n', gList.find('\n') + 1) + 1);
    std::vector<double> works, floors;
    double firstPass = 0;
    double longestPass = 0;
    int passes = 0;
    for (auto _ : state) {
        double ignored = 0;
        int ignoredPasses = 0;
        WorkThrough(oneFile, ignored, ignored, ignoredPasses);
        gState->GetDownloadQueue()->Stop();
        double first = 0;
        works.push_back(TimeMs([&] { WorkThrough(gList, first, longestPass, passes); }));
        gState->GetDownloadQueue()->Stop();
        if (works.size() == 1)
            firstPass = first;
        std::vector<PlainDownload> queue;
        floors.push_back(TimeMs([&queue] { benchmark::DoNotOptimize(WorkThroughPlainly(queue)); }));
        if (queue.size() != static_cast<size_t>(kFiles)) {
            state.SkipWithError("the floor did not queue every file");
            return;
        }
    }
    state.counters["first_pass_ms"] = firstPass;
    state.counters["longest_pass_ms"] = longestPass;
    state.counters["passes"] = passes;
    ReportPairedBesideFloor("working through an update list of " + std::to_string(kFiles) + " files (median)", works,
                            "the list split plainly, each folder listed once and each missing file queued", floors,
                            "ms", kGoalRatio);
}
BENCHMARK(BM_UpdateListOf20000Files)->Unit(benchmark::kMillisecond)->Iterations(BenchSize(15, 1));

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOnInput(argc, argv, MakeFolder, gFolder, "update list");
}
