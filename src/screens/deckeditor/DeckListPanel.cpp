// The deck editor's deck list panel: the deck-zone lists, their tabs and the deck's buttons, and
// the refreshers of its pull-downs.
#include "screens/deckeditor/DeckEditorPanels.h"

#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/State.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/StateWidgets.h"
#include "deck/Deck.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckEditing.h"
#include "screens/deckeditor/DeckEditorOptions.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/DeckScreenActions.h"
#include "screens/deckeditor/EditedDeck.h"
#include "screens/FileBrowserWindow.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/ScreenWidgets.h"
#include "ui/widgets/ScrollBar.h"
#include "ui/widgets/Tab.h"

#include <algorithm>
#include <string>

namespace {

// Each pull-down of the panel gets this width, whatever names it is to hold.
constexpr int kSelectorWidth = 60;
constexpr int kButtonGap = 2;   // between the buttons of one group
// The limit for the two load-target pull-downs; the recent-deck pull-down has its own,
// kMaxRecentDeckEntries.
constexpr int kMaxLoadEntries = 40;
constexpr int kDeckListRows = 1000;

// ---- Help texts ----

constexpr const char* kPlusHelp[] = {
    "Left-click to increment the selected card in the deck list by 1.",
    "Left-click to increment the selected card in the deck list by 3.",
    "Left-click to increment the selected card in the deck list by 10.",
    "Left-click to decrement the selected card in the deck list by 1.",
    "Left-click remove all of the selected card from the deck list.",
};
constexpr const char* kCombineHelp =
    "Left-click to toggle whether or not cards with the same name (but from different sets) are all added or removed "
    "as if they were the same card.";
constexpr const char* kTiledDeckHelp =
    "Left-click to tile all of the cards listed in the deck list visually across this window. Hit the escape key or "
    "spacebar to stop viewing the cards tiled. Instead of clicking this button, you can also mouse over the deck list "
    "and hit the spacebar to tile the card images. While the card images are tiled, you can use your scroll wheel to "
    "make them larger or smaller, or you can also left-click and drag up or down on the large preview card image.";
constexpr const char* kLoadEntireHelp =
    "Left-click to load all of the deck zones to their corresponding game zones. This will also set the game window "
    "to be active. You can also load a deck by right-clicking on a player's avatar (on the far left of the game "
    "window). To load a single deck zone to a single game zone one at a time, use the \"Load to zone\" button to the "
    "right.";
constexpr const char* kLoadZoneHelp =
    "Left-click to load just the deck zone currently displayed above (and only that deck zone) to the game zone "
    "selected in the pulldown menu to the right.";
constexpr const char* kZoneSelectorHelp =
    "Select the game zone that you want to load to. Only the cards from the currently selected deck zone will be "
    "loaded. If you want to load all of your deck zones to all of their corresponding game zones at once, use the "
    "\"Load entire deck to you\" button.";
constexpr const char* kLoadSharedHelp =
    "Left-click to load just the shared deck zone currently displayed above (and only that shared deck zone) to the "
    "shared game zone selected in the pulldown menu to the right. Left-clicking this button will also make the game "
    "window active. To NOT make the game window active and keep the deck editor window active, instead right-click "
    "this button.";
constexpr const char* kSharedSelectorHelp =
    "Select the shared game zone that you want to load to. Only the cards from the currently selected shared deck "
    "zone will be loaded.";
constexpr const char* kListHelp =
    "Select a card and hit the + or - buttons below to add or remove cards from this deck list. Or just drag a card "
    "to to the deck list (or drop it on a deck zone tab). While dragging a card, the right and left arrow keys will "
    "increment or decrement the number of cards you are moving.";
constexpr const char* kTabHelp =
    "Left-click to select this deck zone to be edited in the deck list below. For each deck zone a plugin has, there "
    "is a deck zone tab to select which deck zone is being editted. You can also drag a card onto a deck zone tab to "
    "add it to that deck zone.";
constexpr const char* kDetailsHelp =
    "Left-click this button to view or edit a deck's information, such as creator name and other notes. Only .dek "
    "files will preserve this sort of deck information. When you are done viewing/editing the deck information, "
    "left-click this button again to hide the deck information window.";
constexpr const char* kSaveHelp =
    "Left-click this button to save the current deck zones in the .dek deck file format. The name the file is saved "
    "as is what is in the \"Deck name\" field above. The deck is saved in your plugin's decks folder.";
constexpr const char* kExportHelp =
    "Left-click to export the current deck zones to the .txt deck file format. A .txt deck file may not preserve the "
    "exact version of a card (if your plugin has multiple cards with the same name) that you added to the deck, and "
    "no additional deck information (such as the creator's name) will be saved, but a .txt deck file is very simple "
    "and readable, consisting of just a quantity and a card name for each entry.";
constexpr const char* kCopyHelp =
    "Left-click this button to copy the selected deck list to your clipboard (so that you can post it elsewhere, such "
    "as a website). The cards will be listed in a very simple and readable quantity plus card name format.";
constexpr const char* kNewDeckHelp =
    "Left-click this button to erase the contents of the deck list below. Note that any unsaved changes will be lost.";
constexpr const char* kOpenRecentHelp =
    "Left-click this button to load a recent deck which is displayed in the pulldown menu to the right.";
constexpr const char* kRecentSelectorHelp = "Use this pulldown menu to select a recent deck.";
constexpr const char* kBrowseHelp = "Left-click this button to browse your plugin's decks folder for a deck to load.";
constexpr const char* kUrlHelp =
    "If you have a deck file uploaded to a website, copy the URL of that deck file to your clipboard, and then "
    "left-click this button to load that deck in Tavvikard directly from the URL. Note that a valid URL must either "
    "end in \".dek\" or \".txt\" and the linked file must be in a valid deck file format.";
constexpr const char* kPasteHelp =
    "If you come across a deck list on a website, or if you have a list of cards in a file, you can select the list "
    "of cards and copy the list to your clipboard. Once copied to your clipboard, left-click this button to paste "
    "that deck into the deck editor. This won't always work because there are many different possible ways that "
    "people can write a deck list, but Tavvikard is pretty good and importing deck lists in this manner. Note that "
    "the copied deck list will be pasted to the currently active deck zone. If your deck list has more than one deck "
    "zone (like a sideboard for example), you will need to paste to each deck zone individually. (You can switch "
    "which deck zone is active by left-clicking on its tab.)";
constexpr const char* kDeckNameHelp =
    "Enter the file name you want to save this deck as and then either hit the return key, or click the \"Save "
    "deck\" button.";

// Places the controls of one row left to right.
class RowCursor
{
public:
    // mX is the left edge of the next control and moves on with every Place; y stays the same for
    // the whole row. topAnchored decides whether Place also sets a resize mode.
    RowCursor(ViewportClass* panel, int x, int y, bool topAnchored)
        : mPanel(panel), mX(x), mY(y), mTopAnchored(topAnchored)
    {
    }

