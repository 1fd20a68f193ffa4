// The spreadsheet widget: columns, scrolling, keys, hover, header clicks, border drags and drawing.
#include "ui/lists/SpreadSheet.h"

#include "core/EditionTraits.h"
#include "core/FontKinds.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Draw.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/ToolkitWindows.h"
#include "ui/widgets/Viewport.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

SpreadSheetWheelLockFunction gWheelLock = nullptr;

// The Game Hosting Menu or the Join a Game by IP window is showing.
bool IsDialogWindowVisible()
{
    ToolkitWindows& widgets = GetToolkitWindows();
    const ObjectClass* hosting = widgets.gameHostingWindow;
    const ObjectClass* join = widgets.joinByIpWindow;
    return (hosting != nullptr && hosting->IsVisible()) || (join != nullptr && join->IsVisible());
}

}  // namespace

SpreadSheetClass::SpreadSheetClass()
{
    // The class gives these two arrays no initial values, so they get them here. The ranks must
    // start as a permutation of 0 to 29, because MakePrimarySortColumn only reorders what it
    // finds.
    for (int i = 0; i < kMaxColumns; ++i) {
        mSortDirections[i] = true;
        mSortRanks[i] = i;
    }
    SetObjectType(kObjectTypeList);
    SetIsVisible(true);
    SetIsMouseOver(false);
    SetResizeMode(7);
    SetFontKind(1);
    SetSelectedIndex(-1);
}

SpreadSheetClass::~SpreadSheetClass() = default;

void SpreadSheetClass::Clear()
{
    // A filter pass still pending has to run while the rows exist, since the shown-row table
    // outlives them here.
    UpdateShownRows();
    mRows.clear();
    mSortCopiesValid = false;
}

void SpreadSheetClass::Print()
{
    printf("GetNumEntries();%d\n", GetNumEntries());
    for (SpreadSheetEntryClass& row : mRows)
        row.Print();
    printf("RowOrder\n");
    UpdateShownRows();
    // The table and the rows can differ in length, for instance after Clear, which empties only
    // the rows.
    const size_t count = std::min(mRows.size(), mShownRows.size());
    for (size_t i = 0; i < count; ++i)
        printf("%d\n", mShownRows[i]);
}

int SpreadSheetClass::GetNumEntries() const
{
    return static_cast<int>(mRows.size());
}

int SpreadSheetClass::GetFontKind() const
{
    // Font kind 0 counts as a fixed choice here, so only a negative value falls through to the
    // setting. GetLineHeight differs: there 0 also means "not fixed".
    if (const int fixed = GetEditionTraits().listFont; fixed >= 0)
        return fixed;
    return gState->GetSpreadSheetFont();
}

int SpreadSheetClass::GetLineHeight() const
{
    if (const int fixed = GetEditionTraits().listLineHeight; fixed > 0)
        return fixed;
    int kind = GetFontKind();
    // The kind may come from a setting, so one that names no font is replaced by 1 before its
    // height is asked for.
    if (!IsValidFontKind(kind))
        kind = 1;
    return GetFontHeight(kind) + 1;
}

int SpreadSheetClass::GetHeaderHeight() const
{
    return GetFontHeight(GetHeaderFontKind()) + 1;
}

void SpreadSheetClass::SetScrollCallback(int value, ObjectCallback callback)
{
    mScrollValue = value;
    mScrollFunction = callback;
}

void SpreadSheetClass::SetupSpreadSheet(ObjectClass* parent, int x, int y, int width, int height)
{
    // The placing comes first because the widths are shares of GetWidth(). Columns have to be
    // added before this call: with none, SetEqualColumnWidths returns without setting a width.
    PlaceInParent(parent, x, y, width, height);
    SetEqualColumnWidths();
}

// ---- Columns ----

void SpreadSheetClass::AddColumn(const char* title)
{
    // A column beyond the thirtieth is dropped silently, which keeps every array indexed by column
    // within bounds.
    if (mNumColumns < 0 || mNumColumns >= kMaxColumns)
        return;
    mColumnTitles[mNumColumns] = title != nullptr ? title : "";
    ++mNumColumns;
}

const char* SpreadSheetClass::GetColumnTitle(int column) const
{
    return column >= 0 && column < kMaxColumns ? mColumnTitles[column].c_str() : "";
}

