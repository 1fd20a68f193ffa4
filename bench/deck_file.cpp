// A 1,000-card deck: reading its tagged file and filling a player's zones with it, and writing the
// file back; each reports the time per whole deck (the aim is under 10 ms for each).
#include "BenchFolder.h"

#include "app/ProgramHooks.h"
#include "core/State.h"
#include "deck/Deck.h"
#include "game/Game.h"
#include "plugin/Plugin.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kDatabaseCards = 3000;
constexpr int kDeckCards = 1000;
constexpr int kDeckZones = 4;

std::string gFolder;
std::string gDeckPath;

// A plug-in of kDatabaseCards cards over two sets, four deck zones loading into four game zones
// (two shuffled), a game of two players, and a deck file of kDeckCards cards spread over the zones.
bool MakeInput()
{
    gFolder = MakeBenchFolder();
    if (gFolder.empty())
        return false;
    InstallProgramHooks();
    gState = new StateClass();
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetName("Bench");
    plugin.SetNumColumns(4);
    for (int column = 0; column < 4; ++column)
        plugin.SetColumnName(column, column == 0 ? "Name" : column == 1 ? "Set" : column == 2 ? "Image" : "Text");
    for (int i = 0; i < kDatabaseCards; ++i) {
        const std::string row = "Card & Name " + std::to_string(i) + "\t" + (i % 2 != 0 ? "Odd" : "Even") + "\timage_" +
                                std::to_string(i) + "\tSome rules text that a card carries.";
        plugin.ReadCardDataRow(0, row.c_str());
    }
    plugin.SortCards();
    plugin.SetNumGameZones(kDeckZones + 1);
    plugin.SetNumDeckZones(kDeckZones);
    for (int zone = 0; zone < kDeckZones; ++zone) {
        plugin.SetDeckZoneName(zone, ("Zone " + std::to_string(zone)).c_str());
        plugin.SetDeckZoneLoadTarget(zone, zone + 1, false);
        plugin.SetDeckZoneShuffledOnLoad(zone, zone % 2 == 0);
    }
    GameClass& game = gState->GetGame();
    for (int id : {1, 2}) {
        PlayerClass player;
        player.SetId(id);
        player.SetName("P" + std::to_string(id));
        game.GetPlayerList().AddOrUpdatePlayer(player);
    }
    game.SetPlayerListOwnId(1);

    DeckClass deck;
    deck.MatchSuperZonesToPlugin();
    for (int i = 0; i < kDeckCards; ++i) {
        const int card = i * 7 % kDatabaseCards;
        DeckCardClass entry;
        entry.SetNameAndSet(plugin.GetCardField(card, 0), plugin.GetCardField(card, 1), "");
        deck.SuperZoneAt(i % kDeckZones).AddCard(entry);
    }
    gDeckPath = gFolder + "/bench.dek";
    return !deck.WriteDeckFile(gDeckPath.c_str());
}

void BM_ReadDeckAndFillZones(benchmark::State& run)
{
    for (auto _ : run) {
        DeckClass& deck = gState->GetDeck();
        if (deck.ReadDeckFile(gDeckPath.c_str()))
            run.SkipWithError("the deck file was not read");
        deck.LoadToPlayer(1);
    }
    if (gState->GetDeck().GetTotalCards() != kDeckCards)
        run.SkipWithError("the deck lost cards");
}
BENCHMARK(BM_ReadDeckAndFillZones)->Unit(benchmark::kMillisecond);

void BM_WriteDeckFile(benchmark::State& run)
{
    const std::string path = gFolder + "/written.dek";
    gState->GetDeck().ReadDeckFile(gDeckPath.c_str());
    for (auto _ : run)
        if (gState->GetDeck().WriteDeckFile(path.c_str()))
            run.SkipWithError("the deck file was not written");
}
BENCHMARK(BM_WriteDeckFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOnInput(argc, argv, MakeInput, gFolder, "deck file");
}
