// Where the cards lie across the game and the views: forgetting a card everywhere, and whether a
// view holds one.
#include "table/CardViews.h"

#include "core/State.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "table/RevealedView.h"
#include "table/TableView.h"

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
