// Loading the autosaves of games of 2, 6 and 10 seats (each player 30 zones x 100 cards, 50 table
// cards a seat; the 10-seat autosave is about 1.5 MB) beside the floor, a plain read of the same
// file's bytes in the same iteration. The goal: a load takes at most 30 times its plain read, and
// its fastest time per byte at 10 seats is at most 1.5 times that at 2 seats, that is, the load
// is linear in the file.
#include "BenchFolder.h"
#include "BenchStats.h"
#include "support/OwnedCard.h"

#include "app/ProgramHooks.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "table/SavedGame.h"
#include "table/TablePlay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::vector<int> kSeats = BenchSize<std::vector<int>>({2, 6, 10}, {2, 3});
constexpr int kZones = 30;
constexpr int kCardsPerZone = 100;
constexpr int kTableCardsPerSeat = 50;
constexpr int kCardKinds = 200;
constexpr double kRatioGoal = 30.0;
constexpr double kLinearGoal = 1.5;

std::string gFolder;

ItemClass MakeCard(int cardIndex, int owner)
{
    return MakeOwnedCard(MakeNewCardId(1), cardIndex, owner);
}

// A new state, made gState, holding a game of seats players, every zone and the table dealt,
// and its autosave written in its own plug-in's folder. Null when the autosave was not written.
StateClass* DealGame(int seats)
{
    gState = new StateClass();
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetName(("Bench" + std::to_string(seats)).c_str());
    plugin.SetNumColumns(3);
    plugin.SetColumnName(0, "Name");
    plugin.SetColumnName(1, "Set");
    plugin.SetColumnName(2, "Image");
    for (int i = 0; i < kCardKinds; ++i)
        plugin.ReadCardDataRow(0, ("Card " + std::to_string(i) + "\tS\ti").c_str());
    plugin.SortCards();
    plugin.SetNumGameZones(kZones);
    plugin.SetNumSharedZones(4);
    plugin.SetNumPlayerStats(2);
    GameClass& game = gState->GetGame();
    game.SetNumSeats(seats);
    for (int player = 1; player <= seats; ++player) {
        PlayerClass entry;
        entry.SetId(player);
        entry.SetName("Player " + std::to_string(player));
        entry.SetStat(0, player);
        game.GetPlayerList().AddOrUpdatePlayer(entry);
        game.SitPlayerInSeat(player, player - 1);
    }
    game.SetPlayerListOwnId(1);
    game.GetSharedDecks().CreateFromPlugin();
    for (int player = 1; player <= seats; ++player) {
        game.GetAllDecks().AddCompleteDeck(player);
        for (int zone = 0; zone < kZones; ++zone)
            for (int i = 0; i < kCardsPerZone; ++i)
                game.GetAllDecks().AddCard(player, zone, AllDecksRecordClass::kBottom,
                                           MakeCard((zone * kCardsPerZone + i) % kCardKinds, player));
    }
    for (int i = 0; i < seats * kTableCardsPerSeat; ++i) {
        ItemClass card = MakeCard(i % kCardKinds, 1 + i % seats);
        card.SetX(0.01f * i);
        card.SetY(-0.02f * i);
        card.SetRotation(i % 4);
        card.SetNote(i % 10 == 0 ? "a note <with> marks & more" : "");
        card.SetId(i);
        GetTableCards().Add(card);
    }
    return AutoSaveGame() ? gState : nullptr;
}