int SpreadSheetClass::GetColumnWidth(int column) const
{
    return column >= 0 && column < kMaxColumns ? mColumnWidths[column] : 0;
}

void SpreadSheetClass::SetColumnWidth(int column, int width)
{
    // The check is against kMaxColumns, not mNumColumns, so a width can be set before its column
    // is added.
    if (column >= 0 && column < kMaxColumns)
        mColumnWidths[column] = width;
}

int SpreadSheetClass::GetRestColumn() const
{
    return mFirstColumnTakesRest ? 0 : std::max(mNumColumns - 1, 0);
}

void SpreadSheetClass::SetEqualColumnWidths()
{
    if (mNumColumns <= 0)
        return;
    // The rest column also takes the remainder of the division: a width of 100 over 3 columns
    // gives 33 and 33, and 34 to the rest column.
    const int rest = GetRestColumn();
    const int each = GetWidth() / mNumColumns;
    int sum = 0;
    for (int c = 0; c < mNumColumns; ++c) {
        if (c == rest)
            continue;
        mColumnWidths[c] = each;
        sum += each;
    }
    mColumnWidths[rest] = GetWidth() - sum;
}

void SpreadSheetClass::SetColumnSortDirections(const bool* directions)
{
    // Reads mNumColumns entries from directions. The sort runs once after the loop, and not at all
    // when every direction was already as asked.
    bool changed = false;
    for (int c = 0; c < mNumColumns; ++c) {
        if (mSortDirections[c] != directions[c])
            changed = true;
        mSortDirections[c] = directions[c];
    }
    if (changed)
        Resort();
}

bool SpreadSheetClass::MakePrimarySortColumn(int c)
{
    // A rank of 0 means c is already the first key, so callers can skip a sort on false. An index
    // out of range gives false too.
    if (c < 0 || c >= kMaxColumns || mSortRanks[c] == 0)
        return false;
    // Only columns ranked ahead of c move back by one, so the ranks stay a permutation and earlier
    // keys become tie-breakers in their old order. With ranks 0, 1, 2, 3 and c = 2 the result is
    // 1, 2, 0, 3.
    for (int i = 0; i < kMaxColumns; ++i) {
        if (i != c && mSortRanks[i] < mSortRanks[c])
            ++mSortRanks[i];
    }
    mSortRanks[c] = 0;
    return true;
}

void SpreadSheetClass::FitColumnWidths(int n)
{
    // Besides guarding the division by n, this keeps widths the user has dragged: OnMouseDrag
    // turns mAutomaticColumnWidths off.
    if (n <= 0 || !mAutomaticColumnWidths)
        return;
    const int rest = GetRestColumn();
    int averages[kMaxColumns] = {};
    int widest[kMaxColumns] = {};
    int averageSum = 0;
    int widestSum = 0;
    for (int c = 0; c < mNumColumns; ++c) {
        if (c == rest)
            continue;
        long long total = 0;
        // The title stands beside the header's sort arrow.
        int most = GetTextWidthInFont(GetHeaderFontKind(), mColumnTitles[c]) + GetHeaderHeight() + 5;
        for (int r = 0; r < n; ++r) {
            const int width = GetCellTextWidth(r, c) + mColumnMargin;
            total += width;
            most = std::max(most, width);
        }
        // Titles count towards the widest width but not the average, so a column fitted to its
        // average can be narrower than its title.
        averages[c] = std::max(static_cast<int>(total / n), mMinColumnWidth);
        widest[c] = std::max(most, mMinColumnWidth);
        averageSum += averages[c];
        widestSum += widest[c];
    }
    // One decision for all columns: the widest widths apply only if the rest column keeps its
    // minimum. With a list 300 wide and a minimum of 22, a sum of 250 leaves 50 and is used; a sum
    // of 285 leaves 15, so every column falls back to its average.
    const bool fitsWidest = mFitsColumnsToWidest && GetWidth() - widestSum >= mMinColumnWidth;
    for (int c = 0; c < mNumColumns; ++c)
        if (c != rest)
            mColumnWidths[c] = fitsWidest ? widest[c] : averages[c];
    mColumnWidths[rest] = GetWidth() - std::max(fitsWidest ? widestSum : averageSum, mMinColumnWidth);
}

