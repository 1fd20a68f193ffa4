// Where the cards lie across the game and the views: forgetting a card everywhere.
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
    ForgetCardInZoneViews(gameId);
}

void ForgetCardInZoneViews(int gameId)
{
    for (ZoneViewportClass* view : GetAllZoneViews())
        view->RemoveCardByGameId(gameId);
}