    int GetX() const { return mX; }
    void Skip(int pixels) { mX += pixels; }

    // The width passed is -1, not a pixel count, so the next control's position has to come from
    // the finished button's right edge, which Place reads.
    ButtonClass* Button(const char* text, ObjectCallback left, ObjectCallback right, const char* help, int gap = kButtonGap)
    {
        return Place(AddButton(mPanel, mX, mY, -1, text, left, right, HelpText(help)), gap);
    }
    // Puts down two widgets, the label 4 pixels higher than the toggle, but returns just the
    // toggle, the one whose state callers change later.
    ButtonClass* Toggle(const char* label, bool on, ObjectCallback change, const char* help)
    {
        Place(AddLabel(mPanel, mX, mY + 4, label), 4);
        return Place(AddToggle(mPanel, mX, mY, on, change, nullptr, HelpText(help)), kGroupGap);
    }
    // The entry limit is set before the selector is returned, so it holds before a caller adds the
    // first name.
    PullDownSelectorClass* Selector(int entries, ObjectCallback change, const char* help)
    {
        PullDownSelectorClass* selector = AddPullDown(mPanel, mX, mY, kSelectorWidth, change, HelpText(help));
        selector->SetMaxNumEntries(entries);
        return Place(selector, kGroupGap);
    }

