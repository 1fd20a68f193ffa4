// Drawing cards from the local player's deck.
#include "table/DrawCards.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardPuts.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/PlayerRights.h"
#include "plugin/PluginFunctions.h"
#include "table/CardDrawing.h"
#include "table/CardLogLines.h"
#include "table/CardViews.h"
#include "table/PutOnTable.h"
#include "table/TableDispatch.h"
#include "table/TableView.h"
#include "ui/draw/Redraw.h"
#include "ui/sound/EventSounds.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kHand = 0;
constexpr int kDeck = 1;

// A copy of card i (0: the top) of the local player's deck, made ready to travel.
ItemClass DeckCard(int i = 0)
{
    ItemClass card;
    Game().GetAllDecks().GetCardAt(Game().GetYourIdOnNetwork(), kDeck, i, card);
    card.SetKind(ItemClass::kKindCard);
    PrepareCardForTable(card);
    return card;
}

// The local player's move of count cards from the top of his deck to the top of his hand.
ZonePut DrawPut(int count)
{
    const int you = Game().GetYourIdOnNetwork();
    ZonePut put;
    put.moverId = you;
    put.sourceOwner = you;
    put.sourceZone = kDeck;
    put.destOwner = you;
    put.destZone = kHand;
    put.destPosition = 0;
    put.count = count;
    put.actingSeat = true;
    return put;
}

int DeckCount()
{
    return Game().GetAllDecks().GetZoneCardCount(Game().GetYourIdOnNetwork(), kDeck);
}

}  // namespace

void DrawOneCardFunction()
{
    DrawCardFunction();
}

void DrawCardFunction()
{
    if (!YouMayChangeGame())
        return;
    GameClass& game = Game();
    if (game.GetYourPlayerIndex() < 0) {
        WriteGameLog("You have no deck loaded, so you can't draw a card.");
        return;
    }
    if (DeckCount() <= 0) {
        WriteGameLog("Your deck is empty, so you can't draw a card.");
        return;
    }
    // One card goes as a plain move, so every seat writes its line; the drawer hears it drawn.
    ZonePut put = DrawPut(1);
    put.sourcePositions = {0};
    put.drawSound = true;
    ItemRecordClass moved;
    moved.Add(DeckCard());
    if (PutCardsInZoneAndSend(game, put, moved) != nullptr)
        return;
    gState->GetSelectedItems().Clear();
    ClearSelectionInViews();
    DeselectZoneViewCards();
    SetNeedsRedraw();
}

int DrawCards(int count)
{
    if (!YouMayChangeGame())
        return 0;
    GameClass& game = Game();
    if (game.GetYourPlayerIndex() < 0 || DeckCount() <= 0 || count <= 0) {
        WriteGameLog("Your deck is empty, so you can't draw a card.");
        return 0;
    }
    const int you = game.GetYourIdOnNetwork();
    const int n = std::min(count, DeckCount());
    // Card i of the deck as it stood before the draw; each goes on top of the hand in turn.
    ZonePut put = DrawPut(n);
    put.isDraw = true;
    ItemRecordClass drawn;
    for (int i = 0; i < n; ++i) {
        put.sourcePositions.push_back(i);
        drawn.Add(DeckCard(i));
    }
    if (PutCardsInZoneAndSend(game, put, drawn) != nullptr)
        return 0;
    gState->SetLastDrawnCardOwnerId(you);
    gState->SetLastDrawnCardId(drawn.At(n - 1).GetCardIndex());
    DeselectZoneViewCards();
    SetNeedsRedraw();
    return drawn.GetNumEntries();
}

void DrawCardToTableFunction()
{
    if (!YouMayChangeGame() || Game().GetYourPlayerIndex() < 0 || DeckCount() <= 0)
        return;
    GameClass& game = Game();
    const int you = game.GetYourIdOnNetwork();
    ItemClass card = DeckCard();
    card.SetIsOnTable(true);
    const TableViewportClass* table = GetTableView();
    card.SetX(table != nullptr ? table->SnapToGrid(0.0f) : 0.0f);
    card.SetY(table != nullptr ? table->SnapToGrid(0.0f) : 0.0f);
    TablePut put;
    put.moverId = you;
    put.sourceOwner = you;
    put.sourceZone = kDeck;
    put.sourcePositions = {0};
    put.count = 1;
    put.actingSeat = true;
    put.quiet = true;
    put.sendsNoSource = true;
    ItemRecordClass moved;
    moved.Add(card);
    // The table may move it to a free spot: the others get the place it took.
    PutCardsOnTableAndSend(game, put, moved);
    SetNeedsRedraw();
}

void LogPlayerDrawsCards(int playerId, int count)
{
    if (count <= 0)
        return;
    const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    if (players.FindIndexById(playerId) < 0)
        return;
    WriteGameLogString(std::string(players.GetNameById(playerId)) + " draws " + std::to_string(count) + " cards.");
    PlayEventSoundIfOn(kDrawSound);
}