// The floor: the file's bytes read into a fresh string with open and read, as plainly as a
// program can; the bytes read.
size_t PlainRead(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return 0;
    struct stat info = {};
    std::string data;
    if (fstat(fd, &info) == 0)
        data.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t got = read(fd, data.data() + done, data.size() - done);
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    close(fd);
    benchmark::DoNotOptimize(data.data());
    return done;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One size's game and what its loads measured.
struct SizeRun
{
    int seats = 0;
    StateClass* state = nullptr;
    std::string path;  // its autosave
    size_t bytes = 0;
    std::vector<double> loads;
    std::vector<double> reads;
    std::vector<double> ratios;  // each iteration's load over its read
};
std::vector<SizeRun> gRuns;

// Each iteration loads every size's autosave, each beside a plain read of its bytes, so that the
// sizes and their floors meet the same load on the machine; the time shown is for them all.
void BM_LoadsBesidePlainReads(benchmark::State& state)
{
    gRuns.clear();
    for (const int seats : kSeats) {
        SizeRun& run = gRuns.emplace_back();
        run.seats = seats;
        run.state = DealGame(seats);
        if (run.state == nullptr) {
            state.SkipWithError("an autosave was not written");
            return;
        }
        run.path = GetPluginFilePath(kAutoSave1Path);
    }
    bool loaded = true;
    for (auto _ : state) {
        for (SizeRun& run : gRuns) {
            gState = run.state;
            auto start = std::chrono::steady_clock::now();
            loaded = LoadSavedGame(kAutoSave1Path) && loaded;
            run.loads.push_back(SecondsSince(start));
            start = std::chrono::steady_clock::now();
            run.bytes = PlainRead(run.path);
            run.reads.push_back(SecondsSince(start));
            run.ratios.push_back(run.reads.back() > 0.0 ? run.loads.back() / run.reads.back() : 0.0);
        }
    }
    for (const SizeRun& run : gRuns) {
        gState = run.state;
        loaded = loaded && GetTableCards().GetNumEntries() == run.seats * kTableCardsPerSeat;
    }
    if (!loaded)
        state.SkipWithError("an autosave did not load whole");
}
BENCHMARK(BM_LoadsBesidePlainReads)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(BenchSize(3.0, 0.001));

// The loads side by side: the medians of the iterations' times and of their ratios, which other
// work on a shared machine disturbs less than the means, and the fastest load per byte. False
// when the goal is not met or the loads did not run.
bool PrintSummary()
{
    if (gRuns.size() != kSeats.size() || gRuns.front().loads.empty()) {
        std::printf("saved-game load: the loads did not run; goal not checked\n");
        return false;
    }
    std::printf("\nsaved-game load beside a plain read of the same bytes: medians of the iterations, the ratio\n"
                "each iteration's load over its read; and the fastest load per byte\n");
    std::printf("%6s %10s %10s %10s %8s %14s\n", "seats", "bytes", "load ms", "read ms", "ratio", "fastest ns/B");
    const auto perByte = [](const SizeRun& run) {
        return *std::min_element(run.loads.begin(), run.loads.end()) * 1e9 / static_cast<double>(run.bytes);
    };
    double worstRatio = 0.0;
    for (const SizeRun& run : gRuns) {
        const double ratio = Median(run.ratios);
        worstRatio = std::max(worstRatio, ratio);
        std::printf("%6d %10zu %10.3f %10.3f %7.1fx %14.2f\n", run.seats, run.bytes, Median(run.loads) * 1e3,
                    Median(run.reads) * 1e3, ratio, perByte(run));
    }
    const double growth = perByte(gRuns.back()) / perByte(gRuns.front());
    const bool met = worstRatio <= kRatioGoal && growth <= kLinearGoal;
    std::printf("worst ratio %.1fx (goal <= %.0fx); fastest per-byte time at %d seats / at %d seats %.2f (goal <= "
                "%.1f)\n",
                worstRatio, kRatioGoal, gRuns.back().seats, gRuns.front().seats, growth, kLinearGoal);
    std::printf("goal %s\n", met ? "met" : "not met");
    return met;
}

}  // namespace

int main(int argc, char** argv)
{
    InstallProgramHooks();
    const auto enterFolder = [] {
        gFolder = MakeBenchFolder();
        return !gFolder.empty() && chdir(gFolder.c_str()) == 0;
    };
    const int status = RunBenchmarksOnInput(argc, argv, enterFolder, gFolder, "bench folder");
    PrintSummary();
    return status;
}
