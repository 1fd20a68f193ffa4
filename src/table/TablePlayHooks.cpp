// The table's functions in the game's hook table: the one follower of what the game changed, and
// what the game still asks of the table.
#include "table/TablePlayHooks.h"

#include "game/GameChange.h"
#include "game/GameHooks.h"
#include "table/CardDrawing.h"
#include "table/CardLogLines.h"
#include "table/CardViews.h"
#include "table/MovedCards.h"
#include "table/RevealedView.h"
#include "table/SavedGame.h"
#include "table/Statistics.h"
#include "table/TableMarkings.h"
#include "table/TableView.h"

void FollowGameChange(const GameChange& change)
{
    switch (change.kind) {
    case GameChangeKind::kCardsMoved:
        FollowMovedCards(*change.moved);
        break;
    case GameChangeKind::kTableCardChanged:
        LogTableCardChange(change.seat, *change.card, change.code, change.oldValue);
        break;
    case GameChangeKind::kTableCardsSettled:
        UpdateTableHoverState();
        break;
    case GameChangeKind::kStatChanged:
        FollowStatChange(change.seat, change.global, change.playerId, change.stat, change.oldValue, change.newValue);
        break;
    case GameChangeKind::kRevealSlotChanged:
        RefreshRevealedView(change.slot);
        break;
    case GameChangeKind::kTableLinesChanged:
        FollowTableLinesChange();
        break;
    }
}

void InstallTablePlayHooks()
{
    gGameHooks.GameChanged = FollowGameChange;

    // What the game asks of the views: a card's size on the table, and the cards the zone viewers
    // hold, which the table's widgets know.
    gGameHooks.IsCardGameIdInZoneViews = IsCardGameIdInZoneViews;
    gGameHooks.AddZoneViewGameIds = AddZoneViewGameIds;

    // The saved-game reader lives in the table: a new game's start position is one.
    gGameHooks.LoadStartPosition = LoadStartPosition;
}
