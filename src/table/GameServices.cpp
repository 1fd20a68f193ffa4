// What the game model asks of the table and the zone views.
#include "game/GameServices.h"

#include "core/State.h"
#include "core/StateWidgets.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "game/RevealSlots.h"
#include "table/CardDrawing.h"
#include "table/RevealedView.h"
#include "table/SharedDeck.h"
#include "table/TableView.h"

void PrepareCardForTable(ItemClass& card)
{
    PrepareForTable(card);
}

float GetTableViewAspect()
{
    const TableViewportClass* table = GetTableView();
    return table != nullptr ? table->GetAspect() : 1.0f;
}

// Least form: arrives with the table views.
bool IsTableTilted()
{
    const TableViewportClass* table = GetTableView();
    return table != nullptr && table->GetIsTilted();
}

ItemRecordClass& GetTableCards()
{
    // The game holds the table; before there is a state the list is an empty stand-in.
    static ItemRecordClass none;
    return gState != nullptr ? gState->GetGame().GetTableCards() : none;
}

void RemoveCardFromAllViews(int gameId)
{
    if (GetTableCards().RemoveByGameId(gameId)) {
        if (TableViewportClass* table = GetTableView())
            table->UpdateHoverState();
    }
    if (gState == nullptr)
        return;
    GameClass& game = gState->GetGame();
    game.GetAllDecks().RemoveCardFromAllZones(gameId);
    for (ZoneViewportClass* view : GetAllZoneViews())
        view->RemoveCardByGameId(gameId);
    game.GetSharedDecks().RemoveCardFromAllZones(gameId);
    for (int i = 0; i < kNumRevealSlots; ++i)
        game.GetRevealZone(i)->RemoveChildByGameId(gameId);
}

bool IsCardGameIdInViews(int gameId)
{
    if (GetTableCards().FindByGameId(gameId) >= 0)
        return true;
    for (const ZoneViewportClass* view : GetAllZoneViews())
        if (view->FindCardByGameId(gameId) >= 0)
            return true;
    return false;
}
