// Returning the game model to its start, the first step of loading a saved game.
#include "core/State.h"
#include "game/Game.h"
#include "game/GameServices.h"
#include "game/ItemRecord.h"
#include "game/RevealWindows.h"
#include "plugin/Plugin.h"
#include "table/SharedDeck.h"
#include "table/TablePlay.h"
#include "table/TableView.h"

// Rebuilds the shared zones from the plug-in, empties decks, seats and table, then puts stats,
// turn and phase back to their starting values. The player list is kept, since its entries drive
// both the stat reset and the new decks. Display refreshes come last, once the model is complete.
// A plug-in must be loaded whenever there is a state.
void ResetGameToStart()
{
    if (gState == nullptr)
        return;
    GameClass& game = gState->GetGame();
    const PluginClass& plugin = *gState->GetPlugin();
    game.GetSharedDecks().CreateFromPlugin();
    game.GetAllDecks().Clear();
    game.ClearSeats();
    GetTableCards().Clear();
    if (TableViewportClass* table = GetTableView())
        table->SetNumMarks(0);
    // -1 matches no player, as listed owners have ids from 0 up.
    gState->SetLastDrawnCardOwnerId(-1);
    gState->SetLastDrawnCardId(-1);
    for (int i = 0; i < plugin.GetNumGlobalStats(); ++i)
        game.SetGlobalStat(i, plugin.GetGlobalStatInitialValue(i));
    PlayerRecordClass& players = game.GetPlayerList();
    for (int i = 0; i < players.GetNumEntries(); ++i)
        ResetPlayerStats(players.GetEntry(i)->GetId());
    game.SetTurn(0);
    game.SetPhase(0);
    // Spectators get no deck; the owner lookup keeps an id from getting a second one.
    for (int i = 0; i < players.GetNumEntries(); ++i) {
        const PlayerClass& player = *players.GetEntry(i);
        if (!player.GetIsSpectator() && game.GetAllDecks().FindDeckByOwner(player.GetId()) < 0)
            game.GetAllDecks().AddCompleteDeck(player.GetId());
    }
    RefreshZoneVisibilityButtons();
    RefreshSeats();
    HideAllRevealWindows();
    RefreshTurnAndPhaseLabels();
    RefreshZoneViewers();
    if (TableViewportClass* table = GetTableView())
        table->UpdateHoverState();
}
