// Moving one card in a full 10-seat game: forgetting it by its game id everywhere (the table's
// 500 cards, 10 players x 30 zones x 100 cards, the shared zones) and putting it into another
// zone; reports the time per card moved. Also the cost of a new card id in that game.
#include "app/ProgramHooks.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "support/OwnedCard.h"
#include "table/CardViews.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kPlayers = 10;
constexpr int kZones = 30;
constexpr int kCardsPerZone = 100;
constexpr int kTableCards = 500;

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
    AllDecksRecordClass& decks = gState->GetGame().GetAllDecks();
    size_t next = 0;
    int target = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Spread over every player's zones so no one zone stays in the cache.
        next = (next + 7919) % ids.size();
        const int id = ids[next];
        const int owner = id / 100000;
        RemoveCardFromAllViews(id);
        target = (target + 1) % kZones;
        decks.AddCardToZone(owner, target, AllDecksRecordClass::kTop, 0, MakeCard(id, owner));
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    state.SetItemsProcessed(state.iterations());
    // Wall-clock microseconds per card moved, the figure the target is set in.
    state.counters["us_per_card"] = elapsed.count() / static_cast<double>(state.iterations());
    GetTableCards().Clear();
    delete gState;
    gState = nullptr;
}
BENCHMARK(BM_MoveOneCardBetweenZones)->Unit(benchmark::kMicrosecond);

// A new card id in the same game: every card's id is checked so none is handed out twice.
void BM_NewCardIdInFullGame(benchmark::State& state)
{
    DealFullGame();
    GameClass& game = gState->GetGame();
    for (auto _ : state)
        benchmark::DoNotOptimize(game.MakeNewCardId(1));
    state.SetItemsProcessed(state.iterations());
    GetTableCards().Clear();
    delete gState;
    gState = nullptr;
}
BENCHMARK(BM_NewCardIdInFullGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
