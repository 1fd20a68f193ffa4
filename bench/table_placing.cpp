// Putting cards on a nearly full table: a pile of cards dropped on one spot, as a table transfer
// of many cards brings them, each card searching the rings around the spot for a free place. The
// table holds a crowd of cards around the spot and, far from it, enough others to bring it to
// its 1000 cards. The floor is the same drop onto a table that holds the crowd alone: the same
// searches meeting the same cards. The goal: the far cards cost next to nothing, so the drop takes
// at most 1.5 times its floor. Needs no display.
#include "app/ProgramHooks.h"
#include "core/State.h"
#include "core/StateWidgets.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "support/TwoPlayers.h"
#include "table/TableView.h"

#include <benchmark/benchmark.h>

#include "BenchRun.h"

#include <chrono>

namespace {

constexpr float kGrid = 0.03f;
constexpr int kCrowdSide = 15;  // the crowd: 15 x 15 cards on the grid around the spot
constexpr int kDropped = 50;
constexpr int kTableLimit = ItemRecordClass::kMaxItems;
constexpr int kFarCards = kTableLimit - kCrowdSide * kCrowdSide - kDropped;
constexpr double kGoal = 1.5;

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

// Each iteration drops the pile on the nearly full table and on the crowd alone, so both meet the
// same load on the machine; the time shown is for the pair.
void BM_DropPileOnNearlyFullTable(benchmark::State& state)
{
    InstallProgramHooks();
    gState = new StateClass();
    AddAnnAndBob(gState->GetGame());
    TableViewportClass view;
    view.Setup(nullptr, 0, 0, 800, 600);
    gState->GetWidgets().tableView = &view;
    ItemRecordClass& cards = view.GetCards();
    double full = 0.0;
    double floor = 0.0;
    int fullCount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LayTable(cards, true);
        state.ResumeTiming();
        full += DropPile(view);
        fullCount = cards.GetNumEntries();
        state.PauseTiming();
        LayTable(cards, false);
        state.ResumeTiming();
        floor += DropPile(view);
    }
    const double iterations = static_cast<double>(state.iterations());
    const double ratio = floor > 0.0 ? full / floor : 0.0;
    state.counters["table_cards"] = fullCount;
    state.counters["full_us_per_card"] = full / iterations / kDropped * 1e6;
    state.counters["floor_us_per_card"] = floor / iterations / kDropped * 1e6;
    state.counters["ratio"] = ratio;
    ReportBesideFloor("dropping 50 cards on a table of 1000 (mean)", full / iterations * 1000.0,
                      "the same drop on the crowd alone", floor / iterations * 1000.0, "ms", kGoal);
    cards.Clear();
    gState->GetWidgets().tableView = nullptr;
    delete gState;
    gState = nullptr;
}
BENCHMARK(BM_DropPileOnNearlyFullTable)->Unit(benchmark::kMillisecond)->MinTime(BenchSize(2.0, 0.001));

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
