// The rows and filters of the spreadsheet: keeping rows, filtering them into the shown-row table,
// sorting that table and keeping the selection through a re-sort.
#include "ui/lists/SpreadSheet.h"

#include "core/TextHelpers.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// ---- SpreadSheetEntryClass ----

SpreadSheetEntryClass::SpreadSheetEntryClass(const SpreadSheetEntryClass& other) : RecordClass(other)
{
    // RecordClass(other) has already copied the base part, which CopyFrom does not touch. The cell
    // change count goes up even though the new row belongs to no list yet.
    CopyFrom(other);
}

SpreadSheetEntryClass& SpreadSheetEntryClass::operator=(const SpreadSheetEntryClass& other)
{
    if (this != &other) {
        RecordClass::operator=(other);
        CopyFrom(other);
    }
    return *this;
}

SpreadSheetEntryClass::~SpreadSheetEntryClass() = default;

// The value, the id and the add count stay; just the cells go. The change count rises even when
// there were no cells.
void SpreadSheetEntryClass::Clear()
{
    ++sCellChanges;
    mCells.clear();
}

void SpreadSheetEntryClass::Print()
{
    printf("%d{\t", mValue);
    for (size_t i = 0; i < mCells.size(); ++i)
        printf("%d. [%s]\t", static_cast<int>(i), mCells[i].c_str());
    printf("\n");
}

int SpreadSheetEntryClass::GetNumEntries() const
{
    return static_cast<int>(mCells.size());
}

int SpreadSheetEntryClass::AddCell(const char* text)
{
    return AddCellString(text != nullptr ? text : "");
}

// A maximum of -1 means no limit. With a maximum of 3 and 3 cells already present the call returns
// -1 and changes nothing, not even the change count; with 2 cells it returns 2.
int SpreadSheetEntryClass::AddCellString(const std::string& text)
{
    if (GetMaxNumEntries() != -1 && GetNumEntries() >= GetMaxNumEntries())
        return -1;
    ++sCellChanges;
    mCells.push_back(text);
    IncrementAddCount();
    return static_cast<int>(mCells.size()) - 1;
}

// Replaces the cells without testing this row's maximum and leaves the RecordClass part alone,
// which is why operator= assigns that part itself.
void SpreadSheetEntryClass::CopyFrom(const SpreadSheetEntryClass& row)
{
    // Without this test, copying a row onto itself would clear the very cells it is about to read.
    if (&row == this)
        return;
    ++sCellChanges;
    mCells.clear();
    mValue = row.mValue;
    mId = row.mId;
    mCells = row.mCells;
}

// Never adds a cell: an index equal to the number of cells is refused as well. A pointer taken
// from GetCell for this cell must not be used after the change.
bool SpreadSheetEntryClass::SetCell(int i, const char* text)
{
    if (i < 0 || static_cast<size_t>(i) >= mCells.size())
        return false;
    ++sCellChanges;
    mCells[i] = text != nullptr ? text : "";
    return true;
}

// ---- FilterClass ----

void FilterClass::Set(int column, int filterOperator, const char* text)
{
    mColumn = column;
    mOperator = filterOperator;
    SetText(text);
}

// ---- Rows of the spreadsheet ----

int SpreadSheetClass::InsertRow(int position, const SpreadSheetEntryClass& row)
{
    const int last = InsertRecordEntryAt(*this, mRows, position, row);
    if (last < 0)
        return -1;
    // Rows from the insert position on have new indexes, so the shown-row table is marked for a
    // rebuild. The sort copies, which are looked up by row index, are dropped too.
    mShownRowsOutdated = true;
    mSortCopiesValid = false;
    return last;
}

void SpreadSheetClass::RefreshShownRows()
{
    // Cleared before the two calls below, because both start with UpdateShownRows and must not
    // find the table still marked as outdated.
    mShownRowsOutdated = false;
    ResetShownRows();
    ApplyFilters();
}

void SpreadSheetClass::RemoveRow(int i)
{
    // Any rebuild still pending from InsertRow is settled while the row list is as the table
    // expects it.
    UpdateShownRows();
    if (RemoveRecordEntryAt(mRows, i))
        mSortCopiesValid = false;
}

void SpreadSheetClass::RemoveRowAndClamp(int i)
{
    RemoveRow(i);
    ClampPageAndSelection();
}

// Hands out the stored row itself, not a copy, so changes through the pointer change the list.
// Null when there is no such row.
SpreadSheetEntryClass* SpreadSheetClass::GetRow(int row)
{
    // The caller may change the row, and with it what the filters see.
    UpdateShownRows();
    return HasStoredRow(row) ? &mRows[row] : nullptr;
}

