// Loading a plug-in of 20,000 cards in 40 set files of 12 columns, against a raw read of the
// same files, and the memory the loaded cards add over an empty plug-in.
#include "plugin/Plugin.h"

#include <benchmark/benchmark.h>

#include "BenchFolder.h"

#include <cstdio>
#include <cstdlib>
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

// A working folder with plugins/Big/: a small tagged definition and 40 set files.
bool MakePlugin()
{
    gFolder = MakeBenchFolder();
    if (gFolder.empty())
        return false;
    const std::string plugin = gFolder + "/plugins/Big/";
    std::filesystem::create_directories(plugin + "sets");
    std::filesystem::create_directories(gFolder + "/plugins/Empty/sets");
    const char* info = "<plugin>\n<gamezone><label>Hand</label></gamezone>\n<gamezone><label>Deck</label></gamezone>\n"
                       "<deckzone><label>Deck</label><gamezonetoloadto>Deck</gamezonetoloadto></deckzone>\n"
                       "<phase><label>Main</label></phase>\n</plugin>\n";
    for (const char* name : {"Big", "Empty"})
    {
        std::FILE* file = std::fopen((gFolder + "/plugins/" + name + "/plugininfo.txt").c_str(), "wb");
        if (file == nullptr)
            return false;
        std::fputs(info, file);
        std::fclose(file);
    }
    std::mt19937 random(7);
    const char* header = "Name\tSet\tImageFile\tType\tCost\tPower\tToughness\tRarity\tArtist\tFlavor\tSound\tText\n";
    for (int f = 0; f < kNumFiles; ++f)
    {
        const std::string set = "Set" + std::to_string(f);
        const std::string path = plugin + "sets/" + set + ".txt";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            return false;
        std::fputs(header, file);
        for (int c = 0; c < kCardsPerFile; ++c)
        {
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

void BM_LoadPlugin20000Cards(benchmark::State& state)
{
    double addedMB = 0;
    int cards = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const size_t beforeEmpty = HeapInUse();
        auto empty = std::make_unique<PluginClass>();
        empty->Load("Empty");
        const size_t emptyCost = HeapInUse() - beforeEmpty;
        empty.reset();
        const size_t before = HeapInUse();
        state.ResumeTiming();
        // A change of plug-in constructs a new object and loads it.
        auto plugin = std::make_unique<PluginClass>();
        plugin->Load("Big");
        state.PauseTiming();
        const size_t loadedCost = HeapInUse() - before;
        addedMB = (static_cast<double>(loadedCost) - static_cast<double>(emptyCost)) / (1024.0 * 1024.0);
        cards = plugin->GetNumEntries();
        plugin.reset();
        state.ResumeTiming();
    }
    state.counters["cards"] = cards;
    state.counters["added_MB"] = addedMB;
}
BENCHMARK(BM_LoadPlugin20000Cards)->Unit(benchmark::kMillisecond);

void BM_RawReadOfTheSetFiles(benchmark::State& state)
{
    std::vector<char> chunk(1 << 16);
    for (auto _ : state)
    {
        size_t lines = 0;
        for (const std::string& path : gSetFiles)
        {
            std::FILE* file = std::fopen(path.c_str(), "rb");
            size_t got;
            while ((got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0)
            {
                for (size_t i = 0; i < got; ++i)
                    lines += chunk[i] == '\n';
            }
            std::fclose(file);
        }
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_RawReadOfTheSetFiles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOnInput(argc, argv, MakePlugin, gFolder, "benchmark plug-in");
}
