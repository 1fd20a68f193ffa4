// Putting cards on a nearly full table: a pile of cards dropped on one spot, as a table transfer
// of many cards brings them, each card searching the rings around the spot for a free place. The
// table holds a crowd of cards around the spot and, far from it, enough others to bring it to
// its 1000 cards. The floor is the same drop onto a table that holds the crowd alone: the same
// searches meeting the same cards. The goal: the far cards cost next to nothing, so the drop takes
// at most 1.5 times its floor.
// Spawning a card in front of the player on a table crowded there: the band in front of the player
// widens until it finds a free spot, through a crowd of 1000 cards. The floor is the same search's
// useful work done plainly: the very spots the search looks at, in its order, listed beforehand,
// each tested against the cards kept in a plain grid of cells (the cards of the spot's cell and
// its neighbours compared) until the first free one; it must find the same spot.
// The goal: at most 3 times the floor (the search must also find its spots and keep its index).
// Needs no display.
#include "app/ProgramHooks.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "game/TablePlacing.h"
#include "support/TwoPlayers.h"
#include "table/CardDrawing.h"
#include "table/TableView.h"

#include <benchmark/benchmark.h>

#include "BenchRun.h"
#include "BenchStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <vector>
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
constexpr double kSpawnGoal = 3.0;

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

struct Spot
{
    float x;
    float y;
};

// The cards' places in a plain grid of cells a little larger than the reach over the cards'
// bounding box, and a spot test on them: is a card less than reachX across and reachY along from
// the spot (fabs(card - spot) < reach, as the program compares)? Such a card lies in the spot's
// cell or a neighbouring one.
class PlacesGrid
{
public:
    PlacesGrid(const ItemRecordClass& cards, float reachX, float reachY)
        : mReachX(reachX), mReachY(reachY), mCellX(reachX * 1.02f), mCellY(reachY * 1.02f)
    {
        for (int i = 0; i < cards.GetNumEntries(); ++i) {
            mLowX = std::min(mLowX, cards.At(i).GetX());
            mLowY = std::min(mLowY, cards.At(i).GetY());
            mHighX = std::max(mHighX, cards.At(i).GetX());
            mHighY = std::max(mHighY, cards.At(i).GetY());
        }
        mColumns = cards.GetNumEntries() > 0 ? static_cast<int>((mHighX - mLowX) / mCellX) + 1 : 0;
        mRows = cards.GetNumEntries() > 0 ? static_cast<int>((mHighY - mLowY) / mCellY) + 1 : 0;
        mCells.resize(static_cast<size_t>(mColumns) * static_cast<size_t>(mRows));
        for (int i = 0; i < cards.GetNumEntries(); ++i) {
            const Spot place{cards.At(i).GetX(), cards.At(i).GetY()};
            mCells[Cell(Column(place.x), Row(place.y))].push_back(place);
        }
    }
    bool IsTaken(const Spot& spot) const
    {
        const int column = Column(spot.x);
        const int row = Row(spot.y);
        for (int c = std::max(column - 1, 0); c <= std::min(column + 1, mColumns - 1); ++c)
            for (int r = std::max(row - 1, 0); r <= std::min(row + 1, mRows - 1); ++r)
                for (const Spot& place : mCells[Cell(c, r)])
                    if (std::fabs(place.x - spot.x) < mReachX && std::fabs(place.y - spot.y) < mReachY)
                        return true;
        return false;
    }

private:
    // Cell numbers, clamped a step beyond the box so that a far spot finds no cell around it.
    int Column(float x) const { return static_cast<int>(std::clamp(std::floor((x - mLowX) / mCellX), -2.0f, mColumns + 1.0f)); }
    int Row(float y) const { return static_cast<int>(std::clamp(std::floor((y - mLowY) / mCellY), -2.0f, mRows + 1.0f)); }
    size_t Cell(int column, int row) const { return static_cast<size_t>(row) * static_cast<size_t>(mColumns) + column; }

    float mReachX, mReachY, mCellX, mCellY;
    float mLowX = 1e30f, mLowY = 1e30f, mHighX = -1e30f, mHighY = -1e30f;
    int mColumns = 0;
    int mRows = 0;
    std::vector<std::vector<Spot>> mCells;
};