bool SpreadSheetClass::SetCellText(int row, int column, const char* text)
{
    if (!HasStoredRow(row))
        return false;
    // A pending filter pass runs against the old text first. The new text does not refilter or
    // re-sort by itself; Resort does both.
    UpdateShownRows();
    return mRows[row].SetCell(column, text);
}

int SpreadSheetClass::GetCellLength(int row, int column) const
{
    return static_cast<int>(strlen(GetCellText(row, column)));
}

// The buffer needs room for kMaxCellLength + 1 bytes, that is 3000. A text of 5000 characters is
// cut to 2999 and the terminator goes into buffer[2999].
void SpreadSheetClass::CopyCellText(int row, int column, char* buffer)
{
    const char* text = GetCellDisplayText(row, column);
    const size_t length = std::min(strlen(text), static_cast<size_t>(SpreadSheetEntryClass::kMaxCellLength));
    memcpy(buffer, text, length);
    buffer[length] = '\0';
}

// Returns -1 for a missing row, which Resort also takes to mean that there is no value to follow.
int SpreadSheetClass::GetRowValue(int row)
{
    return HasStoredRow(row) ? mRows[row].GetValue() : -1;
}

int SpreadSheetClass::GetRowId(int row) const
{
    return HasStoredRow(row) ? mRows[row].GetId() : 0;
}

// Compares whole texts and minds the case. A null or empty text counts all rows rather than the
// rows whose cell is empty.
int SpreadSheetClass::CountRowsWithCellText(int column, const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return GetNumEntries();
    int count = 0;
    for (const SpreadSheetEntryClass& row : mRows)
        count += strcmp(row.GetCell(column), text) == 0 ? 1 : 0;
    return count;
}

// Refills the table as row i at place i, so a capacity of 4 gives 0, 1, 2, 3. A negative n gives
// an empty table. The number of shown rows is not changed here.
void SpreadSheetClass::SetRowCapacity(int n)
{
    UpdateShownRows();
    SetMaxNumEntries(n);
    mShownRows.assign(static_cast<size_t>(std::max(n, 0)), 0);
    for (size_t i = 0; i < mShownRows.size(); ++i)
        mShownRows[i] = static_cast<int>(i);
}

// Puts the rows back in stored order but leaves mNumShownRows alone; RefreshShownRows lets
// ApplyFilters count them afterwards.
void SpreadSheetClass::ResetShownRows()
{
    UpdateShownRows();
    mShownRows.resize(mRows.size());
    for (size_t i = 0; i < mShownRows.size(); ++i)
        mShownRows[i] = static_cast<int>(i);
}

void SpreadSheetClass::AppendShownRow(int row)
{
    if (static_cast<size_t>(mNumShownRows) >= mShownRows.size())
        mShownRows.resize(static_cast<size_t>(mNumShownRows) + 1);
    mShownRows[static_cast<size_t>(mNumShownRows++)] = row;
}

void SpreadSheetClass::DropSelectionPastShownRows()
{
    const int line = GetSelectedIndex();
    if (line != -1 && mFirstVisibleRow + line >= mNumShownRows)
        SetSelectedIndex(-1);
}

int SpreadSheetClass::GetShownRow(int i) const
{
    // The bound below is the size of the table, not mNumShownRows. Places past the shown rows can
    // hold leftovers of an earlier pass, so callers that care must compare with mNumShownRows
    // themselves.
    UpdateShownRows();
    if (i < 0 || static_cast<size_t>(i) >= mShownRows.size())
        return -1;
    return mShownRows[i];
}

// ---- Filtering and sorting ----