int SpreadSheetClass::GetCellTextWidth(int row, int column) const
{
    std::string_view text = GetCellDisplayText(row, column);
    // Measures no more than kMaxCellLength characters, however long the text a subclass hands
    // back.
    text = text.substr(0, std::min(text.size(), static_cast<size_t>(SpreadSheetEntryClass::kMaxCellLength)));
    return GetTextWidthInFont(GetFontKind(), text);
}

// ---- Page and selection ----

int SpreadSheetClass::GetSelectedRowIndex() const
{
    const int line = GetSelectedIndex();
    if (!IsValidIndex(mFirstVisibleRow) || !IsValidIndex(line))
        return -1;
    const int index = mFirstVisibleRow + line;
    return IsValidIndex(index) ? index : -1;
}

int SpreadSheetClass::GetSelectedRowValue()
{
    const int index = GetSelectedRowIndex();
    if (index < 0)
        return -1;
    const int row = GetShownRow(index);
    return row < 0 ? -1 : GetRowValue(row);
}

int SpreadSheetClass::GetPageSize() const
{
    const int lineHeight = GetLineHeight();
    // The 2 extra pixels let a last line that is short by up to 2 pixels count: height 118 with
    // lines of 12 gives 120 / 12 = 10, where 118 / 12 would give 9.
    return lineHeight == 0 ? 0 : (GetHeight() + 2) / lineHeight;
}

int SpreadSheetClass::GetPageRows()
{
    const int page = GetPageSize();
    const int shown = GetNumShownRows();
    if (shown > page) {
        // Keeps the last page full. With 25 shown rows, a page of 10 and first visible row 20,
        // only 5 rows would remain, so the first visible row moves back to 15. Callers that read
        // mFirstVisibleRow afterwards rely on this correction.
        if (shown - mFirstVisibleRow < page)
            mFirstVisibleRow = std::max(shown - page, 0);
        return page;
    }
    mFirstVisibleRow = 0;
    return shown;
}

void SpreadSheetClass::ClampPageAndSelection()
{
    // GetPageRows may move the first visible row as it counts, so this call settles the page as
    // well as the selection.
    if (GetSelectedIndex() >= GetPageRows())
        SetSelectedIndex(-1);
}

void SpreadSheetClass::ClearAllListSelections()
{
    ViewportClass* root = GetToolkitWindows().mainWindow;
    if (root != nullptr)
        root->ClearListSelection();
}

// ---- Scrolling and keys ----

void SpreadSheetClass::Scroll(int kind, int position)
{
    const int page = GetPageSize();
    const int shown = GetNumShownRows();
    const int rows = GetNumEntries();
    // After a one-row scroll the selected line keeps pointing at its row, or goes.
    auto clearStraySelection = [&]() {
        if (GetSelectedIndex() + 1 > page || !IsValidIndex(GetSelectedIndex()))
            SetSelectedIndex(-1);
    };
    switch (kind) {
    case kScrollRowDown:
        if (mFirstVisibleRow >= shown - page)
            return;
        ++mFirstVisibleRow;
        if (GetSelectedIndex() != -1)
            DecrementCounter();
        clearStraySelection();
        break;
    case kScrollRowUp:
        if (mFirstVisibleRow < 1)
            return;
        --mFirstVisibleRow;
        if (GetSelectedIndex() != -1)
            IncrementCounter();
        clearStraySelection();
        break;
    case kScrollPageUp:
        mFirstVisibleRow = mFirstVisibleRow - page < 1 ? 0 : mFirstVisibleRow - page;
        break;
    case kScrollPageDown:
        if (mFirstVisibleRow + page > rows)
            mFirstVisibleRow = std::max(rows - page, 0);
        else
            mFirstVisibleRow += page;
        SetSelectedIndex(-1);
        break;
    case kScrollTop:
        // The redraw is asked for only when the page moves, while the selection is dropped and the
        // callback runs even if the list was already at the top.
        if (mFirstVisibleRow != 0) {
            mFirstVisibleRow = 0;
            SetNeedsRedraw();
        }
        SetSelectedIndex(-1);
        if (mScrollFunction != nullptr)
            mScrollFunction();
        return;
    case kScrollBottom:
        mFirstVisibleRow = std::max(rows - page, 0);
        SetSelectedIndex(-1);
        break;
    case kScrollSet:
        // An unchanged position returns before the callback and the redraw.
        if (position == mFirstVisibleRow)
            return;
        // Only the lower end is limited here; GetPageRows pulls back a position too far down when
        // the page is next counted.
        mFirstVisibleRow = std::max(position, 0);
        break;
    default:
        return;
    }
    if (mScrollFunction != nullptr)
        mScrollFunction();
    SetNeedsRedraw();
}

