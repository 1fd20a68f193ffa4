// The deck editor's library panel: quick search, format, the library list and its buttons, and
// what they do to the deck being edited.
#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"
#include "prefs/Preferences.h"
#include "screens/deckeditor/DeckEditorOptions.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/DeckEditorSelections.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/LibrarySpreadSheet.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/ScreenWidgets.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/ScrollBar.h"
#include "ui/WidgetTree.h"

#include <algorithm>
#include <string>

namespace {

LibraryPanelWidgets& LibraryWidgets()
{
    return EditorWidgets().library;
}

// Null is a normal answer here: BuildLibraryPanel stores the list only once it has been built, so
// the callbacks below test the pointer before they use it.
LibrarySpreadSheetClass* Library()
{
    return EditorWidgets().libraryList;
}

// Dereferences gState and its plugin pointer without a test, so call it only while a plugin object
// exists. An object with an empty name is possible too; ScrollLibraryListFunction tests for that
// case.
PluginClass& LibraryPlugin()
{
    return *gState->GetPlugin();
}

bool IsCard(int card)
{
    return IsPluginCardIndex(card);
}

// The card of the library's selected line; -1 with none.
int SelectedCard()
{
    const LibrarySpreadSheetClass* library = Library();
    return library != nullptr ? library->GetSelectedCard() : -1;
}

// The list of the current deck zone; null when there is none.
void ShowAndRequest(int card)
{
    ShowCardPreview(card);
    // The request goes out whether or not the image is loaded and whatever the mouse-over setting
    // says. The hover and click handlers apply such tests themselves and do not come through here.
    LibraryPlugin().RequestCardImage(card);
}

// The selected card added times to the current deck zone, then shown.
void AddSelectedCard(int times)
{
    // The card is read once, before the loop, so all the copies are of the same card even if
    // adding one were to move the selection.
    const int card = SelectedCard();
    if (!IsCard(card))
        return;
    for (int i = 0; i < times; ++i)
        AddCardToCurrentDeckZone(card);
    ShowAndRequest(card);
}

// The list between the top row (its lower edge at top) and the button row above bottom.
LibrarySpreadSheetClass* BuildLibraryList(ViewportClass* panel, int bottom, int top)
{
    PluginClass& plugin = LibraryPlugin();
    auto* list = new LibrarySpreadSheetClass();
    panel->AddChild(list);
    // Displayed column k holds data column GetColumnOrder(k).
    // LibrarySpreadSheetClass::GetDataColumn makes the same lookup to fetch cell text, so the two
    // must agree: with an order of 0, 3, 1, displayed column 1 is titled from and filled with data
    // column 3.
    for (int k = 0; k < plugin.GetNumOrderedColumns(); ++k)
        list->AddColumn(plugin.GetColumnName(plugin.GetColumnOrder(k)));
    // Positions count upward from the panel's lower edge. With top 277, bottom 29 and a header 18
    // high, the list gets 277 - 2 - 18 - 29 = 228. A panel too small for both button rows gives a
    // negative number, which is held at 0.
    const int height = std::max(0, top - 2 - list->GetHeaderHeight() - bottom);
    list->SetupSpreadSheet(panel, 3, bottom, std::max(0, panel->GetWidth() - 16), height);
    list->SetResizeMode(7);
    // Room for every card of the plugin, since with no filter on the list may have to show nearly
    // all of them.
    list->SetRowCapacity(plugin.GetNumEntries());
    // The saved sort keys go in before BuildLibraryPanel calls Resort, so the first order the user
    // sees already follows them.
    ApplySortKeys(*list, gState->GetDeckListSettings().libraryListSortByColumn);
    // Both widgets come from BuildTopRow, which therefore has to run first. The format selector
    // stays null when the plugin defines no formats, and the list then treats every card as being
    // in the format.
    list->SetQuickSearchField(LibraryWidgets().quickSearchField);
    list->SetFormatSelector(LibraryWidgets().formatSelector);
    // The card buttons call these same two functions, so a key press in the list and a click on +1
    // or -1 change the deck by one path.
    list->SetAddCardFunction(AddCardToCurrentDeckZone);
    list->SetRemoveCardFunction(RemoveCardFromCurrentDeckZone);
    list->SetTiledViewFunction(TileLibraryFunction);
    // The tiled view covers the list: no row under the pointer then.
    list->SetHoverLock(reinterpret_cast<const unsigned char*>(&gState->GetProgramState().isTiledView));
    list->SetHoverFunction(LibraryHoverFunction);
    list->SetRowPressFunction(LibraryClickFunction);
    list->SetDoubleClickFunction(LibraryDoubleClickFunction);
    list->SetSortedFunction(UpdateLibraryCounts);
    list->SetDeselectFunction(LibraryDeselectFunction);
    list->SetSelectFunction(LibraryEnterFunction);
    list->SetName(HelpText("Select a card and hit the + or - buttons below to add the selected card to the deck list. Or "
                       "just drag a card to the deck list above (or drop it on a deck zone tab). While dragging a "
                       "card, the right and left arrow keys will increment or decrement the number of cards you are "
                       "moving. You can also add a card to the deck list above by double-clicking the card in the "
                       "library list."));
    return list;
}

// The top row: quick search, "Clear", the counts, the format and "Card Pool and Packs...".
void BuildTopRow(ViewportClass* panel, int top)
{
    LibraryPanelWidgets& widgets = LibraryWidgets();
    const PluginClass& plugin = LibraryPlugin();
    const FontClass font;
    // Returns the widget so that a call such as SetIsEnabled can be chained onto it.
    auto topAnchored = [](ObjectClass* widget) {
        widget->SetResizeMode(2);
        return widget;
    };

    LabelClass* searchLabel = AddLabel(panel, 3, top + 2, GetEditionTraits().quickSearchCaption);
    widgets.quickSearchField =
        AddTextInput(panel, searchLabel->GetRight() + 4, top, 120 - font.GetTextWidth(1, ".txt"), "", nullptr,
                     HelpText("Enter text here to perform a quick filter of the cards below. This is a filter of the "
                          "type card \"name begins with\"."));
    widgets.quickSearchField->SetKeyFunction(QuickSearchChangedFunction);
    widgets.quickSearchField->SetClearFunction(QuickSearchClearedFunction);
    widgets.clearButton =
        AddButton(panel, widgets.quickSearchField->GetRight() + 4, top, -1, "Clear", ClearQuickSearchFunction, nullptr,
                  HelpText("Left-click this button to clear the quick filter to the left."));
    // Starts disabled because the field starts empty. QuickSearchChangedFunction enables it once
    // there is text to clear.
    topAnchored(widgets.clearButton)->SetIsEnabled(false);

    const int shownX = widgets.clearButton->GetRight() + 12;
    widgets.shownLabel = AddLabel(panel, shownX, top + 2, "Shown:0");
    // The next label is placed by the width of a five-digit count, not by the "Shown:0" it starts
    // with, so the labels need not move or overlap as UpdateLibraryCounts writes larger numbers.
    const int totalX = shownX + font.GetTextWidth(1, "Shown: 00000");
    widgets.totalLabel = AddLabel(panel, totalX, top + 2, "Total:0");
    int x = totalX + font.GetTextWidth(1, "Total: 00000");
    // Without formats neither the caption nor the selector is made, and x stays where the total
    // ends, so the card pool button moves left into the gap.
    if (plugin.GetNumFormats() > 0) {
        LabelClass* formatLabel = AddLabel(panel, x, top + 2, "Format:");
        widgets.formatSelector =
            AddPullDown(panel, formatLabel->GetRight() + 4, top, 60, LibraryFormatPullDownFunction,
                        HelpText("Use this menu to select a plugin-defined filter that applies to all cards below."));
        // "Any" is no format's entry but the choice that switches the format filter off:
        // GetSelectedFormat looks the chosen text up among the plugin's format names and answers
        // -1 when none matches.
        widgets.formatSelector->AddEntry("Any", nullptr);
        for (int format = 0; format < plugin.GetNumFormats(); ++format)
            widgets.formatSelector->AddEntry(plugin.GetFormatName(format), nullptr);
        x = widgets.formatSelector->GetRight() + 12;
    }
    widgets.cardPoolButton =
        AddButton(panel, x, top, -1, GetEditionTraits().cardPoolCaption,
                  ToggleCardPoolModeFunction, nullptr,
                  HelpText("Left-click to enter card pool and packs mode, where you can open virtual packs and manage "
                       "a restricted card pool."));
    // A plugin without packs still gets the button, but disabled.
    topAnchored(widgets.cardPoolButton)->SetIsEnabled(plugin.GetNumPacks() > 0);
    if (GetEditionTraits().hasLibraryFiltersButton)
        topAnchored(AddButton(panel, widgets.cardPoolButton->GetRight() + 12, top, -1, "Library Filters OFF", nullptr,
                              nullptr));
}

// The bottom row: the card buttons, "Ignoring doubles:", "View tiled" and "Load All Images".
void BuildButtonRow(ViewportClass* panel, int y)
{
    LibraryPanelWidgets& widgets = LibraryWidgets();
    const std::string prefix = GetEditionTraits().libraryCardButtonPrefix;
    struct CardButton
    {
        const char* caption;
        ObjectCallback action;
        const char* help;
    };
    // The order here is the order on screen and in widgets.cardButtons. The array's size comes
    // from kNumCardButtons, so raising that constant without adding an entry leaves a null
    // caption, which the string addition below cannot take.
    const CardButton buttons[LibraryPanelWidgets::kNumCardButtons] = {
        {"+1", LibraryPlusOneFunction,
         "Left-click to add 1 of the selected card in the library list to the deck list above."},
        {"+4", LibraryPlusFourFunction,
         "Left-click to add 4 of the selected card in the library list to the deck list above."},
        {"+10", LibraryPlusTenFunction,
         "Left-click to add 10 of the selected card in the library list to the deck list above."},
        {"-1", LibraryMinusOneFunction,
         "Left-click to subtract 1 of the selected card in the library list from the deck list above."},
        {"-ALL", LibraryMinusAllFunction,
         "Left-click to subtract all of the selected card in the library list from the deck list above."},
    };
    // x is a running left edge: each button starts 2 past the right edge of the one before, so a
    // longer caption prefix pushes the whole row along, including the doubles toggle and the image
    // buttons.
    int x = 3;
    for (int i = 0; i < LibraryPanelWidgets::kNumCardButtons; ++i) {
        const CardButton& b = buttons[i];
        widgets.cardButtons[i] = AddButton(panel, x, y, -1, (prefix + b.caption).c_str(), b.action, nullptr,
                                           HelpText(b.help));
        widgets.cardButtons[i]->SetResizeMode(1);
        x = widgets.cardButtons[i]->GetRight() + 2;
    }

    const int line = PanelLineHeight();
    LabelClass* doublesLabel = AddLabel(panel, x + 12, y + 2, "Ignoring doubles:");
    doublesLabel->SetResizeMode(1);
    auto* toggle = new ButtonClass();
    toggle->Setup(panel, doublesLabel->GetRight() + 1, y + 2, line, line, "NO", IgnoreDoublesFunction, nullptr);
    // The toggle starts from the saved setting, which ApplyFilters reads directly.
    // IgnoreDoublesFunction keeps the two in step afterwards.
    toggle->SetToggleState(gState->GetDeckListSettings().libraryIgnoreDoubles);
    toggle->SetResizeMode(1);
    // HelpText can give null, and the toggle then goes without a name.
    if (const char* tooltip =
            HelpText("Left-click to toggle whether cards with the same name are all listed, or if multiple cards "
                     "with the same name (besides the first instance) are not dispalyed."))
        toggle->SetName(tooltip);
    panel->AddChild(toggle);
    widgets.ignoreDoublesToggle = toggle;

    widgets.tiledButton =
        AddButton(panel, toggle->GetRight() + 12, y, -1, "View tiled", TileLibraryFunction, nullptr,
                  HelpText("Left-click to tile all of the cards listed in the library visually across this window. Hit "
                       "the escape key or spacebar to stop viewing the cards tiled. Instead of clicking this button, "
                       "you can also mouse over the library list and hit the spacebar to tile the card images. While "
                       "the card images are tiled, you can use your scroll wheel to make them larger or smaller, or "
                       "you can also left-click and drag up or down on the large preview card image."));
    widgets.loadImagesButton =
        AddButton(panel, widgets.tiledButton->GetRight() + 2, y, -1, "Load All Images", LoadAllLibraryImagesFunction,
                  nullptr,
                  HelpText("Left-click to load all of the card images of cards shown in the library list. By default, "
                       "card images will download and load on mouse over, so this button is generally not "
                       "necessary."));
    widgets.tiledButton->SetResizeMode(1);
    widgets.loadImagesButton->SetResizeMode(1);
    // When images load on mouse-over, loading them in bulk has little use, so the button is both
    // disabled and hidden. The setting is read while the panel is built; this function does not
    // follow a later change.
    const bool onHover = gState->GetDisplaySettings().isLoadImageOnMouseOver;
    widgets.loadImagesButton->SetIsEnabled(!onHover);
    widgets.loadImagesButton->SetIsVisible(!onHover);
}

}  // namespace