    // A template so that callers get their widget back with its own type and can store it in a
    // typed handle without a cast.
    template <class Widget>
    Widget* Place(Widget* widget, int gap)
    {
        // The tab row and the file row at the top of the panel ask for this mode; the bottom row
        // keeps what its widgets were built with.
        if (mTopAnchored)
            widget->SetResizeMode(2);
        // A widget whose right edge is at 35, placed with a gap of 2, puts the next one at 37.
        mX = widget->GetRight() + gap;
        return widget;
    }

private:
    ViewportClass* mPanel;
    int mX;
    int mY;
    bool mTopAnchored;
};

// Row 1 along the bottom edge: the count buttons, the list options and the load buttons.
void BuildCountAndLoadRow(ViewportClass* panel, int y)
{
    DeckListPanelWidgets& widgets = EditorWidgets().deckPanel;
    RowCursor row(panel, 5, y, false);
    // Captions, actions, kPlusHelp and the countButtons handles are matched by index, so a change
    // in order or number has to be made in all four.
    constexpr const char* kCaptions[] = {"+1", "+3", "+10", "-1", "-ALL"};
    constexpr ObjectCallback kActions[] = {DeckListPlusOneFunction, DeckListPlusThreeFunction, DeckListPlusTenFunction,
                                           DeckListMinusOneFunction, DeckListMinusAllFunction};
    for (int i = 0; i < DeckListPanelWidgets::kNumCountButtons; ++i)
        widgets.countButtons[i] = row.Button(kCaptions[i], kActions[i], nullptr, kPlusHelp[i]);
    // The last count button already left kButtonGap (2) behind it; skipping 8 more makes the full
    // group gap of 10.
    row.Skip(kGroupGap - kButtonGap);
    const DeckListSettings& settings = gState->GetDeckListSettings();
    widgets.combineReprintsToggle =
        row.Toggle("Combine reprints:", settings.combineReprints != 0, ToggleCombineReprints, kCombineHelp);
    // Without this override the toggle is not built and its handle stays null, which
    // ToggleDeckListMode checks for.
    if (GetScreensLegacyOverrides().deckListModeSorts)
        widgets.listModeToggle = row.Toggle("Auto-sort:", settings.displayMode != 0, ToggleDeckListMode, nullptr);
    widgets.tiledButton = row.Button("View tiled", TileDeckListFunction, nullptr, kTiledDeckHelp, kGroupGap);
    // The lists have no rows yet at this point, so there is nothing to tile.
    widgets.tiledButton->SetIsEnabled(false);
    // This edition's row ends here. The handles of the zone and shared load controls stay null,
    // and RefreshDeckLoadSelectors has to cope with that.
    if (GetEditionTraits().hasCommunalDeckLoad) {
        widgets.loadEntireDeckButton =
            row.Button("Load to you", LoadEntireDeckToYouFunction, nullptr, nullptr, kGroupGap);
        row.Button("Load as communal deck", LoadAsCommunalDeckFunction, nullptr, nullptr, kGroupGap);
        row.Button("Deck filters OFF", TurnFiltersOffFunction, nullptr, nullptr, kGroupGap);
        return;
    }
    widgets.loadEntireDeckButton =
        row.Button("Load entire deck to you", LoadEntireDeckToYouFunction, nullptr, kLoadEntireHelp, kGroupGap);
    widgets.loadToZoneButton = row.Button("Load to zone:", LoadDeckZoneToZoneFunction, nullptr, kLoadZoneHelp);
    // No change callback: choosing a zone here loads nothing until the button to its left is
    // pressed.
    widgets.loadZoneSelector = row.Selector(kMaxLoadEntries, nullptr, kZoneSelectorHelp);
    widgets.loadToSharedButton =
        row.Button("Load to shared:", LoadToSharedAndShowTableFunction, LoadToSharedFunction, kLoadSharedHelp);
    widgets.loadSharedSelector = row.Selector(kMaxLoadEntries, nullptr, kSharedSelectorHelp);
    // The shared zones' names go in at once, while the game zones' names wait for
    // RefreshDeckLoadSelectors, which knows the selected deck zone's target.
    const PluginClass& plugin = *gState->GetPlugin();
    for (int zone = 0; zone < plugin.GetNumSharedZones(); ++zone)
        widgets.loadSharedSelector->FindOrAddEntry(plugin.GetSharedZoneName(zone));
}

// One deck zone's list with its scroll bar, between the bottom row and the tab row.
void BuildDeckZoneList(ViewportClass* panel, int zone, int bottom, int top)
{
    DeckEditorWidgets& editor = EditorWidgets();
    // The list is told its zone index, which SetDeckListSorting below reads back to choose the
    // comparator. The panel takes the list as a child; the handle stored later does not own it.
    auto* list = new DeckListSpreadSheetClass(zone);
    panel->AddChild(list);
    AddDeckListColumns(*list);
    // The 16 pixels left over hold the inset of 3 on the left and the scroll bar.
    const int width = std::max(0, panel->GetWidth() - 16);
    // The header's height is taken off the space between bottom and top, so that rows and header
    // together end at top. The max keeps a low panel from giving a negative height.
    list->SetupSpreadSheet(panel, 3, bottom, width, std::max(0, top - bottom - list->GetHeaderHeight()));
    list->SetRowCapacity(kDeckListRows);
    list->SetName(HelpText(kListHelp));
    SetDeckListSorting(*list, AreDeckListsSorted());
    // Must follow AddDeckListColumns: ApplySortKeys skips a key whose column the list does not
    // have, so without columns the saved order would be lost.
    ApplySortKeys(*list, gState->GetDeckListSettings().deckListSortByColumn);
    list->SetHoverFunction(DeckListHoverFunction);
    list->SetRowPressFunction(DeckListClickFunction);
    list->SetReleaseFunction(DeckListReleaseFunction);
    list->SetDeselectFunction(DeckListDeselectFunction);
    // Sorting a list also brings the tabs' counts up to date.
    list->SetSortedFunction(UpdateDeckZoneTabCaptions);
    // The zone's comparator finds its list through this slot and treats all rows as equal while it
    // is null, so the slot must be filled before the rows are sorted.
    editor.deckLists[zone] = list;

    auto* bar = new ScrollBarClass();
    // Set up after the list because the bar is given the list it belongs to.
    bar->Setup(panel, ScrollBarClass::kVertical, list);
    bar->SetChangeFunction(ScrollDeckZoneListFunction);
    panel->AddChild(bar);
    editor.deckPanel.zoneScrollBars[zone] = bar;
}

// Row 3: one tab per deck zone (one group: pressing one deselects the others), then the deck's
// file buttons.
void BuildTabRow(ViewportClass* panel, int y)
{
    const PluginClass& plugin = *gState->GetPlugin();
    DeckListPanelWidgets& widgets = EditorWidgets().deckPanel;
    // The same limit as for the lists in BuildDeckListPanel, so each tab has a list and the handle
    // arrays are not overrun.
    const int zones = std::min(plugin.GetNumDeckZones(), DeckEditorWidgets::kMaxDeckZones);
    const int height = PanelLineHeight() + 4;
    int x = 5;
    for (int zone = 0; zone < zones; ++zone) {
        auto* tab = new TabClass();
        panel->AddChild(tab);
        // Four blanks keep room for the count the caption shows later.
        const std::string caption = std::string(plugin.GetDeckZoneName(zone)) + ":0    ";
        // The zone index is handed to the tab along with the callbacks, so one press function and
        // one drop function serve all tabs.
        tab->Setup(panel, x, y, -1, height, caption.c_str(), DeckZoneTabPressFunction, DeckZoneTabDropFunction, zone,
                   nullptr);
        tab->SetName(HelpText(kTabHelp));
        widgets.zoneTabs[zone] = tab;
        // The width depends on the caption, so the next tab starts one pixel after the right edge
        // this one reports.
        x = tab->GetRight() + 1;
    }
    // A second pass, because each tab needs pointers to all the others and they exist only after
    // the first loop. Every tab is also added to its own group, so three zones make nine links.
    for (int zone = 0; zone < zones; ++zone)
        for (int other = 0; other < zones; ++other)
            widgets.zoneTabs[zone]->AddObject(widgets.zoneTabs[other]);

    // x is already one pixel past the last tab, so the buttons begin 5 pixels after it, or at the
    // left inset of 5 when there are no tabs.
    RowCursor row(panel, zones > 0 ? x + 4 : 5, y, true);
    widgets.detailsButton = row.Button("View/Edit deck info", ToggleDeckDetailsFunction, nullptr, kDetailsHelp);
    // Deck details are kept only in .dek files, so the button is off while decks are saved as
    // text.
    widgets.detailsButton->SetIsEnabled(gState->GetDeckListSettings().saveAsTxt == 0);
    row.Button("Save deck", SaveDeckFunction, nullptr, kSaveHelp);
    row.Button("Export as txt", ExportDeckAsTextFunction, nullptr, kExportHelp);
    row.Button("Copy to clipboard", CopyDeckToClipboardFunction, nullptr, kCopyHelp);
}

// Row 4 along the top edge: new, open, paste and the deck name.
void BuildFileRow(ViewportClass* panel, int y)
{
    DeckEditorWidgets& editor = EditorWidgets();
    DeckListPanelWidgets& widgets = editor.deckPanel;
    RowCursor row(panel, 5, y, true);
    widgets.newDeckButton = row.Button("New Deck", NewDeckFunction, nullptr, kNewDeckHelp, kGroupGap);
    // The left click loads the recent deck into the editor and the right click runs the tiled
    // opening instead.
    widgets.openRecentButton = row.Button("Open recent:", LoadRecentDeck, OpenRecentDeckTiledFunction, kOpenRecentHelp);
    // Choosing an entry runs the same LoadRecentDeck as the button, so the choice alone loads the
    // deck.
    widgets.recentDeckSelector = row.Selector(kMaxRecentDeckEntries, LoadRecentDeck, kRecentSelectorHelp);
    row.Button("Browse...", BrowseDecksFunction, nullptr, kBrowseHelp);
    // Where the edition has no such button, the cursor does not move and "Paste" follows
    // "Browse..." directly.
    if (GetEditionTraits().hasDeckUrlLoad)
        row.Button("URL", LoadDeckFromUrlFunction, LoadDeckFromUrlFunction, kUrlHelp);
    widgets.pasteButton = row.Button("Paste", PasteDeckListFunction, nullptr, kPasteHelp, kGroupGap);
    widgets.deckNameLabel = row.Place(AddLabel(panel, row.GetX(), y + 4, "Deck name:"), 4);
    // The ".dek" hint stands right of the field.
    const int hintWidth = 30;
    // The field takes what the row has left, less the hint, but at least 40 pixels. In a panel 700
    // wide, a field at x 500 is 170 wide, while one at x 650 would get 20 and is widened to 40.
    // Enter in the field saves the deck.
    TextInputClass* field = AddTextInput(panel, row.GetX(), y, std::max(40, panel->GetWidth() - row.GetX() - hintWidth),
                                         "", SaveDeckFunction, HelpText(kDeckNameHelp));
    field->SetResizeMode(2);
    field->SetResizeMode(6);
    field->SetSuffixLabel(".dek");
    // The text becomes the name of the deck's file, so folder separators, colons and blanks cannot
    // be typed into it.
    for (char c : {'/', ':', ' ', '\\'})
        field->AddForbiddenCharacter(c);
    editor.deckNameField = field;
}

}  // namespace