void SpreadSheetClass::OnKeyDown(const SDL_KeyboardEvent& event, int x, int y)
{
    if (event.keysym.sym == SDLK_RETURN || event.keysym.sym == SDLK_KP_ENTER) {
        // Enter is consumed on release as well, but only the press calls the select callback.
        if (event.type == SDL_KEYDOWN && mSelectFunction != nullptr)
            mSelectFunction();
        return;
    }
    OnSpecialKey(event, x, y);
}

void SpreadSheetClass::OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y)
{
    // The area reaches one line height above the list, so that keys also work with the pointer on
    // the header.
    UpdateWidgetMouseOver(*this,
                          IsPointInRect(x, y, GetScreenX(), GetScreenY(), GetWidth(), GetHeight() + GetLineHeight()));
    mHoveredCell = -1;
    if (event.type != SDL_KEYDOWN)
        return;
    const SDLKey key = event.keysym.sym;
    // With a selection the keys work wherever the pointer is; without one they only scroll, and
    // only while the pointer is over the list.
    if (GetSelectedIndex() != -1) {
        const int onPage = GetPageRows();
        switch (key) {
        case SDLK_UP:
            if (GetSelectedIndex() > 0)
                DecrementCounter();
            else if (mFirstVisibleRow > 0)
                --mFirstVisibleRow;
            break;
        case SDLK_DOWN:
            if (GetSelectedIndex() == onPage - 1) {
                if (GetSelectedIndex() + mFirstVisibleRow < GetNumShownRows())
                    ++mFirstVisibleRow;
            } else
                IncrementCounter();
            break;
        case SDLK_LEFT:
        case SDLK_RIGHT:
            break;
        default:
            if (!ScrollByPagingKey(key))
                return;
            break;
        }
        // Runs after the move, so the callback reads the new state. HOME, END and PAGE DOWN have
        // dropped the selection by then, and LEFT and RIGHT arrive here with nothing moved.
        if (mKeySelectFunction != nullptr)
            mKeySelectFunction();
        if (key == SDLK_UP || key == SDLK_DOWN || key == SDLK_HOME || key == SDLK_END)
            SetNeedsRedraw();
        return;
    }
    if (!GetIsMouseOver())
        return;
    if (key == SDLK_UP)
        Scroll(kScrollRowUp, 0);
    else if (key == SDLK_DOWN)
        Scroll(kScrollRowDown, 0);
    else if (ScrollByPagingKey(key) && (key == SDLK_HOME || key == SDLK_END))
        SetNeedsRedraw();
}

bool SpreadSheetClass::ScrollByPagingKey(SDLKey key)
{
    switch (key) {
    case SDLK_PAGEUP:
        Scroll(kScrollPageUp, 0);
        return true;
    case SDLK_PAGEDOWN:
        Scroll(kScrollPageDown, 0);
        return true;
    case SDLK_HOME:
        Scroll(kScrollTop, 0);
        return true;
    case SDLK_END:
        Scroll(kScrollBottom, 0);
        return true;
    default:
        return false;
    }
}

// ---- Mouse ----

