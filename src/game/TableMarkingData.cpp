// The table's lines and peek records as the game keeps them.
#include "game/TableMarkingData.h"

#include "game/Game.h"
#include "game/GameChange.h"
#include "game/GameMessages.h"
#include "game/TableMessages.h"

#include <cstddef>
#include <cstring>

// Stores drawn lines and peek records in fixed arrays, and pairs each change to the lines with a
// notice. Lines go into a ring that overwrites in place, while peeks stay in the order they were
// added and shift down when full. The functions ending in AndSend apply the change here before
// sending it.
void TableMarkingData::AddLine(const TableLine& line)
{
    mLines[mLineRingIndex] = line;
    if (mNumLines < kMaxLines)
        ++mNumLines;
    // After slot 199 the index wraps to 0, where the oldest line lies once the ring is full.
    mLineRingIndex = (mLineRingIndex + 1) % kMaxLines;
}

void TableMarkingData::ClearLines()
{
    mNumLines = 0;
    // The index must return to 0 with the count. Left at 50, the next line would go to slot 50
    // while GetLine(0) returned an old one.
    mLineRingIndex = 0;
}

void TableMarkingData::AddPeek(int itemId, int playerId, int time)
{
    if (mNumPeeks >= kMaxPeeks) {
        // The oldest record gives way; it would expire first anyway.
        const size_t moved = sizeof(int) * static_cast<size_t>(kMaxPeeks - 1);
        // The three arrays shift together, since one index describes one record. Records 1 to 999
        // move to 0 to 998, and memmove is needed because the ranges overlap.
        std::memmove(mPeekItemIds, mPeekItemIds + 1, moved);
        std::memmove(mPeekPlayerIds, mPeekPlayerIds + 1, moved);
        std::memmove(mPeekTimes, mPeekTimes + 1, moved);
        mNumPeeks = kMaxPeeks - 1;
    }
    mPeekItemIds[mNumPeeks] = itemId;
    mPeekPlayerIds[mNumPeeks] = playerId;
    mPeekTimes[mNumPeeks] = time;
    ++mNumPeeks;
}

void TableMarkingData::SetPeekItemId(int i, int itemId)
{
    if (IsValidPeek(i))
        mPeekItemIds[i] = itemId;
}

void AddTableLine(GameClass& game, const TableLine& line)
{
    game.GetTableMarkings().AddLine(line);
    Announce(TableLinesChanged{});
}

void ClearTableLines(GameClass& game)
{
    game.GetTableMarkings().ClearLines();
    Announce(TableLinesChanged{});
}

void AddTableLineAndSend(GameClass& game, const TableLine& line)
{
    AddTableLine(game, line);
    SendMark(game, line.x1, line.y1, line.x2, line.y2);
}

void ClearTableLinesAndSend(GameClass& game)
{
    ClearTableLines(game);
    game.SendGameMessageText(GENERICGAMECLEARARROWS, "");
}

void ClearTableMarkings(GameClass& game)
{
    TableMarkingData& markings = game.GetTableMarkings();
    // Setting the count to 0 is enough, since the getters reject an index at or beyond it.
    markings.SetNumPeeks(0);
    markings.ClearLines();
    Announce(TableMarkingsCleared{});
}
