// What the game's message handlers ask of table play: the table's marks, the draw line and the
// statistics widgets (putting cards on the table is table/PutOnTable.cpp's).
#include "game/PlayServices.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameServices.h"
#include "table/TableHooks.h"
#include "table/TableView.h"
#include "ui/EventSounds.h"
#include "ui/Redraw.h"

#include <string>

void LogPlayerDrawsCards(int playerId, int count)
{
    if (gState == nullptr || count <= 0)
        return;
    const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    if (players.FindIndexById(playerId) < 0)
        return;
    WriteGameLogString(std::string(players.GetNameById(playerId)) + " draws " + std::to_string(count) + " cards.");
    PlayEventSoundIfOn(kDrawSound);
}

void AddTablePeekRecord(int gameId, int playerId, int time)
{
    if (TableViewportClass* table = GetTableView())
        table->AddMark(gameId, playerId, time);
}

void UpdateTableHoverState()
{
    if (TableViewportClass* table = GetTableView())
        table->UpdateHoverState();
}

void AddTableLine(float x1, float y1, float x2, float y2, int playerId)
{
    if (TableViewportClass* table = GetTableView())
        table->AddTableMark(x1, y1, x2, y2, playerId);
    gTableHooks.RefreshEraseMarksButton();
}

void ClearTableLinesKeepingDrawn()
{
    // The line being drawn is not among the marks until it is let go, so it stays.
    if (TableViewportClass* table = GetTableView())
        table->ClearTableMarks();
    gTableHooks.RefreshEraseMarksButton();
    SetNeedsRedraw();
}

// Least form: the rotate-all action with its lines arrives with the table-wide card actions; the
// cards turn.
void RotateAllYourCards(int playerId, int rotation)
{
    if (rotation < 0 || rotation > 3)
        return;
    ItemRecordClass& cards = GetTableCards();
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        ItemClass& card = cards.At(i);
        if (card.GetControllerId() == playerId && !card.GetIsImmuneToTurnAll())
            card.SetRotation(rotation);
    }
}
