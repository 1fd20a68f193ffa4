// The table's markings as game data: the lines the players drew on it, and the records of which
// table cards another player recently changed or peeked at. The game writes them as it applies a
// change; the table view draws them.
#pragma once

class GameClass;

// One line drawn on the table by ownerId, from (x1, y1) to (x2, y2) in table units.
struct TableLine
{
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    int ownerId = 0;
};

class TableMarkingData
{
public:
    // Lines kept; once the ring is full the oldest is overwritten.
    static constexpr int kMaxLines = 200;
    // Peek records kept; once full the oldest makes room.
    static constexpr int kMaxPeeks = 1000;

    // Stores a line (a received one, or the local player's).
    void AddLine(const TableLine& line);
    int GetNumLines() const { return mNumLines; }
    // Where the next line goes in the ring.
    int GetLineRingIndex() const { return mLineRingIndex; }
    // Line i; null for an invalid index.
    const TableLine* GetLine(int i) const { return i >= 0 && i < mNumLines ? &mLines[i] : nullptr; }
    // Every line goes.
    void ClearLines();

    // Number of used peek records.
    int GetNumPeeks() const { return mNumPeeks; }
    // Keeps the first count records (clamped to 0..kMaxPeeks).
    void SetNumPeeks(int count) { mNumPeeks = count < 0 ? 0 : (count > kMaxPeeks ? kMaxPeeks : count); }
    // Appends a record of item by player at calendar second time.
    void AddPeek(int itemId, int playerId, int time);
    // Record i's item id (-1 cleared), player id and calendar second; -1 for an invalid index.
    int GetPeekItemId(int i) const { return IsValidPeek(i) ? mPeekItemIds[i] : -1; }
    int GetPeekPlayerId(int i) const { return IsValidPeek(i) ? mPeekPlayerIds[i] : -1; }
    int GetPeekTime(int i) const { return IsValidPeek(i) ? mPeekTimes[i] : -1; }
    // Sets record i's item id (-1 clears it); nothing for an invalid index.
    void SetPeekItemId(int i, int itemId);

private:
    bool IsValidPeek(int i) const { return i >= 0 && i < mNumPeeks; }

    int mLineRingIndex = 0;
    int mNumLines = 0;
    TableLine mLines[kMaxLines] = {};
    int mNumPeeks = 0;
    int mPeekItemIds[kMaxPeeks] = {};
    int mPeekPlayerIds[kMaxPeeks] = {};
    int mPeekTimes[kMaxPeeks] = {};
};

// The model operations on game's markings that the seat acting and every seat receiving the change
// run alike, each followed by one notice (TableLinesChanged, or TableMarkingsCleared).

// A line drawn on the table (the local player's let go, or a received one) is stored.
void AddTableLine(GameClass& game, const TableLine& line);
// Every line goes; the one the local player is drawing right now is no line yet, so it stays.
void ClearTableLines(GameClass& game);
// The local player's line or clearing of the lines, as AddTableLine and ClearTableLines make it,
// then sent to the other seats, which make it with those alone.
void AddTableLineAndSend(GameClass& game, const TableLine& line);
void ClearTableLinesAndSend(GameClass& game);
// A new table: every line and peek record goes, and the hover state follows.
void ClearTableMarkings(GameClass& game);
