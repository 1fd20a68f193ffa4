// Putting cards on a nearly full table: a pile of cards dropped on one spot, as a table transfer
// of many cards brings them, each card searching the rings around the spot for a free place. The
// table holds a crowd of cards around the spot and, far from it, enough others to bring it to
// its 1000 cards. The floor is the same drop onto a table that holds the crowd alone: the same
// searches meeting the same cards. The goal: the far cards cost next to nothing, so the drop takes
// at most 1.5 times its floor.
// Spawning a card in front of the player on a table crowded there: the band in front of the player
// widens until it finds a free spot, through a crowd of 1000 cards. The floor is four times the
// same spawn through a crowd of 250 cards laid the same way: what the search costs when its time
// grows in proportion to the cards. The goal: at most 1.5 times the floor. Needs no display.
#include "app/ProgramHooks.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "support/TwoPlayers.h"
#include "table/TableView.h"

#include <benchmark/benchmark.h>

#include "BenchRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

namespace {

constexpr float kGrid = 0.03f;
constexpr int kCrowdSide = 15;  // the crowd: 15 x 15 cards on the grid around the spot
constexpr int kDropped = 50;
constexpr int kTableLimit = ItemRecordClass::kMaxItems;
constexpr int kFarCards = kTableLimit - kCrowdSide * kCrowdSide - kDropped;
constexpr double kGoal = 1.5;

// A fresh state of two players, Ann and Bob, with the table view of an 800 x 600 window, while
// it lives.
struct BenchState
{
    BenchState()
    {
        InstallProgramHooks();
        gState = new StateClass();
        AddAnnAndBob(gState->GetGame());
    }
    ~BenchState()
    {
        delete gState;
        gState = nullptr;
    }
};
struct BenchTable
{
    BenchTable()
    {
        view.Setup(0, 0, 800, 600);
        GetWidgets().tableView = &view;
    }
    ~BenchTable()
    {
        view.GetCards().Clear();
        GetWidgets().tableView = nullptr;
    }

    BenchState state;
    TableViewportClass view;
};

// Each iteration lays the table for the figure (lay(true)) and measures it (measure(true), its
// seconds added to figure), then the same for the floor, so both meet the same load on the machine.
template <typename Lay, typename Measure>
void MeasureBesideFloor(benchmark::State& state, Lay lay, Measure measure, double& figure, double& floor)
{
    for (auto _ : state) {
        for (const bool isFigure : {true, false}) {
            state.PauseTiming();
            lay(isFigure);
            state.ResumeTiming();
            (isFigure ? figure : floor) += measure(isFigure);
        }
    }
}

ItemClass TableCard(int gameId, float x, float y)
{
    ItemClass card;
    card.SetKind(ItemClass::kKindCard);
    card.SetGameId(gameId);
    card.SetCardIndex(0);
    card.SetOwnerId(1);
    card.SetControllerId(1);
    card.SetIsOnTable(true);
    card.SetX(x);
    card.SetY(y);
    return card;
}

// The table laid afresh: with far, first the cards in rows well away from the spot (put down
// earlier in the game), then the crowd around (0.015, 0.015).
void LayTable(ItemRecordClass& cards, bool far)
{
    cards.Clear();
    int id = 1;
    for (int i = 0; far && i < kFarCards; ++i)
        cards.Add(TableCard(id++, 2.0f + (i % 40) * kGrid, -1.0f + (i / 40) * kGrid));
    for (int i = 0; i < kCrowdSide; ++i)
        for (int j = 0; j < kCrowdSide; ++j)
            cards.Add(TableCard(id++, 0.015f + (i - kCrowdSide / 2) * kGrid, 0.015f + (j - kCrowdSide / 2) * kGrid));
    cards.RenumberIds();
}

// Drops the pile on the spot; the seconds it took.
double DropPile(TableViewportClass& view)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kDropped; ++i)
        view.AddItem(TableCard(100000 + i, 0.015f, 0.015f));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration drops the pile on the nearly full table and on the crowd alone; the time shown is