namespace {

// True when cell holds lowered (a filter's text in lower case) in any case. Every keystroke in a
// filter field searches every row, so the text is lowered once per pass rather than measured and
// lowered again for each row, and a cell is compared only where its first letter matches.
bool ContainsLowered(std::string_view cell, const std::string& lowered)
{
    const size_t length = lowered.size();
    if (length == 0 || length > cell.size())
        return false;
    // For the cell "Cab" and the text "ab", 'C' matches neither form of 'a' and is skipped; at
    // place 1 the 'a' matches, then 'b', so k reaches 2 and the answer is true.
    const char first = lowered[0];
    const char firstUpper = ToUpperCase(first);
    for (size_t i = 0; i + length <= cell.size(); ++i) {
        if (cell[i] != first && cell[i] != firstUpper)
            continue;
        size_t k = 1;
        while (k < length && ToLowerCase(cell[i + k]) == lowered[k])
            ++k;
        if (k == length)
            return true;
    }
    return false;
}

// True when filter (on, with a text, lowered its text in lower case) rejects the row's cell.
bool FilterRejects(const FilterClass& filter, const std::string& lowered, const SpreadSheetEntryClass& row)
{
    const char* text = filter.GetText();
    // A column the row does not have reads as "", so CONTAINS rejects such a row and DOESN'T
    // CONTAIN keeps it.
    const char* cell = row.GetCell(filter.GetColumn());
    switch (filter.GetOperator()) {
    case kFilterContains:
        return !ContainsLowered(row.GetCellView(filter.GetColumn()), lowered);
    case kFilterDoesntContain:
        return ContainsLowered(row.GetCellView(filter.GetColumn()), lowered);
    case kFilterBeginsWith:
        return !StartsWithNoCase(cell, text);
    case kFilterIs:
        return !IsEqualNoCase(cell, text);
    case kFilterIsNot:
        return IsEqualNoCase(cell, text);
    default:
        // The numeric operators belong to the lists that derive from this one.
        return false;
    }
}

}  // namespace

// Rewrites the front of the table with the passing rows in stored order, which undoes any earlier
// sort; Resort therefore sorts after it. The result tells whether the number of shown rows
// changed, not whether other rows took their places.
bool SpreadSheetClass::ApplyFilters()
{
    UpdateShownRows();
    const int before = mNumShownRows;
    mNumShownRows = 0;
    // The table can be shorter than the row list (a capacity set below it), so it bounds the pass.
    if (mShownRows.size() < mRows.size())
        mShownRows.resize(mRows.size());
    // An empty text in filter 0 turns filtering off as a whole, whatever the later filters hold.
    const bool filtering = mFilters[0].GetTextString().size() != 0;
    // Keeps f inside mFilters and lowered, even if the stored number of filters is out of range.
    const int numFilters = std::clamp(mNumFilters, 0, kMaxFilters);
    std::string lowered[kMaxFilters];
    for (int f = 0; filtering && f < numFilters; ++f)
        for (char c : mFilters[f].GetTextString())
            lowered[f] += ToLowerCase(c);
    for (size_t i = 0; i < mRows.size(); ++i) {
        bool shown = true;
        if (filtering) {
            for (int f = 0; f < numFilters && shown; ++f) {
                const FilterClass& filter = mFilters[f];
                if (filter.GetIsOn() && filter.GetTextString().size() != 0)
                    shown = !FilterRejects(filter, lowered[f], mRows[i]);
            }
        }
        if (shown)
            mShownRows[mNumShownRows++] = static_cast<int>(i);
    }
    return mNumShownRows != before;
}

const char* SpreadSheetClass::ReadCellText(int row, int column) const
{
    // A negative row becomes a huge unsigned number here, so this one test covers both ends.
    if (static_cast<size_t>(row) >= mRows.size())
        return "";
    // mSortTableRows is above 0 just while SortShownRows runs, so reads outside a sort are not
    // counted and build no copies.
    if (static_cast<size_t>(row) < mSortTableRows && static_cast<size_t>(column) < kMaxColumns) {
        SortColumn& sortColumn = mSortColumns[column];
        // A column is copied once it has been read as often as there are rows: with 1000 rows the
        // 1000th read makes the copy. A column the callback seldom reads never costs a full pass.
        if (sortColumn.offsets == nullptr && ++sortColumn.reads >= mSortTableRows)
            CopySortColumn(column);
    }
    return mRows[static_cast<size_t>(row)].GetCell(column);
}

// Packs the column's texts with their terminators into one block and notes where each starts.
// Cells "ab" and "c" get offsets 0 and 3 in a block of 5 bytes.
void SpreadSheetClass::CopySortColumn(int column) const
{
    SortColumn& sortColumn = mSortColumns[column];
    // Rows start out as kNoSortCell, so those not reached before the break below stay marked as
    // having no copy.
    sortColumn.offsetTable.assign(mRows.size(), kNoSortCell);
    sortColumn.textBlock.clear();
    for (size_t row = 0; row < mRows.size(); ++row) {
        const std::string_view text = mRows[row].GetCellView(column);
        // Offsets are 32 bits to keep the table small; rows past that read their own cells.
        if (sortColumn.textBlock.size() + text.size() + 1 >= kNoSortCell)
            break;
        sortColumn.offsetTable[row] = static_cast<uint32_t>(sortColumn.textBlock.size());
        sortColumn.textBlock.insert(sortColumn.textBlock.end(), text.data(), text.data() + text.size() + 1);
    }
    // Taken after the loop, because the inserts may move the block. Setting offsets also marks the
    // column as copied and ends the counting in ReadCellText.
    sortColumn.text = sortColumn.textBlock.data();
    sortColumn.offsets = sortColumn.offsetTable.data();
}

