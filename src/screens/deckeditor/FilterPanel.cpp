// The deck editor's filter panel: 30 rows, each narrowing the library and the card pool to the cards
// whose chosen column passes the row's operator and text while the row reads "ON".
#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/DeckEditorSelections.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/LibrarySpreadSheet.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/ScreenWidgets.h"
#include "screens/tableview/TiledCards.h"
#include "table/TableViewControls.h"
#include "ui/draw/Redraw.h"
#include "ui/WidgetTree.h"

#include <algorithm>
#include <cstring>

namespace {

// A filter row is four widgets stored under one index, and its toggle's text tells whether the row
// is on. TurnFilterOn and TurnFilterOff change only these widgets; ApplyLibraryFilter and
// ApplyCardPoolFilter then carry the row into the filter record of the same number and re-sort the
// list, so a row has to be switched before it is applied. The callbacks of the toggles, text
// fields and pull-downs drive these steps. The two lists differ on a row that is on with an empty
// text: the library's record is enabled, the card pool's is disabled.
constexpr int kRows = DeckEditorWidgets::kNumFilterRows;
// The pull-downs sit in the 102 pixels between the toggle and the text field.
constexpr int kColumnSelectorWidth = 50;
constexpr int kOperatorSelectorWidth = 48;
// The column pull-down takes 50 pixels, the gap 2 and the operator pull-down 48, which is 100 and
// leaves 2 before the text field.
constexpr int kSelectorsSpan = 102;

bool IsValidRow(int row)
{
    // BuildFilterRow stores the four widgets of a row together, so a toggle that exists vouches
    // for the other three, which TurnFilterOn and SetFilterFromRow use without a check.
    return row >= 0 && row < kRows && EditorWidgets().filterToggles[row] != nullptr;
}

bool IsRowOn(int row)
{
    // Any text other than "OFF" counts as on. The toggle is used unchecked, so callers test
    // IsValidRow first.
    return strcmp(EditorWidgets().filterToggles[row]->GetText(), "OFF") != 0;
}

const char* RowText(int row)
{
    const TextInputClass* field = EditorWidgets().filterValueFields[row];
    return field != nullptr ? field->GetText() : "";
}

// Filter record i of list set from row i: its chosen column and operator and its text.
void SetFilterFromRow(FilterClass& filter, int row)
{
    // Entry 0 of a pull-down is the chosen one. Its id, not its place in the menu, is the column
    // or operator number that the filter gets.
    const DeckEditorWidgets& editor = EditorWidgets();
    filter.Set(editor.filterColumnSelectors[row]->GetEntryId(0), editor.filterOperatorSelectors[row]->GetEntryId(0),
               RowText(row));
}

// The card pool holds a filter record per row.
FilterClass* CardPoolFilter(DeckListSpreadSheetClass& pool, int row)
{
    // The records are made on first use, all 30 at once, so that GetFilter is not asked for a row
    // beyond them.
    if (pool.GetNumFilters() < kRows)
        pool.SetNumFilters(kRows);
    return pool.GetFilter(row);
}

// The card pool's first shown row selected, or no selection when it shows none.
void SelectFirstCardPoolRow(DeckListSpreadSheetClass& pool)
{
    // The list is scrolled to the top as well, so the selected row is in view after the filter has
    // changed what is shown.
    if (pool.GetNumShownRows() > 0) {
        pool.SetFirstVisibleRow(0);
        pool.SetSelectedIndex(0);
    } else
        pool.ClearListSelection();
}

// The row whose text field has the keyboard focus; -1 none.
int FocusedRow()
{
    for (int row = 0; row < kRows; ++row) {
        const TextInputClass* field = EditorWidgets().filterValueFields[row];
        if (field != nullptr && field->GetHasFocus())
            return row;
    }
    return -1;
}

// The "Text:" switch: the setting is the table's; this toggle shows it as the game window's does.
void ToggleDeckEditorSideText()
{
    // The setting has to change first, because the toggle takes its state from it.
    ToggleSideTextFunction();
    if (ButtonClass* toggle = EditorWidgets().filters.sideTextToggle)
        toggle->SetToggleState(gState->GetIsSideTextEnabled());
}

// One filter row at height y: the toggle at x 2, the two pull-downs, the text field to the panel's
// right edge less 2.
void BuildFilterRow(ViewportClass* panel, int row, int y)
{
    DeckEditorWidgets& editor = EditorWidgets();
    const PluginClass& plugin = *gState->GetPlugin();
    ButtonClass* toggle = AddButton(panel, 2, y, -1, "OFF", FilterOnOffFunction, nullptr,
                                    HelpText("Left-click to toggle this filter on or off. While on, this filter will "
                                         "filter out cards that don't match the criteria selected in the objects to "
                                         "the right."));
    toggle->SetResizeMode(2);
    // With the toggle's right edge at 40, the text field starts at 144 and the pull-downs at 42
    // and 94; the second ends at 142.
    const int fieldX = toggle->GetRight() + 104;
    const int selectorsX = fieldX - kSelectorsSpan;

    PullDownSelectorClass* column =
        AddPullDown(panel, selectorsX, y, kColumnSelectorWidth, FilterPullDownFunction,
                    HelpText("Use this pulldown menu to select which column of data this filter applies to, and then "
                         "turn this filter on to filter out all cards that don't match this filter's criteria."));
    const int numColumns = plugin.GetNumOrderedColumns();
    for (int k = 0; k < numColumns; ++k) {
        MenuEntryClass entry;
        entry.id = plugin.GetColumnOrder(k);
        entry.label = plugin.GetColumnName(entry.id);
        column->AddOrUpdateEntry(entry);
    }
    // The rows start on different columns: with 5 columns, row 7 starts on entry 7 % 5 = 2, the
    // third. The test avoids a division by zero for a plug-in without ordered columns.
    if (numColumns > 0)
        column->SelectEntry(row % numColumns);

    PullDownSelectorClass* op =
        AddPullDown(panel, selectorsX + kColumnSelectorWidth + 2, y, kOperatorSelectorWidth, FilterPullDownFunction,
                    HelpText("Use this pulldown menu to select how this filter evaluates the text to the right, and then "
                         "turn this filter on to filter out all cards that don't match this filter's criteria."));
    const RecentList& names = gState->GetFilterOperatorNames();
    // An operator's id is its position in the names list, and SetFilterFromRow hands that number
    // to the filter, so the order of the names matters.
    for (int k = 0; k < names.GetCount(); ++k) {
        MenuEntryClass entry;
        entry.id = k;
        entry.label = names.Get(k);
        op->AddOrUpdateEntry(entry);
    }

    // In a panel too narrow for the field the width would be negative; the maximum turns that into
    // 0.
    TextInputClass* field = AddTextInput(
        panel, fieldX, y, std::max(0, panel->GetWidth() - 2 - fieldX), "", nullptr,
        HelpText("Enter text in this field, and then turn this filter on to filter out all cards that don't match this "
             "filter's criteria."));
    // The lists are filtered again as the user types. The callback is not told which row it serves
    // and finds it by the focus.
    field->SetKeyFunction(FilterChangedFunction);
    field->SetResizeMode(6);

    editor.filterToggles[row] = toggle;
    editor.filterColumnSelectors[row] = column;
    editor.filterOperatorSelectors[row] = op;
    editor.filterValueFields[row] = field;
    // The row is switched off only after its widgets are stored, because TurnFilterOff looks them
    // up in the editor's arrays and ignores a row without a toggle.
    TurnFilterOff(row);
}

}  // namespace

