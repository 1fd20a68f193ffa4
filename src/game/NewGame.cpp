// A new game and the table reset.
#include "game/NewGame.h"

#include "core/State.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/ItemRecord.h"
#include "game/PlayerRights.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "ui/draw/Redraw.h"

#include <string>

// Puts the game model back to its start, or empties parts of it, and tells the views through
// Announce. NewGame builds on ResetGameToStart, then seats the players and sends the result;
// ClearTable empties the local table and broadcasts that when connected. Those two first ask
// YouMayChangeGame, while the other functions leave that decision to their callers.
void ResetGameToStart()
{
    GameClass& game = gState->GetGame();
    const PluginClass* plugin = gState->GetPlugin();
    game.GetSharedDecks().CreateFromPlugin();
    game.GetAllDecks().Clear();
    game.ClearSeats();
    ClearTableContents();
    gState->SetLastDrawnCardOwnerId(-1);
    gState->SetLastDrawnCardId(-1);
    // A plug-in must be loaded by now, since its pointer is used directly.
    for (int i = 0; i < plugin->GetNumGlobalStats(); ++i)
        game.SetGlobalStat(i, plugin->GetGlobalStatInitialValue(i));
    PlayerRecordClass& players = game.GetPlayerList();
    for (int p = 0; p < players.GetNumEntries(); ++p) {
        players.GetEntry(p)->SetDeckName("");
        for (int i = 0; i < plugin->GetNumPlayerStats(); ++i)
            players.GetEntry(p)->SetStat(i, plugin->GetPlayerStatInitialValue(i));
    }
    game.SetTurn(0);
    game.SetPhase(0);
    // Statistics were reset for every listed player, but only those who take part get a deck.
    for (int p = 0; p < players.GetNumEntries(); ++p) {
        const PlayerClass* player = players.GetEntry(p);
        if (!TakesPart(*player))
            continue;
        DeckRecordClass deck;
        if (!deck.CreateZones())
            return;
        // The owner is set first, as SetAllCardsOwner is given no id of its own.
        deck.SetOwnerId(player->GetId());
        deck.SetAllCardsOwner();
        deck.SetAllZonesOwner(player->GetId());
        deck.ApplyAllZonesDefaultVisibility();
        game.GetAllDecks().AddOrReplaceDeck(deck);
    }
    CloseRevealSlots();
    Announce(GameReset{});
}

void NewGame()
{
    GameClass& game = gState->GetGame();
    if (!YouMayChangeGame())
        return;
    ResetGameToStart();
    PlayerRecordClass& players = game.GetPlayerList();
    // The reset emptied the seats, so the first empty one is looked up again for each player and
    // list order decides who sits where.
    for (int p = 0; p < players.GetNumEntries(); ++p) {
        const PlayerClass* player = players.GetEntry(p);
        if (TakesPart(*player))
            game.SitPlayerInSeat(player->GetId(), game.GetFirstEmptySeat());
    }
    // The new-game payload lists who sits in each seat, so seating has to be done before this.
    game.SendNewGame();
    Announce(NewGameStarted{.starterId = game.GetYourIdOnNetwork(), .actingSeat = true});
}

void ClearTable()
{
    GameClass& game = gState->GetGame();
    if (!YouMayChangeGame())
        return;
    ClearTableContents();
    // The table is already empty here; without an own player index, only the redraw and the
    // message are skipped.
    if (game.GetYourPlayerIndex() < 0)
        return;
    SetNeedsRedraw();
    if (game.GetIsConnected()) {
        const int you = game.GetYourIdOnNetwork();
        game.SendGameMessage("", 1, GENERICGAMECLEARTABLE, you, you, true);
    }
}

void ClearTableContents()
{
    GetTableCards().Clear();
    gState->SetTableToolMode(0);
    ClearTableMarkings(gState->GetGame());
}

void ClearAllPlayerZones()
{
    GameClass& game = gState->GetGame();
    const PlayerRecordClass& players = game.GetPlayerList();
    // Goes by the player list, so a deck whose owner is no longer listed keeps its cards, unlike
    // in ClearTableAndEveryZone.
    for (int p = 0; p < players.GetNumEntries(); ++p)
        for (int z = 0; z < gState->GetPlugin()->GetNumGameZones(); ++z)
            game.GetAllDecks().ClearZone(players.GetEntry(p)->GetId(), z);
    Announce(PlayerZonesCleared{});
}

void ClearTableAndEveryZone(GameClass& game)
{
    // Takes only the cards off; marks, lines and the table tool stay, unlike in
    // ClearTableContents.
    game.GetTableCards().Clear();
    game.GetAllDecks().ClearAllZones();
    Announce(PlayerZonesCleared{});
}

void ShareLoadedGame()
{
    GameClass& game = gState->GetGame();
    // Done before the notice and the send, so that both work from the shortened viewer lists.
    game.GetAllDecks().DropDepartedViewers();
    Announce(SavedGameShared{});
    game.SendLoadSavedGame(true);
}