// The count is added first and so is column 0; the plug-in's i-th ordered column becomes column i
// + 1. The saved sort keys depend on this order: key 1 means the count, key 2 the first plug-in
// column.
void AddDeckListColumns(DeckListSpreadSheetClass& list)
{
    const PluginClass& plugin = *gState->GetPlugin();
    list.AddColumn("#");
    for (int i = 0; i < plugin.GetNumOrderedColumns(); ++i)
        list.AddColumn(plugin.GetColumnName(plugin.GetColumnOrder(i)));
    // Each column fits its contents; the last one takes what the others leave.
    list.SetFirstColumnTakesRest(false);
    list.SetFitsColumnsToWidest(true);
}

// Builds the panel in a fixed order: clear the handles, install the lists' calls, build the lists
// and the rows of controls, then fill them. The filling comes last because it works through the
// handles the earlier steps store.
void BuildDeckListPanel(ViewportClass* panel)
{
    if (panel == nullptr)
        return;
    // Slots beyond the plug-in's deck zones, and the controls only one program has, stay null.
    DeckEditorWidgets& editor = EditorWidgets();
    // A rebuild would otherwise keep pointers from the build before in the slots that this one
    // does not fill.
    editor.deckPanel = DeckListPanelWidgets{};
    editor.deckNameField = nullptr;
    for (DeckListSpreadSheetClass*& list : editor.deckLists)
        list = nullptr;
    // The lists reach the editor through this table of functions. It is set on the class, not on
    // one list, so a single call covers the deck-zone lists and the card pool's list.
    DeckListEditorCalls calls;
    calls.RefreshEditorState = RefreshDeckEditorState;
    calls.AddCardToCurrentDeckZone = AddCardToCurrentDeckZone;
    calls.RemoveCardFromCurrentDeckZone = RemoveCardFromCurrentDeckZone;
    calls.AddCardUpToCount = AddCardUpToCount;
    // The table is shared, so the list that asks has to be examined to tile the right cards.
    calls.ToggleTiledView = [](DeckListSpreadSheetClass& list) {
        if (list.GetIsCardPool())
            TileCardPoolFunction();
        else
            TileDeckListFunction();
    };
    DeckListSpreadSheetClass::SetEditorCalls(calls);

    const int height = panel->GetHeight();
    // With a line height of 16 and a panel 300 high, rows are 20 high, the tabs start at 240 and
    // the file row at 263. The lists then lie between 27 and 238.
    const int rowHeight = PanelLineHeight() + 4;
    const int row1 = 5;
    const int row3 = height - 3 * rowHeight;
    const int row4 = row3 + rowHeight + 3;
    BuildCountAndLoadRow(panel, row1);
    const PluginClass& plugin = *gState->GetPlugin();
    const int zones = std::min(plugin.GetNumDeckZones(), DeckEditorWidgets::kMaxDeckZones);
    for (int zone = 0; zone < zones; ++zone)
        BuildDeckZoneList(panel, zone, row1 + rowHeight + 2, row3 - 2);
    BuildTabRow(panel, row3);
    BuildFileRow(panel, row4);
    FillRecentDeckSelector();
    RefreshDeckLoadSelectors();
    // Needs the lists built above, since the deck's cards go into them.
    FillDeckLists(gState->GetDeck());
    // The tabs were built showing 0; their sums can be worked out only now that the lists hold the
    // deck.
    UpdateDeckZoneTabCaptions();
}

