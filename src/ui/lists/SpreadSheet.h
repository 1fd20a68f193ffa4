// SpreadSheetClass: the multi-column list widget. A header row of sortable, resizable columns over
// rows of text cells, of which those that pass the filters are shown in the sort callback's order.
#pragma once

#include "ui/widgets/Object.h"
#include "ui/lists/SpreadSheetEntry.h"

#include <cstdint>
#include <deque>
#include <vector>

// Compares two row indices (pointers to int) for qsort.
using SpreadSheetSortFunction = int (*)(const void*, const void*);

class SpreadSheetClass;

// A rule that colours the rows of one list (the lobby's lists have theirs): sets color and returns
// true when it applies to row, false when the text colour applies.
using SpreadSheetRowColorFunction = bool (*)(const SpreadSheetClass& sheet, int row, ColorClass& color);

// Whether the mouse wheel is held from every list at the moment (the deck editor's wheel lock).
using SpreadSheetWheelLockFunction = bool (*)();

// The list widget. The rows are held by value in insertion order; the shown-row table lists the
// indices of the rows on view, in display order. The base's selected line counts from the first
// visible row.
class SpreadSheetClass : public ObjectClass
{
public:
    static constexpr int kMaxColumns = 30;
    static constexpr int kMaxFilters = 50;

    // Visible, resize mode 7, font kind 1, no selection, no rows, directions up, rank i for
    // column i, margin 8, minimum column width 22.
    SpreadSheetClass();
    ~SpreadSheetClass() override;

    // ---- Operations of the base ----