// Builds the panel in an order its parts depend on: the widget record is reset, the two rows are
// made, then the list that reads the top row's widgets, then the scroll bar that is set up with
// the list. The first sort and the button states come last, when everything they touch exists.
void BuildLibraryPanel(ViewportClass* panel)
{
    if (panel == nullptr)
        return;
    LibraryPanelWidgets& widgets = LibraryWidgets();
    // Drops the pointers of any earlier build. Widgets made only under a condition, such as the
    // format selector, then read as null instead of pointing at the previous panel's.
    widgets = LibraryPanelWidgets{};
    const int line = PanelLineHeight();
    // With a line height of 16 and a panel 300 high, the top row sits at 300 - 23 = 277.
    const int top = panel->GetHeight() - (line + 7);
    const int buttonRow = 5;
    BuildTopRow(panel, top);
    BuildButtonRow(panel, buttonRow);

    // The list starts above the button row: with a line height of 16 that is 5 + 16 + 8 = 29.
    LibrarySpreadSheetClass* list = BuildLibraryList(panel, buttonRow + line + 4 + 4, top);
    // Has to be stored before Resort below, because UpdateLibraryCounts, the list's sorted
    // callback, finds the list through this pointer and does nothing while it is null.
    EditorWidgets().libraryList = list;
    auto* scroll = new ScrollBarClass();
    scroll->Setup(panel, ScrollBarClass::kVertical, list);
    scroll->SetChangeFunction(ScrollLibraryListFunction);
    panel->AddChild(scroll);
    widgets.scrollBar = scroll;

    list->Resort();
    // A list with no selected line leaves the card buttons disabled from the start.
    UpdateLibraryButtons();
}

