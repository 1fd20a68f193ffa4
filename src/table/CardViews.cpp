// Where the cards lie across the game and the views: forgetting a card everywhere, and whether a
// zone view holds one.
#include "table/CardViews.h"

#include "core/State.h"
#include "game/Game.h"
#include "table/RevealedView.h"
#include "table/TableView.h"

void RemoveCardFromAllViews(int gameId)
{
    if (gState->GetGame().RemoveCardEverywhere(gameId)) {
        if (TableViewportClass* table = GetTableView())
            table->UpdateHoverState();
    }
    for (ZoneViewportClass* view : GetAllZoneViews())
        view->RemoveCardByGameId(gameId);
}

bool IsCardGameIdInZoneViews(int gameId)
{
    for (const ZoneViewportClass* view : GetAllZoneViews())
        if (view->FindCardByGameId(gameId) >= 0)
            return true;
    return false;
}