void SpreadSheetClass::OnMouseMotion(int x, int y)
{
    const int sx = GetScreenX();
    const int sy = GetScreenY();
    const int width = GetWidth();
    const int height = GetHeight();
    // Leaves out the header strip and is worked out before the hover lock is tested, so the tool
    // tip is set even while hovering is locked.
    const bool over = IsVisible() && !IsWidgetListOpen() && IsPointInRect(x, y, sx, sy, width, height);
    // The lock is read through its pointer at each motion, so the byte given to SetHoverLock has
    // to outlive its use here.
    if (!IsVisible() || (mHoverLock != nullptr && *mHoverLock != 0) || IsDialogWindowVisible()) {
        SetIsMouseOver(false);
    } else {
        const int headerHeight = GetHeaderHeight();
        const int lineHeight = GetLineHeight();
        UpdateWidgetMouseOver(*this, IsPointInRect(x, y, sx, sy, width - 1, height + headerHeight));
        if (!GetIsMouseOver()) {
            mHoveredCell = -1;
            mIsOverSortArrow = false;
        } else {
            int border = -1;
            int sum = 0;
            // The last column is skipped, because its right edge has no neighbour to trade width
            // with.
            for (int i = 0; i < mNumColumns - 1; ++i) {
                sum += mColumnWidths[i];
                // The strip to grab is 3 pixels wide, centred on the border and only as high as
                // the header. With widths 100 and 80 and a third column, the strips start at 99
                // and 179 from the left edge.
                if (IsPointInRect(x, y, sx + sum - 1, sy + height, 3, headerHeight)) {
                    border = i;
                    break;
                }
            }
            if (border != mBorderColumn) {
                mBorderColumn = border;
                SetNeedsRedraw();
            }
            int cell = -1;
            // A border wins over the cells beside it. The hovered cell then stays -1, so a press
            // near a border cannot also sort.
            if (border == -1) {
                int start = 0;
                for (int c = 0; c < mNumColumns && cell == -1; ++c) {
                    const int w = mColumnWidths[c];
                    if (w > 0 && IsPointInRect(x, y, sx + start, sy + height, w, lineHeight)) {
                        cell = c;
                        // The rectangle starts one line height before the cell's right edge and
                        // runs past it, which does no harm because the pointer is already known to
                        // be inside the cell.
                        const bool arrow = IsPointInRect(x, y, sx + start + w - lineHeight, sy + height, w, lineHeight);
                        if (arrow != mIsOverSortArrow) {
                            mIsOverSortArrow = arrow;
                            SetNeedsRedraw();
                        }
                    }
                    start += w;
                }
                // Has to run before mFirstVisibleRow is used below, since it may pull that value
                // into range.
                const int onPage = GetPageRows();
                for (int j = 0; j < onPage && cell == -1; ++j) {
                    const int lineY = sy + height - (j + 1) * lineHeight;
                    int columnStart = 0;
                    for (int c = 0; c < mNumColumns; ++c) {
                        const int w = mColumnWidths[c];
                        if (w > 0 && IsPointInRect(x, y, sx + columnStart, lineY, w, lineHeight)) {
                            cell = c + mNumColumns * (mFirstVisibleRow + j + 1);
                            break;
                        }
                        columnStart += w;
                    }
                }
            }
            if (cell != mHoveredCell) {
                // Stored before the callback runs, so that GetHoveredCell already gives the new
                // cell there; -1 is reported as well.
                mHoveredCell = cell;
                if (mHoverFunction != nullptr)
                    mHoverFunction();
                SetNeedsRedraw();
            }
        }
    }
    if (over)
        gState->SetToolTipText(GetName());
}

void SpreadSheetClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    const bool press = event.type == SDL_MOUSEBUTTONDOWN;
    // Brings the hovered cell and border up to date with the press position, since keys and the
    // wheel reset mHoveredCell without looking for a new one.
    if (press)
        OnMouseMotion(x, y);
    mIsRowPressed = false;
    // A border drag ends with the button, wherever the pointer was let go.
    if (!press && event.button == SDL_BUTTON_LEFT)
        mIsResizing = false;
    // A release outside the list stops here, so it ends the drag and the row press but does not
    // reach the release callback.
    if (!GetIsMouseOver())
        return;
    if (event.button == SDL_BUTTON_LEFT || event.button == SDL_BUTTON_MIDDLE) {
        if (press) {
            if (!IsWidgetListOpen() && TakeWidgetPress()) {
                const int shown = GetNumShownRows();
                if (mBorderColumn != -1) {
                    mIsResizing = true;
                    // The drag works from these saved widths and the total distance moved, so
                    // rounding to the minimum width never builds up from one motion to the next.
                    std::copy(std::begin(mColumnWidths), std::end(mColumnWidths), std::begin(mDragStartWidths));
                    mDragStartX = x;
                } else if (mHoveredCell >= 0 && mHoveredCell < mNumColumns) {
                    const int c = mHoveredCell;
                    const bool changed = MakePrimarySortColumn(c);
                    // Pressing a header again turns its direction; pressing another one makes it
                    // the first key with the direction it had. mLastClickedHeader starts at 0, so
                    // the very first press on column 0 already turns it.
                    if (c == mLastClickedHeader) {
                        mSortDirections[c] = !mSortDirections[c];
                        Resort();
                        SetNeedsRedraw();
                    } else if (changed) {
                        Resort();
                        SetNeedsRedraw();
                    }
                    mLastClickedHeader = c;
                } else if (mNumColumns > 0 && mHoveredCell >= mNumColumns &&
                           mHoveredCell <= mNumColumns * (shown + 1) - 1) {
                    // Must come before SetSelectedIndex, as it also clears this list when the list
                    // belongs to the main window.
                    ClearAllListSelections();
                    // Undoes the numbering of OnMouseMotion: cell 40 with 3 columns and first
                    // visible row 10 gives 37 / 3 - 10 = 2.
                    const int line = (mHoveredCell - mNumColumns) / mNumColumns - mFirstVisibleRow;
                    mIsRowPressed = true;
                    mPressX = x;
                    mPressY = y;
                    SetSelectedIndex(line);
                    if (mRowPressFunction != nullptr)
                        mRowPressFunction();
                    SetNeedsRedraw();
                } else {
                    mIsRowPressed = false;
                    SetSelectedIndex(-1);
                    if (mDeselectFunction != nullptr)
                        mDeselectFunction();
                    SetNeedsRedraw();
                }
            }
        } else {
            mIsResizing = false;
            mIsRowPressed = false;
            if (mReleaseFunction != nullptr)
                mReleaseFunction();
            SetNeedsRedraw();
        }
    } else if (event.button == SDL_BUTTON_RIGHT && GetSelectedIndex() != -1) {
        SetSelectedIndex(-1);
        if (mDeselectFunction != nullptr)
            mDeselectFunction();
        SetNeedsRedraw();
    }
    CheckDoubleClick(event, x, y);
}

void SpreadSheetClass::OnMouseDrag(int x, int y)
{
    const int lineHeight = GetLineHeight();
    UpdateWidgetMouseOver(*this, IsPointInRect(x, y, GetScreenX(), GetScreenY(), GetWidth(), GetHeight() + lineHeight));
    if (!GetIsMouseOver()) {
        mDragLine = -1;
        return;
    }
    const int b = mBorderColumn;
    if (mIsResizing && b >= 0 && b + 1 < mNumColumns) {
        const int d = x - mDragStartX;
        // From here on FitColumnWidths leaves the widths alone.
        mAutomaticColumnWidths = false;
        const int* saved = mDragStartWidths;
        if (mFirstColumnTakesRest) {
            // Column 0 and the column right of the border trade width, and the columns between
            // keep theirs but shift. Saved widths 100, 60, 50 with border 1 and d = 10 become 110,
            // 60, 40, which moves the border from 160 to 170 with the sum unchanged.
            mColumnWidths[b + 1] = saved[b + 1] - d;
            mColumnWidths[0] = saved[0] + d;
            if (mColumnWidths[b + 1] < mMinColumnWidth) {
                mColumnWidths[b + 1] = mMinColumnWidth;
                // Column 0 goes back to its saved width for now; being the rest column, it gets
                // what is left over when Draw next evens out the widths.
                if (d > 0)
                    mColumnWidths[0] = saved[0];
            }
            if (mColumnWidths[0] <= mMinColumnWidth) {
                // Hands the excess back so the sum holds. From 100, 60, 50 with border 1 and d =
                // -90 come 10 and 140; column 0 is raised to 22 and its neighbour lowered to 128.
                mColumnWidths[b + 1] -= mMinColumnWidth - mColumnWidths[0];
                mColumnWidths[0] = mMinColumnWidth;
            }
        } else {
            // Here the last column takes the rest, so only the column left of the border is set
            // and Draw adjusts the last one.
            mColumnWidths[b] = std::max(saved[b] + d, mMinColumnWidth);
        }
        SetNeedsRedraw();
    }
    if (lineHeight != 0)
        mDragLine = (GetScreenY() + GetHeight() - y + 2) / lineHeight;
}