// Shown counts the rows that passed the filters, Total all the cards of the plugin, tokens
// included. It is the list's sorted callback, so the numbers can follow each new filtering.
void UpdateLibraryCounts()
{
    LibrarySpreadSheetClass* library = Library();
    if (library == nullptr)
        return;
    LibraryPanelWidgets& widgets = LibraryWidgets();
    if (widgets.shownLabel != nullptr)
        widgets.shownLabel->SetText("Shown:" + std::to_string(library->GetNumShownRows()));
    if (widgets.totalLabel != nullptr)
        widgets.totalLabel->SetText("Total:" + std::to_string(library->GetNumEntries()));
    const DeckListSpreadSheetClass* deck = CurrentDeckList();
    // With no rows in the current deck list there is nothing a deck selection could refer to, so
    // it is cleared here as well.
    if (deck != nullptr && deck->GetNumShownRows() == 0)
        ClearDeckEditorSelections(1);
}

void UpdateLibraryButtons()
{
    const LibrarySpreadSheetClass* library = Library();
    // Tests the selected index, not the card behind it. A missing list counts as no selection and
    // disables the buttons.
    const bool selected = library != nullptr && library->GetSelectedIndex() != -1;
    for (ButtonClass* button : LibraryWidgets().cardButtons)
        SetEnabled(button, selected);
}

