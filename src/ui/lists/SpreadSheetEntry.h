// SpreadSheetEntryClass, one row of text cells of a spreadsheet, and FilterClass, one filter
// record that decides which rows a spreadsheet shows.
#pragma once

#include "core/Record.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row: a text per column, the owner's value and a second owner number (the id).
class SpreadSheetEntryClass : public RecordClass
{
public:
    // Longest cell text that measuring and copying keep; callers copy into 3000 bytes.
    static constexpr int kMaxCellLength = 2999;

    // No cells, value 0, id 0.
    SpreadSheetEntryClass() = default;
    // Copies value, id and every cell.
    SpreadSheetEntryClass(const SpreadSheetEntryClass& other);
    SpreadSheetEntryClass& operator=(const SpreadSheetEntryClass& other);
    ~SpreadSheetEntryClass() override;

    // Removes every cell.
    void Clear() override;
    // Writes the value, "{\t", each cell as "index. [text]\t", then the end of line.
    void Print() override;
    // The number of cells.
    int GetNumEntries() const override;

    // Appends a cell (null appends ""). The new cell's index, -1 when the maximum is reached.
    int AddCell(const char* text);
    int AddCellString(const std::string& text);
    // Clears the cells, then copies value, id and every cell of row.
    void CopyFrom(const SpreadSheetEntryClass& row);

    // Cell i's text; "" when i is not a cell.
    const char* GetCell(int i) const
    {
        return static_cast<size_t>(i) < mCells.size() ? mCells[static_cast<size_t>(i)].c_str() : "";
    }
    // Cell i's text without its terminator, which follows it; "" when i is not a cell.
    std::string_view GetCellView(int i) const
    {
        if (static_cast<size_t>(i) >= mCells.size())
            return "";
        return mCells[static_cast<size_t>(i)];
    }
    // Replaces cell i's text (null gives ""); false when i is not a cell.
    bool SetCell(int i, const char* text);

    // Grows with every change to the cells of any row, so that a list can tell whether the copies
    // it keeps of its rows' texts still hold, whoever changed a row.
    static uint64_t GetCellChangeCount() { return sCellChanges; }

    void SetValue(int value) { mValue = value; }
    int GetValue() const { return mValue; }
    void SetId(int id) { mId = id; }
    int GetId() const { return mId; }

private:
    // Held side by side, so that sorting thousands of rows reads each row's cells in one go.
    std::vector<std::string> mCells;
    int mValue = 0;
    int mId = 0;
    static inline uint64_t sCellChanges = 0;
};

// Filter operators; the names are those of the filter operator name table.
enum FilterOperator {
    kFilterContains = 0,
    kFilterDoesntContain = 1,
    kFilterBeginsWith = 2,
    kFilterIs = 3,
    kFilterIsNot = 4,
    kFilterIsGreaterThan = 5,
    kFilterIsLessThan = 6,
    kFilterIsGreaterThanOrEqualTo = 7,
    kFilterIsLessThanOrEqualTo = 8,
};

// One filter: an operator applied to one column's cells with a text, switched on or off.
class FilterClass
{
public:
    // Operator CONTAINS, off, column 0, empty text.
    FilterClass() = default;

    // Stores the text (null gives "").
    void SetText(const char* text) { mText = text != nullptr ? text : ""; }
    const char* GetText() const { return mText.c_str(); }
    const std::string& GetTextString() const { return mText; }
    void Enable() { mIsOn = true; }
    void Disable() { mIsOn = false; }
    bool GetIsOn() const { return mIsOn; }
    // Sets column, operator and text (the on flag is left as it is).
    void Set(int column, int filterOperator, const char* text);
    int GetColumn() const { return mColumn; }
    int GetOperator() const { return mOperator; }

private:
    int mOperator = kFilterContains;
    bool mIsOn = false;
    int mColumn = 0;
    std::string mText;
};