// The spots the spawn search looks at, in its order, up to the first free one: band after
// widening band, the front row from a snapped left edge and the rows behind from the edge itself,
// a spot seen in an earlier band never again.
std::vector<Spot> SpawnSearchSpots(const TableViewportClass& view, const PlacesGrid& places)
{
    const float g = TableGridSize();
    const float wv = view.GetCardWidthUnits() * view.GetAspect();
    const float hc = view.GetCardHeightUnits();
    const float s = GetIsSittingOnSameSide() || !view.IsTableTurned() ? -1.0f : 1.0f;
    const float front = view.SnapToGrid(s * (hc + g));
    std::vector<Spot> spots;
    std::unordered_set<uint64_t> seen;
    auto look = [&](float x, float y) {
        uint32_t bits[2];
        std::memcpy(&bits[0], &x, 4);
        std::memcpy(&bits[1], &y, 4);
        if (!seen.insert(uint64_t(bits[0]) << 32 | bits[1]).second)
            return false;
        spots.push_back({x, y});
        return !places.IsTaken(spots.back());
    };
    auto columns = [&](float first, float right) {
        std::vector<float> out{first};
        for (float x = view.SnapToGrid(first + g); x <= right; x = view.SnapToGrid(x + g))
            out.push_back(x);
        return out;
    };
    float d = 0.25f;
    float e = 0.5f;
    for (;;) {
        for (const float x : columns(view.SnapToGrid(g - d), d - wv))
            if (look(x, front))
                return spots;
        const std::vector<float> band = columns(g - d, d - wv);
        for (float row = view.SnapToGrid(front + s * g); std::fabs(row) <= e; row = view.SnapToGrid(row + s * g))
            for (const float x : band)
                if (look(x, row))
                    return spots;
        d += g;
        e += g;
    }
}

// Tests spots in order until a free one; the index of that one.
size_t FirstFreeSpot(const PlacesGrid& places, const std::vector<Spot>& spots)
{
    for (size_t i = 0; i < spots.size(); ++i)
        if (!places.IsTaken(spots[i]))
            return i;
    return spots.size();
}

// Each iteration times kSpawns spawn searches through the crowd and kSpawns passes of the floor.
void BM_SpawnThroughACrowdInFront(benchmark::State& state)
{
    BenchTable table;
    TableViewportClass& view = table.view;
    const int crowd = BenchSize(kCrowd, 40);
    LayCrowdInFront(view, crowd);
    const PlacesGrid places(view.GetCards(), view.GetCardWidthUnits() * view.GetAspect() + TableGridSize(),
                              view.GetCardHeightUnits() + TableGridSize());
    const std::vector<Spot> spots = SpawnSearchSpots(view, places);
    float x = 0.0f;
    float y = 0.0f;
    view.FindSpawnPosition(x, y);
    if (spots.empty() || spots.back().x != x || spots.back().y != y) {
        state.SkipWithError("the floor's search does not end at the program's spot");
        return;
    }
    std::vector<double> program, floor;
    for (auto _ : state) {
        program.push_back(TimeMs([&] {
            for (int i = 0; i < kSpawns; ++i) {
                view.FindSpawnPosition(x, y);
                benchmark::DoNotOptimize(x);
                benchmark::DoNotOptimize(y);
            }
        }) / kSpawns);
        floor.push_back(TimeMs([&] {
            for (int i = 0; i < kSpawns; ++i)
                benchmark::DoNotOptimize(FirstFreeSpot(places, spots));
        }) / kSpawns);
    }
    state.counters["table_cards"] = crowd;
    state.counters["spots_looked_at"] = static_cast<double>(spots.size());
    std::printf("a spawn through a crowd of %d cards looks at %zu spots: %.3g ms (%s), floor %.3g ms (%s)\n", crowd,
                spots.size(), Median(program), SpreadText(program).c_str(), Median(floor), SpreadText(floor).c_str());
    ReportBesideFloor("spawning through a crowd of " + std::to_string(crowd) + " cards (median per spawn)",
                      Median(program), "the same spots tested plainly against the cards in a grid of cells", Median(floor),
                      "ms", kSpawnGoal);
}
BENCHMARK(BM_SpawnThroughACrowdInFront)->Unit(benchmark::kMillisecond)->MinTime(BenchSize(2.0, 0.001));

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
