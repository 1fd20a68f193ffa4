// Loading a plug-in of 20,000 cards in 40 set files of 12 columns, and one of half as many cards in
// the first 20 of them, each beside its floor, a raw read of the same files in the same iteration;
// and the memory the loaded cards add over an empty plug-in. The load judged is the first in a
// fresh process, the one start-up pays: each run starts this program anew to load the plug-in
// once (thread CPU time, from the state object's construction on, as start-up has it), right
// after the raw read of the same files here. Goals: that first load of 20,000 cards takes at most
// 10 times its raw read (medians), and it is linear in the number of cards: its time per card at
// most 1.25 times the half plug-in's. The load repeated in one warm process is shown beside it.
#include "app/ProgramHooks.h"
#include "core/State.h"
#include "plugin/CardEntry.h"
#include "plugin/Plugin.h"

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "BenchStats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kNumFiles = 40;
const int kCardsPerFile = BenchSize(500, 25);
constexpr double kGoalRatio = 10.0;
constexpr double kLinearGoal = 1.25;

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
    std::filesystem::create_directories(gFolder + "/plugins/Half/sets");
    std::filesystem::create_directories(gFolder + "/plugins/Empty/sets");
    const char* info = "<plugin>\n<gamezone><label>Hand</label></gamezone>\n<gamezone><label>Deck</label></gamezone>\n"
                       "<deckzone><label>Deck</label><gamezonetoloadto>Deck</gamezonetoloadto></deckzone>\n"
                       "<phase><label>Main</label></phase>\n</plugin>\n";
    for (const char* name : {"Big", "Half", "Empty"}) {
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
        std::error_code ec;
        if (f < kNumFiles / 2)
            std::filesystem::copy_file(path, gFolder + "/plugins/Half/sets/" + set + ".txt", ec);
        if (ec)
            return false;
    }
    return chdir(gFolder.c_str()) == 0;
}

// The heap in use, with the large blocks it maps and the card storage mapped beside it.
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + CardStorageMappedBytes();
}

// Reads every set file once in 64 KiB pieces and counts its lines with memchr: the least any load
// must do, done as fast as the C library does it, so that the ratio to it is not flattered.
size_t ReadSetFilesRaw(int files)
{
    static std::vector<char> chunk(1 << 16);
    size_t lines = 0;
    for (int i = 0; i < files; ++i) {
        const std::string& path = gSetFiles[static_cast<size_t>(i)];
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
// under the same machine load; the figures are the medians of the main thread's CPU time, and the
// wall-clock ratio is shown beside. The argument is the number of set files.
void BM_LoadPlugin(benchmark::State& state)
{
    const int files = static_cast<int>(state.range(0));
    const char* name = files == kNumFiles ? "Big" : "Half";
    double addedMB = 0;
    int cards = 0;
    std::vector<double> loadCpu, loadWall, rawCpu, rawWall;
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
            const Spent rawOnce = Measure([files] { benchmark::DoNotOptimize(ReadSetFilesRaw(files)); });
            rawBest = {std::min(rawBest.cpu, rawOnce.cpu), std::min(rawBest.wall, rawOnce.wall)};
        }
        rawCpu.push_back(rawBest.cpu * 1000.0);
        rawWall.push_back(rawBest.wall * 1000.0);
        const size_t before = HeapInUse();
        std::unique_ptr<PluginClass> plugin;
        state.ResumeTiming();
        // A change of plug-in constructs a new object and loads it.
        const Spent loadOnce = Measure([&] {
            plugin = std::make_unique<PluginClass>();
            plugin->Load(name);
        });
        state.PauseTiming();
        loadCpu.push_back(loadOnce.cpu * 1000.0);
        loadWall.push_back(loadOnce.wall * 1000.0);
        const size_t loadedCost = HeapInUse() - before;
        addedMB = (static_cast<double>(loadedCost) - static_cast<double>(emptyCost)) / (1024.0 * 1024.0);
        cards = plugin->GetNumEntries();
        plugin.reset();
        state.ResumeTiming();
    }
    if (cards != files * kCardsPerFile) {
        state.SkipWithError("the plug-in did not load every card");
        return;
    }
    state.counters["cards"] = cards;
    state.counters["added_MB"] = addedMB;
    state.counters["ratio_wall"] = Median(rawWall) > 0 ? Median(loadWall) / Median(rawWall) : 0;
    std::printf("warm, repeated in one process: loading %d cards (thread CPU, median) %.3g ms (%s), a raw read of "
                "its set files %.3g ms: ratio %.2f\n",
                cards, Median(loadCpu), SpreadText(loadCpu).c_str(), Median(rawCpu),
                Median(rawCpu) > 0 ? Median(loadCpu) / Median(rawCpu) : 0);
}
BENCHMARK(BM_LoadPlugin)->ArgName("set_files")->Arg(kNumFiles / 2)->Arg(kNumFiles)->Unit(benchmark::kMillisecond);