    // Removes every row; the shown-row table stays as it is.
    void Clear() override;
    // Writes the rows and the shown-row table to standard output.
    void Print() override;
    // The number of rows.
    int GetNumEntries() const override;
    void Draw() override;
    // The whole rectangle, which the list's box and its columns' shades fill.
    void AddOpaqueRects(std::vector<PixelRect>& covers) const override;
    // Enter calls the select callback; other keys go to OnSpecialKey.
    void OnKeyDown(const SDL_KeyboardEvent& event, int x, int y) override;
    // Arrow, page, Home and End keys move the selection or scroll.
    void OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y) override;
    // Tracks the border, header cell or row cell under the pointer.
    void OnMouseMotion(int x, int y) override;
    // Drags a column border.
    void OnMouseDrag(int x, int y) override;
    // Starts a border drag, sorts by a header or selects a row.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;
    // Scrolls by one row per notch.
    void OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y) override;
    // Scrolls by kind (SpreadSheetScrollKind); position is used by kScrollSet.
    void Scroll(int kind, int position) override;
    void SetScrollCallback(int value, ObjectCallback callback) override;
    // Both drop the selection.
    void ClearSelectedIndex() override { ClearListSelection(); }
    void ClearListSelection() override { SetSelectedIndex(-1); }
    // The SPREADSHEETFONT setting (Helvetica 10 in the legacy program).
    int GetFontKind() const override;

    // ---- Operations of lists (subclasses replace some) ----

    // Writes the rows that pass the filters into the shown-row table. True when the number of
    // shown rows changed.
    virtual bool ApplyFilters();
    // Places the list and shares its width equally between the columns.
    virtual void SetupSpreadSheet(ObjectClass* parent, int x, int y, int width, int height);
    // Inserts a copy of row at position (0 front, GetNumEntries() end), then resets and filters
    // the shown rows. The number of rows - 1, or -1 when the position is out of range or a middle
    // insertion finds the list full.
    virtual int InsertRow(int position, const SpreadSheetEntryClass& row);
    // Fits the columns to the average text width of the first n rows (to the widest text and the
    // title, when asked and there is room), until the user has dragged a border.
    virtual void FitColumnWidths(int n);
    // The number of rows whose cell in column equals text exactly; every row for an empty text.
    virtual int CountRowsWithCellText(int column, const char* text);
    // Copies the cell's text and terminator into buffer (3000 bytes), cut to 2999 characters.
    virtual void CopyCellText(int row, int column, char* buffer);
    // Filters, sorts, keeps the selected row selected, calls the sorted callback.
    virtual void Resort();
    // Sets the maximum number of rows and makes a shown-row table 0, 1, ... n - 1.
    virtual void SetRowCapacity(int n);
    // Row's value; -1 for an invalid row.
    virtual int GetRowValue(int row);
    // The text the list draws, measures and copies for a cell: the row's own (GetCellText). A list
    // that keeps no rows reads its texts where it keeps them.
    virtual const char* GetCellDisplayText(int row, int column) const { return GetCellText(row, column); }
    // Font kind height + 1 (12 in the legacy program).
    virtual int GetLineHeight() const;
    // Header font height + 1.
    virtual int GetHeaderHeight() const;
    virtual int GetHeaderFontKind() const { return 1; }

    // ---- Columns ----

    // Adds a column titled title (null gives ""); the caller stays within 30 columns.
    void AddColumn(const char* title);
    // Zero columns; the titles are kept.
    void ClearColumns() { mNumColumns = 0; }
    int GetNumColumns() const { return mNumColumns; }
    void SetNumColumns(int count) { mNumColumns = count; }
    const char* GetColumnTitle(int column) const;
    int GetColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    bool GetColumnSortDirection(int column) const
    {
        return column >= 0 && column < kMaxColumns && mSortDirections[column];
    }
    int GetColumnSortRank(int column) const { return column >= 0 && column < kMaxColumns ? mSortRanks[column] : -1; }
    // Each column but the one that takes the rest gets width / columns.
    void SetEqualColumnWidths();
    // Copies one direction per column from directions (30 entries); re-sorts when one changed.
    void SetColumnSortDirections(const bool* directions);
    // Makes column c the first sort key; false when it already is.
    bool MakePrimarySortColumn(int c);
    // 1 + the first column with rank, 0 when none. Inline: sort callbacks ask for every comparison.
    int FindColumnBySortRank(int rank) const
    {
        for (int c = 0; c < mNumColumns; ++c) {
            if (mSortRanks[c] == rank)
                return c + 1;
        }
        return 0;
    }
    void SetFirstColumnTakesRest(bool on) { mFirstColumnTakesRest = on; }
    // Fitted columns are as wide as their widest cell and their title, while the column that takes
    // the rest keeps at least the minimum width; otherwise as wide as their average cell.
    void SetFitsColumnsToWidest(bool on) { mFitsColumnsToWidest = on; }
    bool GetAutomaticColumnWidths() const { return mAutomaticColumnWidths; }
    int GetBorderColumn() const { return mBorderColumn; }

    // ---- Rows ----

    // InsertRow at the end.
    void AppendRow(const SpreadSheetEntryClass& row) { InsertRow(GetNumEntries(), row); }
    // Removes row i (nothing for an invalid i).
    void RemoveRow(int i);
    // RemoveRow, then ClampPageAndSelection.
    void RemoveRowAndClamp(int i);
    // The cell's text; "" for an invalid row or column. Sort callbacks call this for every
    // comparison: while a sort runs, a column read that often comes from the list's copy of the
    // column's texts, small and dense where the rows are spread out.
    const char* GetCellText(int row, int column) const
    {
        if (static_cast<size_t>(row) < mSortTableRows && static_cast<size_t>(column) < kMaxColumns) {
            const SortColumn& sortColumn = mSortColumns[column];
            if (sortColumn.offsets != nullptr && sortColumn.offsets[row] != kNoSortCell)
                return sortColumn.text + sortColumn.offsets[row];
        }
        return ReadCellText(row, column);
    }
    // False for an invalid row or column.
    bool SetCellText(int row, int column, const char* text);
    // The cell text's length; 0 for an invalid row or column.
    int GetCellLength(int row, int column) const;
    // Row's id; 0 for an invalid row.
    int GetRowId(int row) const;
    // The row itself, or null.
    SpreadSheetEntryClass* GetRow(int row);
    // A shown-row table with an entry per row: 0, 1, 2...
    void ResetShownRows();
    // Sorts the shown rows with the sort callback, rows it finds equal keeping their order;
    // nothing without one.
    void SortShownRows();
    // The first shown index whose row has value; -1 when none.
    int FindShownIndexByValue(int value) const;
    // Selects the shown row with value, or clears the selection when it is not on the page.
    void SelectRowByValue(int value);
    int GetNumShownRows() const
    {
        UpdateShownRows();
        return mNumShownRows;
    }
    // The row index at shown index i; -1 when i is outside the table.
    int GetShownRow(int i) const;

    // ---- Filters ----

    // The filter, to read or change; rows added before are shown as the filters were then.
    FilterClass* GetFilter(int i)
    {
        UpdateShownRows();
        return i >= 0 && i < kMaxFilters ? &mFilters[i] : nullptr;
    }
    void SetNumFilters(int count)
    {
        UpdateShownRows();
        mNumFilters = count;
    }
    int GetNumFilters() const { return mNumFilters; }

    // ---- Page and selection ----

    int GetFirstVisibleRow() const { return mFirstVisibleRow; }
    void SetFirstVisibleRow(int row) { mFirstVisibleRow = row; }
    void ScrollDownOneRow() { ++mFirstVisibleRow; }
    bool IsFirstVisibleRowValid() const { return IsValidIndex(mFirstVisibleRow); }
    // First visible row + selected line; -1 when either is not a valid row index.
    int GetSelectedRowIndex() const;
    // Value of the selected shown row; -1 when none.
    int GetSelectedRowValue();
    // Lines a page holds: (height + 2) / line height.
    int GetPageSize() const;
    // The rows on the page; pulls the first visible row into range.
    int GetPageRows();
    // GetPageRows, then drops a selection beyond the page.
    void ClampPageAndSelection();
    // Pixel width of the cell's text in the list's font.
    int GetCellTextWidth(int row, int column) const;
    // Drops the selection of every list of the main window.
    void ClearAllListSelections();

    // ---- Pointer state ----

    int GetHoveredCell() const { return mHoveredCell; }
    int GetDragLine() const { return mDragLine; }
    bool GetIsRowPressed() const { return mIsRowPressed; }
    // Ends a row press without a button event (a release elsewhere, a drag out of the list).
    void ClearRowPress() { mIsRowPressed = false; }
    void ClearHoveredCell() { mHoveredCell = -1; }
    int GetPressX() const { return mPressX; }
    int GetPressY() const { return mPressY; }
    bool GetIsResizing() const { return mIsResizing; }
    void SetHoverLock(const unsigned char* lock) { mHoverLock = lock; }

    // ---- Callbacks and colouring ----

    void SetSelectFunction(ObjectCallback f) { mSelectFunction = f; }
    void SetRowPressFunction(ObjectCallback f) { mRowPressFunction = f; }
    void SetReleaseFunction(ObjectCallback f) { mReleaseFunction = f; }
    void SetDeselectFunction(ObjectCallback f) { mDeselectFunction = f; }
    void SetHoverFunction(ObjectCallback f) { mHoverFunction = f; }
    void SetSortedFunction(ObjectCallback f) { mSortedFunction = f; }
    void SetKeySelectFunction(ObjectCallback f) { mKeySelectFunction = f; }
    void SetSortFunction(SpreadSheetSortFunction f) { mSortFunction = f; }
    // The list's row colour rule; asked only on a light list body. None: every row in the text
    // colour.
    void SetRowColorFunction(SpreadSheetRowColorFunction f) { mRowColorFunction = f; }
    // The wheel lock every list asks before the wheel scrolls it; the windows' builder installs
    // the deck editor's. None: the wheel always scrolls.
    static void SetWheelLockFunction(SpreadSheetWheelLockFunction f);
    int GetScrollValue() const { return mScrollValue; }

