// The autosave of a full 10-seat game (10 players x 30 zones x 100 cards, 500 table cards) and
// loading it back; the targets are 20 ms for the autosave and 200 ms for the load.
#include "BenchFolder.h"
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

#include <string>
#include <unistd.h>

namespace {

constexpr int kPlayers = 10;
constexpr int kZones = 30;
constexpr int kCardsPerZone = 100;
constexpr int kTableCards = 500;
constexpr int kCardKinds = 200;

std::string gFolder;

ItemClass MakeCard(int cardIndex, int owner)
{
    return MakeOwnedCard(MakeNewCardId(1), cardIndex, owner);
}

bool DealFullGame()
{
    gFolder = MakeBenchFolder();
    if (gFolder.empty() || chdir(gFolder.c_str()) != 0)
        return false;
    InstallProgramHooks();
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
    game.SetNumSeats(kPlayers);
    for (int player = 1; player <= kPlayers; ++player) {
        PlayerClass entry;
        entry.SetId(player);
        entry.SetName("Player " + std::to_string(player));
        entry.SetStat(0, player);
        game.GetPlayerList().AddOrUpdatePlayer(entry);
        game.SitPlayerInSeat(player, player - 1);
    }
    game.SetPlayerListOwnId(1);
    game.GetSharedDecks().CreateFromPlugin();
    for (int player = 1; player <= kPlayers; ++player) {
        game.GetAllDecks().AddCompleteDeck(player);
        for (int zone = 0; zone < kZones; ++zone)
            for (int i = 0; i < kCardsPerZone; ++i)
                game.GetAllDecks().AddCard(player, zone, AllDecksRecordClass::kBottom,
                                           MakeCard((zone * kCardsPerZone + i) % kCardKinds, player));
    }
    for (int i = 0; i < kTableCards; ++i) {
        ItemClass card = MakeCard(i % kCardKinds, 1 + i % kPlayers);
        card.SetX(0.01f * i);
        card.SetY(-0.02f * i);
        card.SetRotation(i % 4);
        card.SetNote(i % 10 == 0 ? "a note <with> marks & more" : "");
        card.SetId(i);
        GetTableCards().Add(card);
    }
    return AutoSaveGame();
}

void BM_AutoSave(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(AutoSaveGame());
    state.counters["bytes"] = static_cast<double>(ComposeSavedGame().size());
}
BENCHMARK(BM_AutoSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ComposeOnly(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ComposeSavedGame());
}
BENCHMARK(BM_ComposeOnly)->Unit(benchmark::kMillisecond);

void BM_LoadAutoSave(benchmark::State& state)
{
    bool loaded = true;
    for (auto _ : state)
        loaded = LoadSavedGame(kAutoSave1Path) && loaded;
    if (!loaded || GetTableCards().GetNumEntries() != kTableCards)
        state.SkipWithError("the autosave did not load whole");
}
BENCHMARK(BM_LoadAutoSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOnInput(argc, argv, DealFullGame, gFolder, "10-seat game's autosave");
}