// ---- Quick search ----

void QuickSearchChangedFunction()
{
    LibrarySpreadSheetClass* library = Library();
    LibraryPanelWidgets& widgets = LibraryWidgets();
    if (library == nullptr)
        return;
    const TextInputClass* field = widgets.quickSearchField;
    // Text in the field moves the list to its top and selects the first match. An emptied field
    // only lists the cards again and leaves the selected index and the scroll position to the
    // list.
    if (field != nullptr && field->GetTextLength() > 0) {
        // Resort comes first, so that index 0 and the row count tested below refer to the matches
        // for the new text.
        library->Resort();
        library->SetFirstVisibleRow(0);
        library->SetSelectedIndex(0);
        ClearDeckEditorSelections(1);
        SetEnabled(widgets.clearButton, true);
        SetEnabled(EditorWidgets().filters.filtersOffButton, true);
        // With no match, the index 0 set above has no row behind it. It must be dropped before
        // UpdateLibraryButtons runs, or the card buttons would be enabled with no card to act on.
        if (library->GetNumShownRows() == 0)
            library->ClearListSelection();
    } else {
        library->Resort();
        SetEnabled(widgets.clearButton, false);
        ClearDeckEditorSelections(1);
    }
    UpdateLibraryButtons();
    SetNeedsRedraw();
}

