// Loading a plug-in of 20,000 cards in 40 set files of 12 columns, against a raw read of the
// same files (the ratio of the two), and the memory the loaded cards add over an empty plug-in.
#include "app/ProgramHooks.h"
#include "core/State.h"
#include "plugin/Plugin.h"

#include <benchmark/benchmark.h>

#include "BenchFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kNumFiles = 40;
constexpr int kCardsPerFile = 500;
constexpr int kNumColumns = 12;

std::string gFolder;
std::vector<std::string> gSetFiles;

std::string RandomWord(std::mt19937& random, int minLength, int maxLength)
{
    const int length = minLength + static_cast<int>(random() % static_cast<unsigned>(maxLength - minLength + 1));
    std::string word;
    for (int i = 0; i < length; ++i)
        word += static_cast<char>((i == 0 ? 'A' : 'a') + random() % 26);
    return word;
}

// A working folder with plugins/Big/: a small tagged definition and 40 set files; and the state
// object that a load fills, as the program has it.
bool MakePlugin()
{
    InstallProgramHooks();
    gState = new StateClass();
    gFolder = MakeBenchFolder();
    if (gFolder.empty())
        return false;
    const std::string plugin = gFolder + "/plugins/Big/";
    std::filesystem::create_directories(plugin + "sets");
    std::filesystem::create_directories(gFolder + "/plugins/Empty/sets");
    const char* info = "<plugin>\n<gamezone><label>Hand</label></gamezone>\n<gamezone><label>Deck</label></gamezone>\n"
                       "<deckzone><label>Deck</label><gamezonetoloadto>Deck</gamezonetoloadto></deckzone>\n"
                       "<phase><label>Main</label></phase>\n</plugin>\n";
    for (const char* name : {"Big", "Empty"}) {
        std::FILE* file = std::fopen((gFolder + "/plugins/" + name + "/plugininfo.txt").c_str(), "wb");
        if (file == nullptr)
            return false;
        std::fputs(info, file);
        std::fclose(file);
    }
    std::mt19937 random(7);
    const char* header = "Name\tSet\tImageFile\tType\tCost\tPower\tToughness\tRarity\tArtist\tFlavor\tSound\tText\n";
    for (int f = 0; f < kNumFiles; ++f) {
        const std::string set = "Set" + std::to_string(f);
        const std::string path = plugin + "sets/" + set + ".txt";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            return false;
        std::fputs(header, file);
        for (int c = 0; c < kCardsPerFile; ++c) {
            std::string line = RandomWord(random, 4, 10) + " " + RandomWord(random, 3, 9) + "\t" + set + "\t" +
                               RandomWord(random, 6, 12) + "\t" + RandomWord(random, 5, 9) + "\t" +
                               std::to_string(random() % 10) + "\t" + std::to_string(random() % 10) + "\t" +
                               std::to_string(random() % 10) + "\tCommon\t" + RandomWord(random, 5, 12) + "\t" +
                               RandomWord(random, 20, 60) + "\t\t" + RandomWord(random, 40, 160) + "\r\n";
            std::fputs(line.c_str(), file);
        }
        std::fclose(file);
        gSetFiles.push_back(path);
    }
    return chdir(gFolder.c_str()) == 0;
}

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// Reads every set file once in 64 KiB pieces and counts its lines with memchr: the least any load
// must do, done as fast as the C library does it, so that the ratio to it is not flattered.
size_t ReadSetFilesRaw()
{
    static std::vector<char> chunk(1 << 16);
    size_t lines = 0;
    for (const std::string& path : gSetFiles) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr)
            continue;
        size_t got;
        while ((got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) {
            const char* at = chunk.data();
            const char* end = at + got;
            while ((at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)))) != nullptr) {
                ++lines;
                ++at;
            }
        }
        std::fclose(file);
    }
    return lines;
}

// Both clocks of one measurement, in seconds.
struct Spent
{
    double cpu = 0;
    double wall = 0;
};

template <typename Work>
Spent Measure(Work work)
{
    auto seconds = [](clockid_t clock) {
        timespec now{};
        clock_gettime(clock, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    const double cpu = seconds(CLOCK_THREAD_CPUTIME_ID);
    const double wall = seconds(CLOCK_MONOTONIC);
    work();
    return {seconds(CLOCK_THREAD_CPUTIME_ID) - cpu, seconds(CLOCK_MONOTONIC) - wall};
}

// Every iteration also reads the same files raw right before the load, so that both are measured
// under the same machine load; ratio is load over raw read in thread CPU time, ratio_wall in
// wall-clock time.
void BM_LoadPlugin20000Cards(benchmark::State& state)
{
    double addedMB = 0;
    int cards = 0;
    Spent load;
    Spent raw;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t beforeEmpty = HeapInUse();
        auto empty = std::make_unique<PluginClass>();
        empty->Load("Empty");
        const size_t emptyCost = HeapInUse() - beforeEmpty;
        empty.reset();
        // The fastest of three raw reads in a row: its caches are as warm as they get.
        Spent rawBest{1e9, 1e9};
        for (int i = 0; i < 3; ++i) {
            const Spent rawOnce = Measure([] { benchmark::DoNotOptimize(ReadSetFilesRaw()); });
            rawBest = {std::min(rawBest.cpu, rawOnce.cpu), std::min(rawBest.wall, rawOnce.wall)};
        }
        raw.cpu += rawBest.cpu;
        raw.wall += rawBest.wall;
        const size_t before = HeapInUse();
        std::unique_ptr<PluginClass> plugin;
        state.ResumeTiming();
        // A change of plug-in constructs a new object and loads it.
        const Spent loadOnce = Measure([&] {
            plugin = std::make_unique<PluginClass>();
            plugin->Load("Big");
        });
        state.PauseTiming();
        load.cpu += loadOnce.cpu;
        load.wall += loadOnce.wall;
        const size_t loadedCost = HeapInUse() - before;
        addedMB = (static_cast<double>(loadedCost) - static_cast<double>(emptyCost)) / (1024.0 * 1024.0);
        cards = plugin->GetNumEntries();
        plugin.reset();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["cards"] = cards;
    state.counters["added_MB"] = addedMB;
    state.counters["raw_ms"] = raw.cpu * 1000.0 / iterations;
    state.counters["ratio"] = raw.cpu > 0 ? load.cpu / raw.cpu : 0;
    state.counters["ratio_wall"] = raw.wall > 0 ? load.wall / raw.wall : 0;
}
BENCHMARK(BM_LoadPlugin20000Cards)->Unit(benchmark::kMillisecond);

void BM_RawReadOfTheSetFiles(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSetFilesRaw());
}
BENCHMARK(BM_RawReadOfTheSetFiles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOnInput(argc, argv, MakePlugin, gFolder, "benchmark plug-in");
}