void SpreadSheetClass::OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (!GetIsEnabled() || !IsVisible() || GetWidth() <= 0 || GetHeight() <= 0)
        return;
    UpdateWidgetMouseOver(*this, IsPointInRect(x, y, GetScreenX(), GetScreenY(), GetWidth(), GetHeight()));
    // Rows move under a resting pointer, so the old cell number would name a row no longer there.
    // The next motion finds the cell again.
    mHoveredCell = -1;
    if (GetIsMouseOver())
        ScrollByWheel(event.button);
}

void SpreadSheetClass::SetWheelLockFunction(SpreadSheetWheelLockFunction f)
{
    gWheelLock = f;
}

void SpreadSheetClass::ScrollByWheel(int button)
{
    // One lock function serves all lists, since gWheelLock is shared; without one the wheel
    // scrolls.
    if (gWheelLock != nullptr && gWheelLock())
        return;
    if (button == SDL_BUTTON_WHEELDOWN)
        Scroll(kScrollRowDown, 0);
    else if (button == SDL_BUTTON_WHEELUP)
        Scroll(kScrollRowUp, 0);
}

// ---- Drawing ----

void SpreadSheetClass::DrawHeader(int x, int y)
{
    const int height = GetHeight();
    const int headerHeight = GetHeaderHeight();
    int start = 0;
    for (int c = 0; c < mNumColumns; ++c) {
        const int w = mColumnWidths[c];
        // Header cells are numbered from 0, so the hovered cell compares directly with the column;
        // row cells have higher numbers and match none.
        const bool hovered = c == mHoveredCell;
        const bool primary = mSortRanks[c] == 0;
        int type = kSkinButton;
        int state = kSkinDefault;
        if (hovered) {
            type = primary ? kSkinList : kSkinButton;
            state = kSkinMouseOver;
        } else if (primary)
            state = kSkinSelected;
        if (w > 0) {
            DrawBoxColor(x + start, y + height, w, headerHeight + 1, SkinColor(type, state, kSkinBody),
                         SkinColor(type, state, kSkinBorder));
            const ColorClass arrowFill = hovered && mIsOverSortArrow ? SkinColor(kSkinScroll, kSkinMouseOver, kSkinBody)
                                         : primary                   ? SkinColor(kSkinButton, kSkinDefault, kSkinBody)
                                                                     : SkinColor(kSkinScroll, kSkinDefault, kSkinBody);
            const ColorClass arrowOutline = primary ? SkinColor(kSkinButton, kSkinDefault, kSkinBody)
                                                    : SkinColor(kSkinScroll, kSkinDefault, kSkinBody);
            DrawTriangleColor(x + start + w - headerHeight - 1, y + height + 1, headerHeight, headerHeight - 2,
                              arrowFill, arrowOutline, mSortDirections[c] ? 3 : 2);
            std::string title;
            CutTextToWidth(GetFontKind(), w, mColumnTitles[c], title);
            DrawTextColor(title.c_str(), x + start + 2, y + height + 2, SkinColor(type, state, kSkinText),
                          GetHeaderFontKind());
        }
        start += w;
    }
}

void SpreadSheetClass::AddOpaqueRects(std::vector<PixelRect>& covers) const
{
    AddShownRect(covers);
}

void SpreadSheetClass::DrawListBox(const ColorClass& body, const ColorClass& outline) const
{
    const int x = GetX();
    const int y = GetY();
    const int width = GetWidth();
    const int height = GetHeight();
    // The columns' shades, drawn next, fill from 3 pixels in and above the lowest row, side by
    // side: the box's fill need only show where they do not reach.
    int columnsWidth = 0;
    for (int c = 0; c < mNumColumns; ++c) {
        // With a negative width the shades no longer lie side by side, so the area they cover
        // cannot be summed up and the whole box is filled.
        if (mColumnWidths[c] < 0) {
            DrawBoxColor(x, y, width, height, body, outline);
            return;
        }
        columnsWidth += mColumnWidths[c];
    }
    std::vector<PixelRect> pieces = {{x, y, width, height}};
    // This rectangle has to match the column fills in Draw. If those move or shrink without it, a
    // strip of the list stays unpainted.
    SubtractPixelRect(pieces, {x + 3, y + 1, columnsWidth, height - 1});
    for (const PixelRect& piece : pieces)
        DrawFilledRectColor(piece.x, piece.y, piece.width, piece.height, body);
    DrawRectOutlineColor(x, y, width, height, outline);
}

