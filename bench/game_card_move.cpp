// Moving one card in a full 10-seat game: forgetting it by its game id everywhere (the table's
// 500 cards, 10 players x 30 zones x 100 cards, the shared zones) and putting it into another
// zone; reports the time per card moved. Also the cost of a new card id in that game. Each beside
// its floor in the same iterations: the same game held plainly as a list of card ids per zone and
// one for the table, where a move searches every list for the id, erases it and inserts it, and a
// new id is one more than the largest id of every list. Goal: each at most 3 times its floor.
#include "app/ProgramHooks.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "support/OwnedCard.h"
#include "table/CardViews.h"

#include <benchmark/benchmark.h>

#include "BenchRun.h"
#include "BenchStats.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kPlayers = 10;
constexpr int kZones = 30;
constexpr int kCardsPerZone = 100;
constexpr int kTableCards = 500;
constexpr double kGoalRatio = 3.0;
// Moves or ids per timed batch, so that each sample is long enough for the clock.
constexpr int kBatch = 100;

// The floor's game: card ids per zone (player-major) and the table's last.
struct PlainGame
{
    std::vector<std::vector<int>> lists;

    explicit PlainGame(const std::vector<int>& zoneIds)
    {
        lists.resize(kPlayers * kZones + 1);
        for (int id : zoneIds)
            lists[static_cast<size_t>((id / 100000 - 1) * kZones + id % 100000 / kCardsPerZone)].push_back(id);
        for (int i = 0; i < kTableCards; ++i)
            lists.back().push_back(2000000 + i);
    }
    void Move(int id, int owner, int zone)
    {
        for (std::vector<int>& list : lists) {
            auto found = std::find(list.begin(), list.end(), id);
            if (found != list.end()) {
                list.erase(found);
                break;
            }
        }
        std::vector<int>& target = lists[static_cast<size_t>((owner - 1) * kZones + zone)];
        target.insert(target.begin(), id);
    }
    int NewId() const
    {
        int largest = 0;
        for (const std::vector<int>& list : lists)
            for (int id : list)
                largest = std::max(largest, id);
        return largest + 1;
    }
};

ItemClass MakeCard(int gameId, int owner)
{
    return MakeOwnedCard(gameId, -1, owner);
}

// The full game; returns the game ids of the zones' cards.
std::vector<int> DealFullGame()
{
    InstallProgramHooks();
    gState = new StateClass();
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetNumGameZones(kZones);
    plugin.SetNumSharedZones(4);
    GameClass& game = gState->GetGame();
    std::vector<int> ids;
    for (int player = 1; player <= kPlayers; ++player) {
        PlayerClass entry;
        entry.SetId(player);
        entry.SetName("P" + std::to_string(player));
        game.GetPlayerList().AddOrUpdatePlayer(entry);
        game.GetAllDecks().AddCompleteDeck(player);
        for (int zone = 0; zone < kZones; ++zone)
            for (int i = 0; i < kCardsPerZone; ++i) {
                const int id = player * 100000 + zone * kCardsPerZone + i;
                game.GetAllDecks().AddCard(player, zone, AllDecksRecordClass::kBottom, MakeCard(id, player));
                ids.push_back(id);
            }
    }
    game.SetPlayerListOwnId(1);
    game.GetSharedDecks().CreateFromPlugin();
    for (int i = 0; i < kTableCards; ++i)
        GetTableCards().Add(MakeCard(2000000 + i, 1 + i % kPlayers));
    return ids;
}

void BM_MoveOneCardBetweenZones(benchmark::State& state)
{
    const std::vector<int> ids = DealFullGame();
    PlainGame plain(ids);
    AllDecksRecordClass& decks = gState->GetGame().GetAllDecks();
    size_t next = 0;
    int target = 0;
    // Both take the same cards to the same zones.
    auto moves = [&ids](size_t from, int zone, auto move) {
        for (int i = 0; i < kBatch; ++i) {
            // Spread over every player's zones so no one zone stays in the cache.
            from = (from + 7919) % ids.size();
            zone = (zone + 1) % kZones;
            move(ids[from], ids[from] / 100000, zone);
        }
    };
    std::vector<double> program, floor;
    for (auto _ : state) {
        program.push_back(TimeMs([&] {
            moves(next, target, [&decks](int id, int owner, int zone) {
                RemoveCardFromAllViews(id);
                decks.AddCardToZone(owner, zone, AllDecksRecordClass::kTop, 0, MakeCard(id, owner));
            });
        }));
        floor.push_back(TimeMs([&] { moves(next, target, [&plain](int id, int owner, int zone) { plain.Move(id, owner, zone); }); }));
        next = (next + 7919 * kBatch) % ids.size();
        target = (target + kBatch) % kZones;
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    // Wall-clock microseconds per card moved, the figure the target is set in.
    state.counters["us_per_card"] = Median(program) * 1000.0 / kBatch;
    ReportBesideFloor("moving 100 cards between zones (median)", Median(program),
                      "the same moves in plain lists of card ids", Median(floor), "ms", kGoalRatio);
    GetTableCards().Clear();
    delete gState;
    gState = nullptr;
}
BENCHMARK(BM_MoveOneCardBetweenZones)->Unit(benchmark::kMillisecond);

// A new card id in the same game: every card's id is checked so none is handed out twice.
void BM_NewCardIdInFullGame(benchmark::State& state)
{
    const PlainGame plain(DealFullGame());
    GameClass& game = gState->GetGame();
    std::vector<double> program, floor;
    for (auto _ : state) {
        program.push_back(TimeMs([&game] {
            for (int i = 0; i < kBatch; ++i)
                benchmark::DoNotOptimize(game.MakeNewCardId(1));
        }));
        floor.push_back(TimeMs([&plain] {
            for (int i = 0; i < kBatch; ++i)
                benchmark::DoNotOptimize(plain.NewId());
        }));
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    ReportBesideFloor("100 new card ids (median)", Median(program),
                      "the largest id of plain lists of card ids, plus one", Median(floor), "ms", kGoalRatio);
    GetTableCards().Clear();
    delete gState;
    gState = nullptr;
}
BENCHMARK(BM_NewCardIdInFullGame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