constexpr const char* kFirstLoadFlag = "--first-load";

// The child's part: in the folder, builds the state object as start-up does and loads plug-in
// name once; prints the cards, the thread CPU and the wall milliseconds of the load.
int FirstLoadChild(const char* folder, const char* name)
{
    if (chdir(folder) != 0)
        return 2;
    InstallProgramHooks();
    gState = new StateClass();
    std::unique_ptr<PluginClass> plugin;
    const Spent spent = Measure([&] {
        plugin = std::make_unique<PluginClass>();
        plugin->Load(name);
    });
    std::printf("%d %.6f %.6f\n", plugin->GetNumEntries(), spent.cpu * 1000.0, spent.wall * 1000.0);
    return 0;
}

// Starts this program to load plug-in name once in a fresh process; its figures, or false.
bool RunFirstLoad(const char* name, int& cards, double& cpuMs, double& wallMs)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    std::string self = OwnProgramPath();
    std::string flag = kFirstLoadFlag;
    std::string folder = gFolder;
    std::string plugin = name;
    char* argv[] = {self.data(), flag.data(), folder.data(), plugin.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string out;
    char chunk[256];
    ssize_t got;
    while (started && (got = read(pipeEnds[0], chunk, sizeof chunk)) > 0)
        out.append(chunk, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    if (!started || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    return std::sscanf(out.c_str(), "%d %lf %lf", &cards, &cpuMs, &wallMs) == 3;
}

// Thread CPU milliseconds per card of each plug-in's first load, by its number of set files.
std::map<int, double> gFirstMsPerCard;

// Each run reads the set files raw here (the fastest of three, caches as warm as they get) and
// then starts a fresh process that loads the plug-in once. The argument is the number of set files.
void BM_FirstLoadInFreshProcess(benchmark::State& state)
{
    const int files = static_cast<int>(state.range(0));
    const char* name = files == kNumFiles ? "Big" : "Half";
    std::vector<double> loadCpu, loadWall, rawCpu;
    int cards = 0;
    for (auto _ : state) {
        state.PauseTiming();
        double rawBest = 1e9;
        for (int i = 0; i < 3; ++i)
            rawBest = std::min(rawBest, Measure([files] { benchmark::DoNotOptimize(ReadSetFilesRaw(files)); }).cpu);
        state.ResumeTiming();
        double cpuMs = 0;
        double wallMs = 0;
        if (!RunFirstLoad(name, cards, cpuMs, wallMs)) {
            state.SkipWithError("the fresh process did not load the plug-in");
            return;
        }
        rawCpu.push_back(rawBest * 1000.0);
        loadCpu.push_back(cpuMs);
        loadWall.push_back(wallMs);
    }
    if (cards != files * kCardsPerFile) {
        state.SkipWithError("the plug-in did not load every card");
        return;
    }
    state.counters["cards"] = cards;
    state.counters["first_load_cpu_ms"] = Median(loadCpu);
    state.counters["raw_read_ms"] = Median(rawCpu);
    gFirstMsPerCard[files] = Median(loadCpu) / cards;
    std::printf("first load in a fresh process, %d cards: thread CPU %.3g ms (%s), wall %.3g ms (%s); raw read "
                "%.3g ms (%s)\n",
                cards, Median(loadCpu), SpreadText(loadCpu).c_str(), Median(loadWall), SpreadText(loadWall).c_str(),
                Median(rawCpu), SpreadText(rawCpu).c_str());
    if (files != kNumFiles)
        return;
    ReportBesideFloor("the first load of " + std::to_string(cards) + " cards in a fresh process (thread CPU, median)",
                      Median(loadCpu), "a raw read of the set files", Median(rawCpu), "ms", kGoalRatio);
    if (gFirstMsPerCard.count(kNumFiles / 2) == 0)
        return;
    const double growth =
        gFirstMsPerCard[kNumFiles / 2] > 0 ? gFirstMsPerCard[kNumFiles] / gFirstMsPerCard[kNumFiles / 2] : 0;
    ReportGoal("linear", "the first load is linear in the number of cards: its time per card " +
                             FormatFigure("%.2f", growth) + " times the half plug-in's, at most " +
                             FormatFigure("%.2f", kLinearGoal),
               growth > 0, growth <= kLinearGoal);
}
BENCHMARK(BM_FirstLoadInFreshProcess)
    ->ArgName("set_files")
    ->Arg(kNumFiles / 2)
    ->Arg(kNumFiles)
    ->Iterations(BenchSize(21, 1))
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], kFirstLoadFlag) == 0)
        return FirstLoadChild(argv[2], argv[3]);
    return RunBenchmarksOnInput(argc, argv, MakePlugin, gFolder, "benchmark plug-in");
}