void BuildFilterPanel(ViewportClass* panel)
{
    if (panel == nullptr)
        return;
    DeckEditorWidgets& editor = EditorWidgets();
    FilterPanelWidgets& filters = editor.filters;
    const int line = PanelLineHeight();
    const int rowStep = line + 7;
    // The title line sits at the bottom and the rows stack upwards from it. With a line height of
    // 13 and a panel height of 640 the step is 20, the title line is at 620, row 0 at 600 and row
    // 29 at 20.
    const int top = panel->GetHeight() - rowStep;

    LabelClass* title = AddLabel(panel, 3, top + 2, "Filters", 2);
    filters.filtersOffButton =
        AddButton(panel, title->GetRight() + 10, top, -1, GetEditionTraits().filtersOffCaption,
                  TurnFiltersOffFunction, nullptr,
                  HelpText("Left-click to turn off all card filters so all cards are displayed."));
    filters.filtersOffButton->SetResizeMode(2);
    // The button starts disabled because no row is on yet; FilterOnOffFunction enables it when one
    // is turned on.
    filters.filtersOffButton->SetIsEnabled(false);
    LabelClass* textLabel = AddLabel(panel, filters.filtersOffButton->GetRight() + 12, top + 2, "Text:");
    auto* toggle = new ButtonClass();
    toggle->Setup(panel, textLabel->GetRight() + 1, top + 2, line, line, gState->GetIsSideTextEnabled() ? "YES" : "NO",
                  ToggleDeckEditorSideText, ToggleDeckEditorSideText);
    toggle->SetResizeMode(2);
    toggle->SetName(HelpText("Left-click to toggle whether a text box for card text is permanently displayed over "
                             "the large card preview area."));
    panel->AddChild(toggle);
    filters.sideTextToggle = toggle;

    const PluginClass* plugin = gState->GetPlugin();
    // The rows take their columns from the plug-in, so without a named one only the title line is
    // built.
    if (plugin == nullptr || plugin->GetName()[0] == '\0')
        return;
    for (int row = 0; row < kRows; ++row)
        BuildFilterRow(panel, row, top - rowStep * (row + 1));
}

