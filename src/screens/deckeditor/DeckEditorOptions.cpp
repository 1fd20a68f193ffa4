// The deck editor's list options: the display mode of the deck lists, the combining of reprints,
// the lists' sort keys and the wheel lock of the lists.
#include "screens/deckeditor/DeckEditorOptions.h"

#include "core/MainViews.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/StateWidgets.h"
#include "core/TextHelpers.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Redraw.h"

#include <array>
#include <utility>

namespace {

// Counts compare as numbers, every other text without regard to case.
int CompareCells(const char* a, const char* b)
{
    // Only two integer cells compare as numbers, so "4" comes before "10", which text order would
    // reverse. A number beside a word falls through to the text order.
    if (IsIntegerText(a) && IsIntegerText(b)) {
        const int x = StringToInt(a);
        const int y = StringToInt(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // CompareNoCase's result is not read like strcmp's sign: 1 puts a first, 0 puts b first, and
    // other values are a tie.
    switch (CompareNoCase(a, b)) {
    case 1:
        return -1;
    case 0:
        return 1;
    default:
        return 0;
    }
}

// The sort callback gets row numbers only, so each deck zone's list has a comparator of its own
// that knows which list it sorts.
template <int Zone>
int CompareDeckListRows(const void* a, const void* b)
{
    DeckListSpreadSheetClass* list = GetWidgets().deckEditor.deckLists[Zone];
    if (list == nullptr)
        return 0;
    return CompareSortedRows(*list, *static_cast<const int*>(a), *static_cast<const int*>(b));
}

// The pack expands to one comparator per index, so entry i is CompareDeckListRows<i> and the array
// can be indexed by deck zone.
template <int... Zones>
constexpr std::array<SpreadSheetSortFunction, sizeof...(Zones)> MakeComparators(std::integer_sequence<int, Zones...>)
{
    return {CompareDeckListRows<Zones>...};
}

constexpr auto kComparators = MakeComparators(std::make_integer_sequence<int, DeckEditorWidgets::kMaxDeckZones>());

}  // namespace

// Walks the sort ranks from the primary column on and stops at the first column that tells the
// rows apart; 0 means they tie in every ranked column. Counts 4 and 10 compare as -1, which a
// descending column turns into 1, so the row with 10 comes first.
int CompareSortedRows(SpreadSheetClass& list, int rowA, int rowB)
{
    for (int rank = 0; rank < list.GetNumColumns(); ++rank) {
        // The column found counts from 1, so an answer of 0 becomes -1 here and ends the walk.
        const int column = list.FindColumnBySortRank(rank) - 1;
        if (column < 0)
            break;
        const int order = CompareCells(list.GetCellText(rowA, column), list.GetCellText(rowB, column));
        if (order != 0)
            return list.GetColumnSortDirection(column) ? order : -order;
    }
    return 0;
}

bool AreDeckListsSorted()
{
    return !GetScreensLegacyOverrides().deckListModeSorts || gState->GetDeckListSettings().displayMode != 0;
}

void SetDeckListSorting(DeckListSpreadSheetClass& list, bool sorted)
{
    const int zone = list.GetDeckZone();
    // The range check keeps kComparators from being read out of bounds: a list whose deck zone is
    // outside 0 to 29 gets no sort function.
    const bool hasComparator = zone >= 0 && zone < DeckEditorWidgets::kMaxDeckZones;
    list.SetSortFunction(sorted && hasComparator ? kComparators[static_cast<size_t>(zone)] : nullptr);
}

void ToggleDeckListMode()
{
    DeckEditorWidgets& editor = GetWidgets().deckEditor;
    if (editor.deckLists[0] == nullptr)
        return;
    DeckListSettings& settings = gState->GetDeckListSettings();
    settings.displayMode = settings.displayMode != 0 ? 0 : 1;
    if (GetScreensLegacyOverrides().deckListModeSorts)
        settings.isAutoSort = settings.displayMode;
    // Read after the flip, because AreDeckListsSorted looks at displayMode when the mode sorts;
    // otherwise it is true in both modes.
    const bool sorted = AreDeckListsSorted();
    for (DeckListSpreadSheetClass* list : editor.deckLists)
        if (list != nullptr) {
            SetDeckListSorting(*list, sorted);
            // Unsorted rows show in the order they were added.
            list->ResetShownRows();
            list->Resort();
        }
    if (ButtonClass* toggle = editor.deckPanel.listModeToggle)
        toggle->SetToggleState(settings.displayMode != 0);
    SetNeedsRedraw();
}

void ToggleCombineReprints()
{
    DeckListSettings& settings = gState->GetDeckListSettings();
    settings.combineReprints = settings.combineReprints != 0 ? 0 : 1;
    DeckEditorWidgets& editor = GetWidgets().deckEditor;
    if (ButtonClass* toggle = editor.deckPanel.combineReprintsToggle)
        toggle->SetToggleState(settings.combineReprints != 0);
    // Rows merge only when the setting comes on; switching it off leaves merged rows as they are.
    if (settings.combineReprints != 0)
        for (DeckListSpreadSheetClass* list : editor.deckLists)
            if (list != nullptr)
                list->CombineReprints();
    SetNeedsRedraw();
}

void ApplySortKeys(SpreadSheetClass& list, const int keys[4])
{
    // Starts from the current directions, so a column that no key names keeps its own when the
    // whole array is written back.
    bool directions[SpreadSheetClass::kMaxColumns];
    for (int c = 0; c < SpreadSheetClass::kMaxColumns; ++c)
        directions[c] = list.GetColumnSortDirection(c);
    // Runs from the last key to the first, since each column made primary outranks the one before.
    // Keys {2, -1, 0, 0} first make column 0 primary and descending, then column 1 primary and
    // ascending.
    for (int i = 3; i >= 0; --i) {
        const int key = keys[i];
        const int column = key > 0 ? key - 1 : -key - 1;
        // Key 0 works out as column -1, so it must be skipped before directions is indexed.
        if (key == 0 || column >= list.GetNumColumns())
            continue;
        list.MakePrimarySortColumn(column);
        directions[column] = key > 0;
    }
    list.SetColumnSortDirections(directions);
}

bool IsDeckEditorWheelLocked()
{
    return gState->GetCurrentScreen() == kDeckEditorView &&
           gState->GetProgramState().isDeckEditorWheelLocked;
}