void SpreadSheetClass::Draw()
{
    if (!IsVisible() || GetWidth() <= 0 || GetHeight() <= 0)
        return;
    const int x = GetX();
    const int y = GetY();
    const int width = GetWidth();
    const int height = GetHeight();
    const int lineHeight = GetLineHeight();

    // 1. The column that takes the rest fills the list's width.
    if (mNumColumns > 0) {
        const int rest = GetRestColumn();
        int others = 0;
        int all = 0;
        for (int c = 0; c < mNumColumns; ++c) {
            all += mColumnWidths[c];
            if (c != rest)
                others += mColumnWidths[c];
        }
        // Makes up for whatever drags, fitting or a new list width left over. The minimum wins
        // over the fit: in a list 300 wide, others summing to 290 leave 10, yet the rest column
        // gets 22 and the columns run past the edge.
        if (all != width)
            mColumnWidths[rest] = std::max(width - others, mMinColumnWidth);
    }

    // 2. The list's box.
    const ColorClass body = SkinColor(kSkinList, kSkinDefault, kSkinBody);
    const ColorClass outline = GetIsMouseOver() ? SkinColor(kSkinList, kSkinMouseOver, kSkinBorder)
                                                : SkinColor(kSkinList, kSkinDefault, kSkinBorder);
    const ColorClass text = SkinColor(kSkinList, kSkinDefault, kSkinText);
    SetOwnColor(0, body);
    SetOwnColor(1, outline);
    SetOwnColor(2, text);
    DrawListBox(body, outline);

    // 3. Header.
    DrawHeader(x, y);

    // 4. Rows, column by column in alternating shades.
    const int onPage = GetPageRows();
    ColorClass shaded = body;
    shaded.ShiftForContrast();
    // Row colour rules are asked only on a nearly white body, with all three parts above 0.95; on
    // any other skin the rows keep the text colour.
    const bool rulesActive =
        mRowColorFunction != nullptr && body.GetRed() > 0.95f && body.GetGreen() > 0.95f && body.GetBlue() > 0.95f;
    const int fontKind = GetFontKind();
    int start = 0;
    for (int c = 0; c < mNumColumns; ++c) {
        const int w = mColumnWidths[c];
        DrawFilledRectColor(x + start + 3, y + 1, w, height - 1, c % 2 == 0 ? body : shaded);
        for (int i = 0; i < onPage && w >= 1; ++i) {
            const int row = GetShownRow(mFirstVisibleRow + i);
            if (!IsValidIndex(row))
                continue;
            ColorClass color = text;
            // The result can be ignored: color already holds the text colour, which stands unless
            // the rule sets another.
            if (rulesActive)
                mRowColorFunction(*this, row, color);
            DrawTextColor(GetCellDisplayText(row, c), x + start + 2, y + height + 2 - (i + 1) * lineHeight, color, fontKind);
        }
        start += w;
    }

    // 6. The border under the pointer.
    if (GetIsMouseOver() && mBorderColumn >= 0 && mBorderColumn < mNumColumns) {
        int sum = 0;
        for (int c = 0; c <= mBorderColumn; ++c)
            sum += mColumnWidths[c];
        DrawLine(x + sum, y, x + sum, y + height, 0.0f, 1.0f, 0.0f);
    }

    // 7. The hovered row, 8. the selected row.
    if (mNumColumns > 0) {
        // Gives the hovered row's shown index plus 1, so cell 40 with 3 columns gives 13 for shown
        // index 12. A header cell gives 0, which the check of h - 1 rejects.
        const int h = mHoveredCell / mNumColumns;
        // The selected row is left out, so that its own outline is the only one drawn around it.
        if (GetIsMouseOver() && IsValidIndex(h - 1) && h - 1 != GetSelectedRowIndex())
            DrawRectOutlineColor(x + 1, y + height - lineHeight * (h - mFirstVisibleRow) - 1, width, lineHeight,
                                 SkinColor(kSkinList, kSkinSelectedMouseOver, kSkinBorder));
    }
    if (IsValidIndex(GetSelectedIndex()))
        DrawRectOutlineColor(x + 1, y + height - lineHeight * (GetSelectedIndex() + 1) - 1, width, lineHeight,
                             SkinColor(kSkinList, kSkinSelected, kSkinBorder));
}