void SpreadSheetClass::CheckSortCopies()
{
    const uint64_t changeCount = SpreadSheetEntryClass::GetCellChangeCount();
    // Both tests are needed: the flag covers rows that were inserted or removed, the count covers
    // changed texts. The count is shared by the rows of all lists, so a change elsewhere drops
    // these copies too.
    if (mSortCopiesValid && mSortCopiesChangeCount == changeCount)
        return;
    for (SortColumn& sortColumn : mSortColumns) {
        sortColumn.offsets = nullptr;
        sortColumn.text = nullptr;
        sortColumn.reads = 0;
    }
    mSortCopiesValid = true;
    mSortCopiesChangeCount = changeCount;
}

void SpreadSheetClass::SortShownRows()
{
    UpdateShownRows();
    if (mSortFunction == nullptr)
        return;
    // Just the shown part is sorted; whatever lies behind it in the table stays in place.
    const size_t count = std::min(static_cast<size_t>(std::max(mNumShownRows, 0)), mShownRows.size());
    if (count <= 1)
        return;
    // The callback reads cells through GetCellText many times per row, from the column copies
    // once a column is read often. Nothing changes the cells while the sort runs.
    CheckSortCopies();
    // Turns on the read counting in ReadCellText for the length of the sort. It must follow
    // CheckSortCopies, which drops stale copies first.
    mSortTableRows = mRows.size();
    // The callback gets pointers to two row indexes, and a negative result puts the first one in
    // front. It must give 0 for equal rows; the stable sort then keeps their previous order.
    const SpreadSheetSortFunction compare = mSortFunction;
    std::stable_sort(mShownRows.begin(), mShownRows.begin() + static_cast<std::ptrdiff_t>(count),
                     [compare](const int& a, const int& b) { return compare(&a, &b) < 0; });
    mSortTableRows = 0;
}

// Returns the first place whose row has the value, so duplicates resolve to the topmost. The
// search also runs over places past mNumShownRows, which is why Resort checks the result against
// that number.
int SpreadSheetClass::FindShownIndexByValue(int value) const
{
    UpdateShownRows();
    const size_t count = std::min(mRows.size(), mShownRows.size());
    for (size_t i = 0; i < count; ++i) {
        const int row = mShownRows[i];
        if (IsValidIndex(row) && mRows[row].GetValue() == value)
            return static_cast<int>(i);
    }
    return -1;
}

void SpreadSheetClass::SelectRowByValue(int value)
{
    // With the value at place 12 and first visible row 10 the line is 2. A value not found gives
    // -1 - 10 = -11, which the checks below turn into no selection.
    const int line = FindShownIndexByValue(value) - mFirstVisibleRow;
    SetSelectedIndex(line);
    const int index = mFirstVisibleRow + line;
    if (!IsValidIndex(line) || !IsFirstVisibleRowValid() || !IsValidIndex(index) || GetShownRow(index) < 0)
        SetSelectedIndex(-1);
}

void SpreadSheetClass::Resort()
{
    // -1 stands for no row to follow. If it remains, the selected line is left as it is for
    // ClampPageAndSelection.
    int value = -1;
    const int line = GetSelectedIndex();
    if (IsValidIndex(line)) {
        const int row = GetShownRow(mFirstVisibleRow + line);
        if (IsValidIndex(row))
            value = GetRowValue(row);
    }
    // The selected row's value had to be read before this, since filtering and sorting change
    // which row stands on the line.
    const bool changed = ApplyFilters();
    SortShownRows();
    if (line != -1) {
        // The selection follows its row; a row the filters now hide takes the selection with it,
        // rather than leaving it on whatever row moved into its line.
        const int shownIndex = value != -1 ? FindShownIndexByValue(value) : -1;
        if (IsValidIndex(shownIndex) && shownIndex < mNumShownRows)
            SetSelectedIndex(shownIndex - mFirstVisibleRow);
        else if (value != -1)
            SetSelectedIndex(-1);
    }
    ClampPageAndSelection();
    // Called last, when order, page and selection are settled.
    if (mSortedFunction != nullptr)
        mSortedFunction();
    if (changed)
        SetNeedsRedraw();
}
