// TableViewportClass: the widget of the shared game table. So far its recent-change marks (the
// cards another player changed, shown for 10 seconds); the cards, drawing and input arrive with
// the table views.
#pragma once

#include "ui/Object.h"

class TableViewportClass : public ObjectClass
{
public:
    static constexpr int kMaxMarks = 1000;

    TableViewportClass();

    // Number of used mark entries.
    int GetNumMarks() const { return mNumMarks; }
    void SetNumMarks(int count) { mNumMarks = count < 0 ? 0 : (count > kMaxMarks ? kMaxMarks : count); }
    // Appends a mark of item by player at calendar second time; nothing when the list is full.
    void AddMark(int itemId, int playerId, int time);
    // Mark i's item id (-1 cleared), player id and calendar second; -1 for an invalid index.
    int GetMarkItemId(int i) const;
    int GetMarkPlayerId(int i) const;
    int GetMarkTime(int i) const;
    // Sets mark i's item id (-1 clears it); nothing for an invalid index.
    void SetMarkItemId(int i, int itemId);

private:
    bool IsValidMark(int i) const { return i >= 0 && i < mNumMarks; }

    int mNumMarks = 0;
    int mMarkItemIds[kMaxMarks] = {};
    int mMarkPlayerIds[kMaxMarks] = {};
    int mMarkTimes[kMaxMarks] = {};
};
