// The table view's lines, peek records and hover state as the game changes them: a line or peek
// that another seat sent, the lines cleared, every marking gone with a new table.
#include "table/TableMarkings.h"

#include "table/TableHooks.h"
#include "table/TableView.h"
#include "ui/Redraw.h"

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

void ClearTableMarkings()
{
    TableViewportClass* table = GetTableView();
    if (table == nullptr)
        return;
    table->SetNumMarks(0);
    table->ClearTableMarks();
    table->UpdateHoverState();
}