protected:
    // For a list that picks its shown rows itself (its own ApplyFilters): no shown row, then row
    // appended to the shown rows.
    void ClearShownRows() { mNumShownRows = 0; }
    void AppendShownRow(int row);
    // After the appends: a selection on a line below the last shown row selects nothing.
    void DropSelectionPastShownRows();

private:
    // Whether row is one of the rows the list holds, which a list that counts its rows otherwise
    // (GetNumEntries) does not.
    bool HasStoredRow(int row) const { return static_cast<size_t>(row) < mRows.size(); }
    // The column whose width absorbs the difference to the list's width.
    int GetRestColumn() const;
    // Scrolls for PAGE UP, PAGE DOWN, HOME and END; false (nothing done) for any other key.
    bool ScrollByPagingKey(SDLKey key);
    // Adding a row only marks the shown rows outdated: the reset and the filter pass that every
    // insertion asks for run once, before the next read of the shown rows or the next change to
    // what the filters read, so that filling a list takes one pass, not one per row. Const, as the
    // readers that call it are; no list object is ever const itself.
    void UpdateShownRows() const
    {
        if (mShownRowsOutdated)
            const_cast<SpreadSheetClass*>(this)->RefreshShownRows();
    }
    void RefreshShownRows();
    // GetCellText from the row itself. While a sort runs it counts the column's reads and copies
    // the column once they reach the number of rows: a sort key read that often pays for its
    // copy, while the tie-breakers read now and then are read from the rows.
    const char* ReadCellText(int row, int column) const;
    // Copies every row's text of column.
    void CopySortColumn(int column) const;
    // Drops the column copies when rows came, went or changed since they were made.
    void CheckSortCopies();
    void DrawHeader(int x, int y);
    // The list's box in the body colour, outlined.
    void DrawListBox(const ColorClass& body, const ColorClass& outline) const;
    void ScrollByWheel(int button);

    std::deque<SpreadSheetEntryClass> mRows;
    SpreadSheetRowColorFunction mRowColorFunction = nullptr;
    std::string mColumnTitles[kMaxColumns];
    bool mSortDirections[kMaxColumns];
    int mSortRanks[kMaxColumns];
    int mColumnWidths[kMaxColumns] = {};
    std::vector<int> mShownRows;
    // One column's texts copied for sorting, kept from sort to sort while the rows stay as they
    // are: every row's text one after another in textBlock and, by row, where each starts
    // (kNoSortCell for a row not copied). offsets and text point into the two; offsets is null
    // while the column has no copy, and reads counts the sorts' reads of it until it has one.
    struct SortColumn
    {
        const uint32_t* offsets = nullptr;
        const char* text = nullptr;
        size_t reads = 0;
        std::vector<uint32_t> offsetTable;
        std::vector<char> textBlock;
    };
    static constexpr uint32_t kNoSortCell = UINT32_MAX;
    // Made by the sort callback's reads through GetCellText, hence mutable.
    mutable SortColumn mSortColumns[kMaxColumns];
    // The row count while a sort runs, 0 otherwise.
    size_t mSortTableRows = 0;
    // The copies hold while no row came or went (mSortCopiesValid) and no row's cells changed
    // since SpreadSheetEntryClass::GetCellChangeCount was mSortCopiesChangeCount.
    bool mSortCopiesValid = false;
    uint64_t mSortCopiesChangeCount = 0;
    int mNumColumns = 0;
    int mNumShownRows = 0;
    bool mShownRowsOutdated = false;
    bool mAutomaticColumnWidths = true;
    int mBorderColumn = -1;
    bool mIsResizing = false;
    bool mFirstColumnTakesRest = true;
    bool mFitsColumnsToWidest = false;
    int mNumFilters = 0;
    FilterClass mFilters[kMaxFilters];
    int mColumnMargin = 8;
    int mMinColumnWidth = 22;
    int mDragStartX = 0;
    int mDragStartWidths[kMaxColumns] = {};
    int mLastClickedHeader = 0;
    int mHoveredCell = -1;
    int mDragLine = -1;
    int mPressX = 0;
    int mPressY = 0;
    bool mIsRowPressed = false;
    bool mIsOverSortArrow = false;
    const unsigned char* mHoverLock = nullptr;
    int mScrollValue = 0;
    ObjectCallback mSelectFunction = nullptr;
    ObjectCallback mScrollFunction = nullptr;
    ObjectCallback mRowPressFunction = nullptr;
    ObjectCallback mReleaseFunction = nullptr;
    ObjectCallback mDeselectFunction = nullptr;
    ObjectCallback mHoverFunction = nullptr;
    ObjectCallback mSortedFunction = nullptr;
    ObjectCallback mKeySelectFunction = nullptr;
    SpreadSheetSortFunction mSortFunction = nullptr;
    int mFirstVisibleRow = 0;
};