void TurnFilterOn(int row)
{
    if (!IsValidRow(row))
        return;
    DeckEditorWidgets& editor = EditorWidgets();
    // This text is what IsRowOn reads. The lists do not change until the row is applied.
    editor.filterToggles[row]->SetText("ON");
    editor.filterColumnSelectors[row]->SetIsEnabled(true);
    editor.filterOperatorSelectors[row]->SetIsEnabled(true);
    editor.filterValueFields[row]->SetIsEnabled(true);
}

void TurnFilterOff(int row)
{
    if (!IsValidRow(row))
        return;
    DeckEditorWidgets& editor = EditorWidgets();
    editor.filterToggles[row]->SetText("OFF");
    editor.filterColumnSelectors[row]->SetIsEnabled(false);
    editor.filterOperatorSelectors[row]->SetIsEnabled(false);
    editor.filterValueFields[row]->SetIsEnabled(false);
}

void ApplyLibraryFilter(int row)
{
    LibrarySpreadSheetClass* library = EditorWidgets().libraryList;
    if (!IsValidRow(row) || library == nullptr)
        return;
    FilterClass* filter = library->GetFilter(row);
    if (!IsRowOn(row)) {
        ClearDeckEditorSelections(0);
        filter->Disable();
        library->Resort();
        UpdateLibraryButtons();
        return;
    }
    SetFilterFromRow(*filter, row);
    filter->Enable();
    library->Resort();
    // A library selection is dropped only when no row is left, whereas the card pool moves its
    // selection to the first shown row.
    if (library->GetNumShownRows() == 0)
        library->ClearListSelection();
    UpdateLibraryButtons();
}

void ApplyCardPoolFilter(int row)
{
    DeckListSpreadSheetClass* pool = EditorWidgets().cardPoolList;
    if (!IsValidRow(row) || pool == nullptr)
        return;
    FilterClass* filter = CardPoolFilter(*pool, row);
    if (!IsRowOn(row)) {
        // The selection is dropped before the re-sort, since rows that come back can shift the
        // others and a kept row number could then mean another card.
        pool->ClearListSelection();
        filter->Disable();
        pool->Resort();
    } else if (RowText(row)[0] == '\0') {
        // An empty text counts as off for the card pool although the toggle still reads "ON"; text
        // typed later enables the record through FilterChangedFunction.
        filter->Disable();
        pool->Resort();
        pool->ClearListSelection();
    } else {
        SetFilterFromRow(*filter, row);
        filter->Enable();
        pool->Resort();
        SelectFirstCardPoolRow(*pool);
    }
}

void ApplyFilter(int row)
{
    ApplyLibraryFilter(row);
    ApplyCardPoolFilter(row);
}