// for the pair.
void BM_DropPileOnNearlyFullTable(benchmark::State& state)
{
    BenchTable table;
    TableViewportClass& view = table.view;
    ItemRecordClass& cards = view.GetCards();
    double full = 0.0;
    double floor = 0.0;
    int fullCount = 0;
    MeasureBesideFloor(
        state, [&](bool figure) { LayTable(cards, figure); },
        [&](bool figure) {
            const double seconds = DropPile(view);
            fullCount = figure ? cards.GetNumEntries() : fullCount;
            return seconds;
        },
        full, floor);
    const double iterations = static_cast<double>(state.iterations());
    const double ratio = floor > 0.0 ? full / floor : 0.0;
    state.counters["table_cards"] = fullCount;
    state.counters["full_us_per_card"] = full / iterations / kDropped * 1e6;
    state.counters["floor_us_per_card"] = floor / iterations / kDropped * 1e6;
    state.counters["ratio"] = ratio;
    ReportBesideFloor("dropping 50 cards on a table of 1000 (mean)", full / iterations * 1000.0,
                      "the same drop on the crowd alone", floor / iterations * 1000.0, "ms", kGoal);
}
BENCHMARK(BM_DropPileOnNearlyFullTable)->Unit(benchmark::kMillisecond)->MinTime(BenchSize(2.0, 0.001));

constexpr int kCrowd = ItemRecordClass::kMaxItems;
constexpr int kSpawns = 20;
constexpr double kSpawnGoal = 1.5;

// count cards in front of the local player on a lattice a little closer than a spawn's reach, in
// rows about twice as wide as deep, as the band that searches them widens.
void LayCrowdInFront(TableViewportClass& view, int count)
{
    ItemRecordClass& cards = view.GetCards();
    cards.Clear();
    const float across = view.GetCardWidthUnits() * view.GetAspect();
    const float along = view.GetCardHeightUnits();
    const int rows = std::max(1, static_cast<int>(std::lround(std::sqrt(count * across / (2.0f * along)))));
    const int columns = (count + rows - 1) / rows;
    for (int i = 0; i < count; ++i)
        cards.Add(TableCard(i + 1, -0.07f + static_cast<float>(i % columns - columns / 2) * across,
                            -(along + kGrid) - static_cast<float>(i / columns) * along));
    cards.RenumberIds();
}

// The seconds kSpawns spawn searches take on the table as it lies.
double SearchSpawns(const TableViewportClass& view)
{
    float x = 0.0f;
    float y = 0.0f;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSpawns; ++i) {
        view.FindSpawnPosition(x, y);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration spawns through the full crowd and through the quarter crowd; the time shown is
// for the pair.
void BM_SpawnThroughACrowdInFront(benchmark::State& state)
{
    BenchTable table;
    TableViewportClass& view = table.view;
    const int crowd = BenchSize(kCrowd, 40);
    double full = 0.0;
    double quarter = 0.0;
    MeasureBesideFloor(
        state, [&](bool figure) { LayCrowdInFront(view, figure ? crowd : crowd / 4); },
        [&](bool) { return SearchSpawns(view); }, full, quarter);
    const double iterations = static_cast<double>(state.iterations());
    const double perSpawn = full / iterations / kSpawns * 1000.0;
    const double floor = 4.0 * quarter / iterations / kSpawns * 1000.0;
    state.counters["table_cards"] = crowd;
    state.counters["full_ms_per_spawn"] = perSpawn;
    state.counters["quarter_ms_per_spawn"] = floor / 4.0;
    ReportBesideFloor("spawning through a crowd of " + std::to_string(crowd) + " cards (mean per spawn)", perSpawn,
                      "4 times a spawn through a crowd of " + std::to_string(crowd / 4), floor, "ms", kSpawnGoal);
}
BENCHMARK(BM_SpawnThroughACrowdInFront)->Unit(benchmark::kMillisecond)->MinTime(BenchSize(2.0, 0.001));

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
