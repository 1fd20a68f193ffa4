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
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFewestSeats = 2;
constexpr int kMostSeats = 10;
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

// A fresh state holding a game of seats players, every zone and the table dealt, and its
// autosave written. False when the autosave was not written.
bool DealGame(int seats)
{
    delete gState;
    gState = new StateClass();
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetName("Bench");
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
    return AutoSaveGame();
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

// What a load of each size measured, for the summary after the runs.
struct LoadFigures
{
    double bytes = 0;
    double loadMs = 0;
    double readMs = 0;
    double ratio = 0;
    double fastestLoadMs = 0;
};
std::map<int, LoadFigures> gFigures;  // by seats

// Each iteration loads the autosave and reads its bytes plainly, so both meet the same load on
// the machine; the time shown is for the pair. The figures are the medians of the iterations'
// times and of their ratios, which other work on a shared machine disturbs less than the means,
// and the fastest load: the sizes run one after another, and the fastest loads, the least
// disturbed, tell how the time grows with the file.
void BM_LoadBesidePlainRead(benchmark::State& state)
{
    const int seats = static_cast<int>(state.range(0));
    if (!DealGame(seats)) {
        state.SkipWithError("the autosave was not written");
        return;
    }
    const std::string path = GetPluginFilePath(kAutoSave1Path);
    std::vector<double> loads;
    std::vector<double> reads;
    std::vector<double> ratios;
    size_t bytes = 0;
    bool loaded = true;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        loaded = LoadSavedGame(kAutoSave1Path) && loaded;
        loads.push_back(SecondsSince(start));
        start = std::chrono::steady_clock::now();
        bytes = PlainRead(path);
        reads.push_back(SecondsSince(start));
        ratios.push_back(reads.back() > 0.0 ? loads.back() / reads.back() : 0.0);
    }
    if (!loaded || GetTableCards().GetNumEntries() != seats * kTableCardsPerSeat) {
        state.SkipWithError("the autosave did not load whole");
        return;
    }
    LoadFigures& figures = gFigures[seats];
    figures = {static_cast<double>(bytes), Median(loads) * 1e3, Median(reads) * 1e3, Median(ratios),
               *std::min_element(loads.begin(), loads.end()) * 1e3};
    state.counters["bytes"] = figures.bytes;
    state.counters["load_ms"] = figures.loadMs;
    state.counters["read_ms"] = figures.readMs;
    state.counters["ratio"] = figures.ratio;
    state.counters["fastest_load_ns_per_byte"] = figures.fastestLoadMs * 1e6 / figures.bytes;
}
BENCHMARK(BM_LoadBesidePlainRead)
    ->Arg(kFewestSeats)
    ->Arg(6)
    ->Arg(kMostSeats)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

// The loads side by side, their ratios and per-byte times against the goal; false when the goal
// is not met (or a size did not run).
bool PrintSummary()
{
    if (gFigures.count(kFewestSeats) == 0 || gFigures.count(kMostSeats) == 0) {
        std::printf("saved-game load: the 2- and 10-seat loads did not both run; goal not checked\n");
        return false;
    }
    double worstRatio = 0.0;
    std::printf("\nsaved-game load beside a plain read of the same bytes: medians of the iterations, the ratio\n"
                "each iteration's load over its read; and the fastest load per byte\n");
    std::printf("%6s %10s %10s %10s %8s %14s\n", "seats", "bytes", "load ms", "read ms", "ratio", "fastest ns/B");
    const auto perByte = [](const LoadFigures& figures) { return figures.fastestLoadMs * 1e6 / figures.bytes; };
    for (const auto& [seats, figures] : gFigures) {
        worstRatio = std::max(worstRatio, figures.ratio);
        std::printf("%6d %10.0f %10.3f %10.3f %7.1fx %14.2f\n", seats, figures.bytes, figures.loadMs, figures.readMs,
                    figures.ratio, perByte(figures));
    }
    const double growth = perByte(gFigures[kMostSeats]) / perByte(gFigures[kFewestSeats]);
    const bool met = worstRatio <= kRatioGoal && growth <= kLinearGoal;
    std::printf(
        "worst ratio %.1fx (goal <= %.0fx); fastest per-byte time at 10 seats / at 2 seats %.2f (goal <= %.1f)\n",
        worstRatio, kRatioGoal, growth, kLinearGoal);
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