void FilterOnOffFunction()
{
    ClearDeckEditorSelections(-1);
    // The callback has no argument, so the pressed row is the one whose toggle lies under the
    // mouse. With none there, row ends at kRows and nothing more is done.
    int row = 0;
    while (row < kRows && !(IsValidRow(row) && EditorWidgets().filterToggles[row]->GetIsMouseOver()))
        ++row;
    if (row == kRows)
        return;
    TextInputClass* field = EditorWidgets().filterValueFields[row];
    if (!IsRowOn(row)) {
        TurnFilterOn(row);
        // With an empty text the library is left alone for now; the first key typed in the field
        // applies the row.
        if (RowText(row)[0] != '\0')
            ApplyFilter(row);
        // The field that had the focus gives it up before this row's field takes it, so that
        // FocusedRow, which stops at the first match, finds this row.
        DeactivateFocusedTextInput();
        field->SetHasFocus(true);
        field->MoveCaretToEnd();
        if (ButtonClass* off = EditorWidgets().filters.filtersOffButton)
            off->SetIsEnabled(true);
    } else {
        field->SetHasFocus(false);
        TurnFilterOff(row);
        // This works only after TurnFilterOff: the row now reads "OFF", so the library's record is
        // disabled and not set again.
        ApplyLibraryFilter(row);
    }
    // Both branches end here, so the card pool follows a row being switched on as well as off.
    ApplyCardPoolFilter(row);
    SetNeedsRedraw();
}

void FilterChangedFunction()
{
    const int row = FocusedRow();
    if (row >= 0) {
        ApplyLibraryFilter(row);
        ApplyCardPoolFilter(row);
    }
    LeaveTiledView();
    SetNeedsRedraw();
}

void FilterPullDownFunction()
{
    // The press that opened the pull-down took the focus from the row's text field, so the row
    // chosen in cannot be told by the focus: every row that is on is applied again.
    DeckListSpreadSheetClass* pool = EditorWidgets().cardPoolList;
    // All records are set first and each list is re-sorted once at the end; calling ApplyFilter
    // for each row would re-sort both lists up to 30 times.
    bool poolFiltered = false;
    for (int row = 0; row < kRows; ++row) {
        if (!IsValidRow(row) || !IsRowOn(row))
            continue;
        if (LibrarySpreadSheetClass* library = EditorWidgets().libraryList) {
            SetFilterFromRow(*library->GetFilter(row), row);
            library->GetFilter(row)->Enable();
        }
        // A row without text does not filter the card pool, in line with ApplyCardPoolFilter.
        if (pool != nullptr && RowText(row)[0] != '\0') {
            FilterClass* filter = CardPoolFilter(*pool, row);
            SetFilterFromRow(*filter, row);
            filter->Enable();
            poolFiltered = true;
        }
    }
    if (LibrarySpreadSheetClass* library = EditorWidgets().libraryList) {
        library->Resort();
        if (library->GetNumShownRows() == 0)
            library->ClearListSelection();
        UpdateLibraryButtons();
    }
    if (pool != nullptr) {
        pool->Resort();
        // The card pool's selection jumps to the top only when a row with text filters it;
        // otherwise it is not moved here.
        if (poolFiltered)
            SelectFirstCardPoolRow(*pool);
    }
    LeaveTiledView();
    SetNeedsRedraw();
}

void TurnFiltersOffFunction()
{
    DeckEditorWidgets& editor = EditorWidgets();
    if (ButtonClass* off = editor.filters.filtersOffButton)
        off->SetIsEnabled(false);
    for (int row = 0; row < kRows; ++row) {
        if (!IsValidRow(row))
            continue;
        // The row has to read "OFF" before it is applied, or the two calls below would enable its
        // records again.
        TurnFilterOff(row);
        if (RowText(row)[0] != '\0') {
            ApplyLibraryFilter(row);
            ApplyCardPoolFilter(row);
        }
        // A row that was on with an empty text is skipped above, yet its library record may be
        // enabled, so the record is disabled here whatever the text.
        if (editor.libraryList != nullptr)
            editor.libraryList->GetFilter(row)->Disable();
    }
    ClearQuickSearchFunction();
    SetNeedsRedraw();
}
