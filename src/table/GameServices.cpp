// What the game model asks of the table. The table's cards, the zone viewers and the revealed
// views arrive with the table views; until then the table's card list stands here and cards are
// forgotten in the places that exist.
#include "game/GameServices.h"

#include "core/State.h"
#include "core/StateWidgets.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "table/SharedDeck.h"
#include "table/TableView.h"

void PrepareCardForTable(ItemClass& card)
{
    card.SetElevation(0.005f);
}

float GetTableViewAspect()
{
    const TableViewportClass* table = gState != nullptr ? gState->GetWidgets().tableView : nullptr;
    if (table == nullptr || table->GetWidth() <= 0)
        return 1.0f;
    return static_cast<float>(table->GetHeight()) / static_cast<float>(table->GetWidth());
}

// Least form: arrives with the table views.
bool IsTableTilted()
{
    return false;
}

ItemRecordClass& GetTableCards()
{
    static ItemRecordClass cards;
    return cards;
}

void RemoveCardFromAllViews(int gameId)
{
    GetTableCards().RemoveByGameId(gameId);
    if (gState == nullptr)
        return;
    GameClass& game = gState->GetGame();
    game.GetAllDecks().RemoveCardFromAllZones(gameId);
    game.GetSharedDecks().RemoveCardFromAllZones(gameId);
}

bool IsCardGameIdInViews(int gameId)
{
    return GetTableCards().FindByGameId(gameId) >= 0;
}