// Runs the same filler as the panel's build, so both show the same entries.
void RefreshRecentDeckSelector()
{
    FillRecentDeckSelector();
}

// Fits the two load buttons and their pull-downs to the selected deck zone: works out which kind
// of zone it is, asks the plug-in for its target, then shows the matching pair with that target
// chosen.
void RefreshDeckLoadSelectors()
{
    const PluginClass& plugin = *gState->GetPlugin();
    DeckListPanelWidgets& widgets = EditorWidgets().deckPanel;
    // Deck zones that load to shared zones are numbered after the plain ones. With 5 deck zones of
    // which 2 are shared, plain is 3: selection 1 is plain, and selection 4 is shared zone 1.
    const int plain = plugin.GetNumDeckZones() - plugin.CountDeckZonesLoadingToSharedZones();
    const int selected = gState->GetSelectedSuperZone();
    const bool isPlain = selected >= 0 && selected < plain;
    const bool isShared = !isPlain && plugin.IsValidSharedZoneIndex(selected - plain);
    // Starting values that name no zone, in case the plug-in has no target to write into them.
    int target = -1;
    bool targetIsShared = false;
    plugin.GetDeckZoneLoadTarget(selected, target, targetIsShared);

    // The null tests matter in the edition with the communal deck load, which builds none of these
    // four controls.
    auto showPair = [](ButtonClass* button, PullDownSelectorClass* selector, bool shown) {
        if (button != nullptr)
            button->SetIsVisible(shown);
        if (selector != nullptr)
            selector->SetIsVisible(shown);
    };
    // The name getter is passed as a member pointer, so the same code serves game zones and shared
    // zones.
    auto fill = [](PullDownSelectorClass* selector, int count, const char* (PluginClass::*name)(int) const,
                   const PluginClass& owner, int chosen) {
        if (selector == nullptr)
            return;
        for (int i = 0; i < count; ++i)
            selector->FindOrAddEntry((owner.*name)(i));
        // Selects after the loop, when the chosen zone's name is certain to have been offered to
        // the list. The match is by name, not by index.
        selector->SelectEntryByName((owner.*name)(chosen));
    };

    // Without game zones the pair is hidden. With them, it is shown for a plain deck zone, and a
    // selected shared deck zone leaves it as it was.
    if (plugin.GetNumGameZones() <= 0) {
        showPair(widgets.loadToZoneButton, widgets.loadZoneSelector, false);
    } else if (isPlain) {
        showPair(widgets.loadToZoneButton, widgets.loadZoneSelector, true);
        // A plain zone whose target is shared or not valid still shows the pair, but the pull-down
        // keeps its present choice.
        if (!targetIsShared && plugin.IsValidGameZoneIndex(target))
            fill(widgets.loadZoneSelector, plugin.GetNumGameZones(), &PluginClass::GetGameZoneName, plugin, target);
    }
    // The same rules for the shared pair, decided separately, so a plug-in with only one kind of
    // zone hides just the other pair.
    if (plugin.GetNumSharedZones() <= 0) {
        showPair(widgets.loadToSharedButton, widgets.loadSharedSelector, false);
    } else if (isShared) {
        showPair(widgets.loadToSharedButton, widgets.loadSharedSelector, true);
        if (targetIsShared && plugin.IsValidSharedZoneIndex(target))
            fill(widgets.loadSharedSelector, plugin.GetNumSharedZones(), &PluginClass::GetSharedZoneName, plugin,
                 target);
    }
}
