// Fuzz target: random bytes loaded as the saved game of a game with two seated players, cards in
// their zones, a shared zone, the table and an open reveal slot. A refused file leaves the game
// as it was; a loaded one saves and loads again to the same document.
#include "FuzzCheck.h"
#include "app/ProgramHooks.h"
#include "core/CardChanges.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "game/NewGame.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "support/OwnedCard.h"
#include "support/TwoPlayers.h"
#include "table/CardMoves.h"
#include "table/SavedGame.h"
#include "table/TablePlay.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void Ignore(const char*) {}
void IgnoreLine(const char*, int, int, int) {}
void IgnoreRedraw() {}

ItemClass Card(int cardIndex, int owner)
{
    return MakeOwnedCard(MakeNewCardId(1), cardIndex, owner);
}

void SetUpOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Check(std::freopen("/dev/null", "w", stdout) != nullptr);
    EnterScratchFolder("fuzz_saved_game");
    std::filesystem::create_directories("plugins/Fuzzgame/saved");
    SetLogTargets({&IgnoreLine, &Ignore, &Ignore, &IgnoreRedraw});
    InstallProgramHooks();
    gState = new StateClass();
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetName("Fuzzgame");
    plugin.SetNumColumns(3);
    plugin.SetColumnName(0, "Name");
    plugin.SetColumnName(1, "Set");
    plugin.SetColumnName(2, "Image");
    for (const char* row : {"Ash\tA\ta", "Birch\tA\tb", "Cedar\tA\tc", "Dogwood\tA\td"})
        plugin.ReadCardDataRow(0, row);
    plugin.SortCards();
    plugin.SetNumGameZones(3);
    plugin.SetNumSharedZones(2);
    plugin.SetSharedZoneName(0, "Market");
    plugin.SetSharedZoneName(1, "Pool");
    plugin.SetNumGlobalStats(2);
    plugin.SetGlobalStatName(0, "Round");
    plugin.SetNumPlayerStats(2);
    plugin.SetPlayerStatName(0, "Life");
    // Counters of colour 3 are in use.
    plugin.SetNumCardFunctions(1);
    plugin.BindCardFunctionKind(0, kChangeAddCounterRed);
    GameClass& game = gState->GetGame();
    AddAnnAndBob(game);
}

// The same game before every input: both seated, cards in zones, shared zone and table, and Bob
// revealing two cards of Ann's zone 2 from the bottom to Ann.
void DealGame()
{
    GameClass& game = gState->GetGame();
    game.SetNumSeats(2);
    ResetGameToStart();
    game.SitPlayerInSeat(1, 0);
    game.SitPlayerInSeat(2, 1);
    game.SetTurn(3);
    game.SetGlobalStat(0, 7);
    for (int i = 0; i < 3; ++i)
        game.GetAllDecks().AddCard(1, i % 3, AllDecksRecordClass::kBottom, Card(i, 1));
    game.GetSharedDecks().ZoneAt(1).AddChildAtBottom(Card(2, kSharedOwner));
    ItemClass onTable = Card(3, 2);
    onTable.SetNote("a note");
    onTable.SetRotation(1);
    GetTableCards().Add(onTable);
    ItemRecordClass shown;
    shown.Add(Card(0, 1));
    shown.Add(Card(1, 2));
    const int viewers[] = {1};
    FillRevealSlot(game, {.slot = 1,
                          .revealerId = 2,
                          .owner = 1,
                          .zone = 2,
                          .fromTop = false,
                          .numViewers = 1,
                          .viewers = viewers,
                          .cards = &shown,
                          .worded = false});
}

void WriteSave(const std::string& text)
{
    std::ofstream file(GetPluginFilePath(kSavedGamePath), std::ios::binary | std::ios::trunc);
    file << text;
    Check(file.good());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetUpOnce();
    DealGame();
    const std::string before = ComposeSavedGame();
    const std::string dumped = DumpGameState();
    WriteSave(std::string(reinterpret_cast<const char*>(data), size));
    GameClass& game = gState->GetGame();
    if (!LoadSavedGame(kSavedGamePath)) {
        Check(ComposeSavedGame() == before);
        Check(DumpGameState() == dumped);
        return 0;
    }
    // A loaded game stays within its limits, keeps its players seated once each and saves to a
    // document that loads back to itself.
    Check(game.GetNumSeats() >= 2 && game.GetNumSeats() <= GameClass::kMaxSeats);
    for (int id : {1, 2}) {
        const int seat = game.GetSeatOfPlayer(id);
        Check(seat >= 0 && seat < game.GetNumSeats());
    }
    Check(game.GetSharedDecks().GetNumEntries() == 2);
    const std::string saved = ComposeSavedGame();
    WriteSave(saved);
    Check(LoadSavedGame(kSavedGamePath));
    Check(ComposeSavedGame() == saved);
    return 0;
}
