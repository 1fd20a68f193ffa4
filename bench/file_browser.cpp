// The file browser's listing of a folder of 10,000 files beside a plain directory read with a stat
// of every entry, of the same folder in the same run: each iteration times one of each, so both
// meet the same load on the machine. Goal: the listing takes at most 3 times the plain read
// (medians).
#include "BenchFolder.h"
#include "BenchStats.h"

#include "app/ProgramHooks.h"
#include "core/State.h"
#include "ui/lists/FileBrowserView.h"

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kFiles = BenchSize(10000, 200);
constexpr double kGoalRatio = 3.0;

std::string gFolder;
std::string gPrevious;

// kFiles small files of the kinds the browser shows, in gFolder/files/; gFolder becomes the working
// folder, as the browser lists only below it.
bool MakeFolder()
{
    gFolder = MakeBenchFolder();
    if (gFolder.empty())
        return false;
    const std::string files = gFolder + "/files";
    if (mkdir(files.c_str(), 0700) != 0)
        return false;
    const char* const endings[] = {".txt", ".dek", ".jpg", ".wav"};
    for (int i = 0; i < kFiles; ++i) {
        const std::string path = files + "/File " + std::to_string(i * 7919 % kFiles) + endings[i % 4];
        std::FILE* file = std::fopen(path.c_str(), "w");
        if (file == nullptr)
            return false;
        std::fputs("some bytes", file);
        std::fclose(file);
    }
    char previous[4096];
    gPrevious = getcwd(previous, sizeof previous) != nullptr ? previous : "";
    if (chdir(gFolder.c_str()) != 0)
        return false;
    InstallProgramHooks();
    gState = new StateClass();
    return true;
}

// The plain read: every entry's name and its stat.
size_t PlainRead(const char* folder)
{
    size_t total = 0;
    DIR* dir = opendir(folder);
    if (dir == nullptr)
        return 0;
    std::string path = folder;
    const size_t base = path.size();
    struct stat st;
    while (const dirent* entry = readdir(dir)) {
        path.resize(base);
        path += entry->d_name;
        if (stat(path.c_str(), &st) == 0)
            total += static_cast<size_t>(st.st_size);
    }
    closedir(dir);
    return total;
}

void BM_ListingBesidePlainRead(benchmark::State& state)
{
    FileBrowserViewportClass view;
    view.Setup(nullptr, 18, 18, 340, 444);
    for (int kind : {kFileBrowserText, kFileBrowserDeck, kFileBrowserImage, kFileBrowserSound})
        view.AddKindFilter(kind);
    std::vector<double> listing;
    std::vector<double> plain;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        view.ListFolder("files/");
        auto middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainRead("files/"));
        auto end = std::chrono::steady_clock::now();
        listing.push_back(std::chrono::duration<double, std::milli>(middle - start).count());
        plain.push_back(std::chrono::duration<double, std::milli>(end - middle).count());
    }
    if (view.GetNumEntries() != kFiles)
        state.SkipWithError("the listing lost files");
    const double listingMs = Median(listing);
    const double plainMs = Median(plain);
    const double ratio = plainMs > 0.0 ? listingMs / plainMs : 0.0;
    state.counters["listing_ms"] = listingMs;
    state.counters["plain_ms"] = plainMs;
    state.counters["ratio"] = ratio;
    std::printf("listing of %d files %.2f ms, plain directory read with stat %.2f ms (medians of %zu each), "
                "ratio %.2f\n",
                kFiles, listingMs, plainMs, listing.size(), ratio);
    std::printf("goal: the listing takes at most %.1f times the plain read: %s\n", kGoalRatio,
                ratio <= kGoalRatio ? "met" : "NOT met");
}
BENCHMARK(BM_ListingBesidePlainRead)->Unit(benchmark::kMillisecond)->Iterations(BenchSize(30, 3))->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    const int result = RunBenchmarksOnInput(argc, argv, MakeFolder, gFolder, "folder of files");
    if (!gPrevious.empty() && chdir(gPrevious.c_str()) != 0)
        return 1;
    return result;
}
