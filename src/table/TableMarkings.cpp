// What the table view does when the game's markings or table cards changed: the hover state, the
// erase button and a redraw.
#include "table/TableMarkings.h"

#include "table/TableHooks.h"
#include "table/TableView.h"
#include "ui/draw/Redraw.h"

void UpdateTableHoverState()
{
    if (TableViewportClass* table = GetTableView())
        table->UpdateHoverState();
}

void FollowTableLinesChange()
{
    gTableHooks.RefreshEraseMarksButton();
    SetNeedsRedraw();
}
