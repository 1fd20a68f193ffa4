// TableViewportClass: the widget of the shared game table.
#include "table/TableView.h"

TableViewportClass::TableViewportClass()
{
    SetObjectType(11);
}

void TableViewportClass::AddMark(int itemId, int playerId, int time)
{
    if (mNumMarks >= kMaxMarks)
        return;
    mMarkItemIds[mNumMarks] = itemId;
    mMarkPlayerIds[mNumMarks] = playerId;
    mMarkTimes[mNumMarks] = time;
    ++mNumMarks;
}

int TableViewportClass::GetMarkItemId(int i) const
{
    return IsValidMark(i) ? mMarkItemIds[i] : -1;
}

int TableViewportClass::GetMarkPlayerId(int i) const
{
    return IsValidMark(i) ? mMarkPlayerIds[i] : -1;
}

int TableViewportClass::GetMarkTime(int i) const
{
    return IsValidMark(i) ? mMarkTimes[i] : -1;
}

void TableViewportClass::SetMarkItemId(int i, int itemId)
{
    if (IsValidMark(i))
        mMarkItemIds[i] = itemId;
}