// Emptying the quick search leaves the filter rows' records as they are: row 0 keeps filtering
// while it reads "ON".
void QuickSearchClearedFunction()
{
    if (LibrarySpreadSheetClass* library = Library())
        library->Resort();
    SetEnabled(LibraryWidgets().clearButton, false);
    UpdateLibraryButtons();
    SetNeedsRedraw();
}

// Empties the field and then runs the same path as typing, which takes its empty-text branch and
// lists the cards again.
void ClearQuickSearchFunction()
{
    TextInputClass* field = LibraryWidgets().quickSearchField;
    if (field != nullptr)
        field->SetText("");
    // QuickSearchChangedFunction does this too, but it returns early when there is no list, and
    // the button must go dark in that case as well.
    SetEnabled(LibraryWidgets().clearButton, false);
    QuickSearchChangedFunction();
    // Whatever text input had the focus gives it up first. Done after the lines below, this would
    // take the focus from the quick search again.
    DeactivateFocusedTextInput();
    if (field != nullptr) {
        field->SetCaret(0);
        field->SetHasFocus(true);
    }
}

void IgnoreDoublesFunction()
{
    // A reference into the settings, so the flip is in place before Resort, whose filtering reads
    // the setting, and before SavePreferences writes it out.
    bool& ignore = gState->GetDeckListSettings().libraryIgnoreDoubles;
    ignore = !ignore;
    if (ButtonClass* toggle = LibraryWidgets().ignoreDoublesToggle)
        toggle->SetToggleState(ignore);
    if (LibrarySpreadSheetClass* library = Library())
        library->Resort();
    SavePreferences();
    SetNeedsRedraw();
}

void LibraryFormatPullDownFunction()
{
    // The chosen format is not passed along: the list holds the selector and reads its entry when
    // it filters.
    if (LibrarySpreadSheetClass* library = Library())
        library->Resort();
    SetNeedsRedraw();
}

// ---- The card buttons ----

void LibraryPlusOneFunction()
{
    AddSelectedCard(1);
}

void LibraryPlusFourFunction()
{
    AddSelectedCard(4);
}

void LibraryPlusTenFunction()
{
    AddSelectedCard(10);
}

void LibraryMinusOneFunction()
{
    const int card = SelectedCard();
    if (!IsCard(card))
        return;
    // Removes through the same function as the list's minus and left arrow keys. The card is shown
    // afterwards even if the deck held no copy.
    RemoveCardFromCurrentDeckZone(card);
    ShowAndRequest(card);
}

void LibraryMinusAllFunction()
{
    const int card = SelectedCard();
    if (!IsCard(card))
        return;
    // Works on the deck's list directly to drop the card's whole row, so it has to refresh the
    // editor itself. With no current deck list only the preview changes.
    if (DeckListSpreadSheetClass* deck = CurrentDeckList()) {
        deck->RemoveCardRow(card);
        RefreshDeckEditorState();
    }
    ShowAndRequest(card);
}

