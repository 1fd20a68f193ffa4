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
    ForgetCardInZoneViews(gameId);
}

void ForgetCardInZoneViews(int gameId)
{
    for (ZoneViewportClass* view : GetAllZoneViews())
        view->RemoveCardByGameId(gameId);
}

void AddZoneViewGameIds(std::unordered_set<int>& ids)
{
    for (const ZoneViewportClass* view : GetAllZoneViews())
        for (int i = 0; i < view->GetZone().GetNumEntries(); ++i)
            ids.insert(view->GetZone().GetChildGameId(i));
}

bool IsCardGameIdInZoneViews(int gameId)
{
    for (const ZoneViewportClass* view : GetAllZoneViews())
        if (view->FindCardByGameId(gameId) >= 0)
            return true;
    return false;
}
