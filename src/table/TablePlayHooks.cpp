// The table's functions in the game's hook table.
#include "table/TablePlayHooks.h"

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
#include "table/TurnAndPhase.h"

void InstallTablePlayHooks()
{
    gGameHooks.RefreshRevealedView = RefreshRevealedView;

    gGameHooks.GetTableViewAspect = GetTableViewAspect;
    gGameHooks.IsTableTilted = IsTableTilted;
    gGameHooks.PrepareCardForTable = PrepareCardForTable;
    gGameHooks.IsCardGameIdInZoneViews = IsCardGameIdInZoneViews;
    gGameHooks.AddZoneViewGameIds = AddZoneViewGameIds;

    gGameHooks.AddTableLine = AddTableLine;
    gGameHooks.ClearTableLinesKeepingDrawn = ClearTableLinesKeepingDrawn;
    gGameHooks.AddTablePeekRecord = AddTablePeekRecord;
    gGameHooks.ClearTableMarkings = ClearTableMarkings;
    gGameHooks.UpdateTableHoverState = UpdateTableHoverState;

    gGameHooks.CardsMoved = FollowMovedCards;

    gGameHooks.TableCardChanged = LogTableCardChange;

    gGameHooks.LoadStartPosition = LoadStartPosition;

    gGameHooks.StatChanged = FollowStatChange;
}