// ---- The list's events ----

void LibraryHoverFunction()
{
    const LibrarySpreadSheetClass* library = Library();
    // The column count is a divisor below, so a list without columns must leave here.
    if (library == nullptr || gState->GetIsTiledView() || library->GetNumColumns() <= 0)
        return;
    // Cells count from the header row's.
    const int cell = library->GetHoveredCell();
    // Whole-row division, less one for the header. With 5 columns, cells 0 to 4 are the header and
    // cell 12 gives 12 / 5 - 1 = 1, the second shown row.
    const int shown = cell / library->GetNumColumns() - 1;
    if (cell < library->GetNumColumns() || shown < 0)
        return;
    const int card = library->GetShownCard(shown);
    if (!IsCard(card))
        return;
    ShowCardPreview(card);
    if (gState->GetDisplaySettings().isLoadImageOnMouseOver)
        LibraryPlugin().RequestCardImage(card);
}

void LibraryClickFunction()
{
    const StateWidgets& widgets = GetWidgets();
    // A press is ignored while the tiled view is up or while the join or hosting window is shown.
    if (gState->GetIsTiledView() || IsShown(widgets.joinByIpWindow) || IsShown(widgets.gameHostingWindow))
        return;
    const int card = SelectedCard();
    if (!IsCard(card)) {
        // A press that hits no card passes -2 to the preview where a card index would go.
        ShowCardPreview(-2);
    } else {
        ShowCardPreview(card);
        PluginClass& plugin = LibraryPlugin();
        if (!plugin.AreCardImagesLoaded(card))
            plugin.RequestCardImage(card);
        // The order of these tests matters, because PlayCardSound acts as well as answers. It runs
        // only with Alt and Control both down, and the name is spoken only if it returned false
        // and text to speech is on.
        if (gState->GetIsAltDown() && gState->GetIsControlDown() && !plugin.PlayCardSound(card) &&
            gState->GetIsCardTextToSpeech())
            plugin.SpeakCardName(card);
    }
    // The deck side's selections go before the two button updates, so that the buttons are worked
    // out from the library's selection alone.
    ClearDeckEditorSelections(1);
    DeactivateFocusedTextInput();
    UpdateDeckEditorButtons();
    UpdateLibraryButtons();
}

// The list's select callback. Unlike a click it leaves the focused text input alone, so a
// selection made while typing a quick search does not interrupt the typing.
void LibraryEnterFunction()
{
    if (gState->GetIsTiledView())
        return;
    const int card = SelectedCard();
    if (!IsCard(card))
        return;
    ShowAndRequest(card);
    ClearDeckEditorSelections(1);
    SetNeedsRedraw();
}

void LibraryDeselectFunction()
{
    ClearDeckEditorSelections(1);
    UpdateDeckEditorButtons();
    UpdateLibraryButtons();
}

void LoadAllLibraryImagesFunction()
{
    const LibrarySpreadSheetClass* library = Library();
    if (library == nullptr)
        return;
    PluginClass& plugin = LibraryPlugin();
    // Goes through the shown rows, so cards that are filtered out are not requested. Cards with
    // loaded images are skipped, which lets a second click ask only for what is still lacking.
    for (int i = 0; i < library->GetNumShownRows(); ++i) {
        const int card = library->GetShownCard(i);
        if (IsCard(card) && !plugin.AreCardImagesLoaded(card))
            plugin.RequestCardImage(card);
    }
    SetNeedsRedraw();
}

// Reports the scroll range in rows through its three pointers, none of which may be null. They are
// zeroed first, so each early return leaves an empty range.
void ScrollLibraryListFunction(int* total, int* position, int* visible)
{
    *total = *position = *visible = 0;
    LibrarySpreadSheetClass* library = Library();
    if (library == nullptr || LibraryPlugin().GetName()[0] == '\0')
        return;
    *total = library->GetNumShownRows();
    *position = std::max(0, library->GetFirstVisibleRow());
    *visible = library->GetPageSize();
}
