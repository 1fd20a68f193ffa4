// The deck editor's editing actions: the current deck zone and its list, the deck's +/- buttons,
// pasting card lines, dropping carried cards on a deck zone, the lists' pointer events, the
// enabled state of the buttons and loading the deck being edited into the game.
#include "screens/deckeditor/DeckEditing.h"

#include "core/State.h"
#include "screens/StateWidgets.h"
#include "core/TextFolding.h"
#include "core/TextHelpers.h"
#include "deck/CardLine.h"
#include "deck/Deck.h"
#include "deck/StateDeck.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "game/PlayerRights.h"
#include "game/StateCarriedCards.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckEditorCallbacks.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/DeckEditorSelections.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/EditedDeck.h"
#include "screens/deckeditor/LibrarySpreadSheet.h"
#include "screens/ScreenWidgets.h"
#include "screens/ScreensLegacyOverrides.h"
#include "ui/widgets/Button.h"
#include "ui/sound/EventSounds.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/ScrollBar.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"
#include "ui/WidgetTree.h"

#include <algorithm>
#include <string>

namespace {

// Dereferences the plugin without a check, so callers need one loaded. ScrollDeckZoneListFunction
// tests for that before it asks for a list.
PluginClass& EditingPlugin()
{
    return *gState->GetPlugin();
}

// Also the test for "no card": the helpers here return -1 for a missing card, and callers rely on
// the plugin giving null for it.
bool IsEditableCard(int card)
{
    return EditingPlugin().GetCard(card) != nullptr;
}

// The list of deck zone zone; null for a zone without one.
DeckListSpreadSheetClass* DeckZoneList(int zone)
{
    // Two upper limits apply: the size of the widget array and the number of zones the plugin
    // defines. With a plugin of 3 zones, zone 3 gives null even though the array may have room for
    // it.
    if (zone < 0 || zone >= DeckEditorWidgets::kMaxDeckZones || zone >= EditingPlugin().GetNumDeckZones())
        return nullptr;
    return EditorWidgets().deckLists[zone];
}

// The card in the preview, its image requested.
void PreviewCard(int card)
{
    ShowCardPreview(card);
    EditingPlugin().RequestCardImage(card);
}

// The card of the current deck zone's selected row; -1 without one.
int SelectedDeckCard(DeckListSpreadSheetClass*& list)
{
    // The list is handed back through the reference even when the result is -1, and may then be
    // null. A result of 0 or more guarantees a list, which is why callers test only the card.
    list = CurrentDeckList();
    if (list == nullptr || list->GetSelectedIndex() == -1)
        return -1;
    const int card = list->GetSelectedRowValue();
    return IsEditableCard(card) ? card : -1;
}

// Adds times copies of the selected deck card to its list.
void AddSelectedDeckCard(int times)
{
    DeckListSpreadSheetClass* list = nullptr;
    const int card = SelectedDeckCard(list);
    if (card < 0)
        return;
    // The card was read before the loop, so each copy is of the same card whatever adding does to
    // the selection.
    for (int i = 0; i < times; ++i)
        list->AddCard(card);
    PreviewCard(card);
}

// The row under the pointer in list: its card, or -1 for the header or no row.
int HoveredCard(SpreadSheetClass& list)
{
    const int columns = list.GetNumColumns();
    const int cell = list.GetHoveredCell();
    // Cells are numbered row by row with the header first. With 4 columns, cells 0 to 3 are the
    // header and cell 9 gives 9 / 4 - 1 = 1, the second shown row. A negative cell fails the same
    // test, and the check on columns prevents a division by zero.
    if (columns <= 0 || cell < columns)
        return -1;
    const int row = list.GetShownRow(cell / columns - 1);
    return row >= 0 ? list.GetRowValue(row) : -1;
}

bool IsWindowShown(const ViewportClass* window)
{
    return window != nullptr && window->IsVisible();
}

// Sets button's enabled state; true when it changed.
bool ChangeEnabled(ButtonClass* button, bool enabled)
{
    // A missing button counts as unchanged, so callers that redraw on true do not redraw for it.
    if (button == nullptr || button->GetIsEnabled() == enabled)
        return false;
    button->SetIsEnabled(enabled);
    return true;
}

}  // namespace

DeckListSpreadSheetClass* CurrentDeckList()
{
    return DeckZoneList(gState->GetSelectedSuperZone());
}

// ---- The current deck zone ----

bool HasDeckZoneList(int zone)
{
    return DeckZoneList(zone) != nullptr;
}

// Brings lists, scroll bars and tabs in line with the selected zone. It walks all widget slots,
// not just the plugin's zones, so nothing outside the current zone stays visible.
void ShowDeckZoneList()
{
    DeckEditorWidgets& editor = EditorWidgets();
    const int current = gState->GetSelectedSuperZone();
    for (int zone = 0; zone < DeckEditorWidgets::kMaxDeckZones; ++zone) {
        const bool shown = zone == current;
        if (DeckListSpreadSheetClass* list = editor.deckLists[zone])
            list->SetIsVisible(shown);
        if (ScrollBarClass* bar = editor.deckPanel.zoneScrollBars[zone])
            bar->SetIsVisible(shown);
        if (TabClass* tab = editor.deckPanel.zoneTabs[zone])
            tab->SetIsSelected(shown);
    }
}

// The zone is stored before the refreshes because they read it back through the state. They run
// even when the zone is unchanged, so this also serves to bring the widgets up to date; only the
// redraw depends on a change.
void SelectDeckZoneList(int zone)
{
    const bool changed = zone != gState->GetSelectedSuperZone();
    if (changed)
        gState->SetSelectedSuperZone(zone);
    ShowDeckZoneList();
    RefreshDeckLoadSelectors();
    UpdateDeckEditorButtons();
    UpdateDeckTiledButton();
    if (changed)
        SetNeedsRedraw();
}

void DeckZoneTabPressFunction(int32_t zone)
{
    SelectDeckZoneList(zone);
}

// A zone of -1 drops nothing, and the cards stay carried. The result is 1 in either case.
uint8_t DeckZoneTabDropFunction(int32_t zone)
{
    if (zone != -1)
        DropCarriedCardsOnDeckZone(zone);
    SetNeedsRedraw();
    return 1;
}

void DropCarriedCardsOnDeckZone(int zone)
{
    DeckListSpreadSheetClass* list = DeckZoneList(zone);
    // Returning here leaves the carried cards as they are, so a drop on a zone without a list
    // loses none of them.
    if (list == nullptr)
        return;
    ItemRecordClass& carried = gState->GetSelectedItems();
    // Takes the front entry each time, which adds the cards in the order they were carried. Each
    // pass removes one entry, so the loop ends with nothing carried. The card index is read before
    // the entry is removed.
    while (carried.GetNumEntries() > 0) {
        const int card = carried.At(0).GetCardIndex();
        carried.RemoveAt(0);
        list->AddCard(card);
        if (IsEditableCard(card))
            EditingPlugin().RequestCardImage(card);
    }
    // The drop changed only the list, so the state's deck is rebuilt from the lists before the
    // captions and buttons are refreshed.
    CopyDeckFromDeckLists(gState->GetDeck());
    RefreshDeckEditorState();
}

// ---- Cards into and out of the current deck zone ----

void AddCardToCurrentDeckZone(int card)
{
    DeckListSpreadSheetClass* list = CurrentDeckList();
    if (list == nullptr || !IsEditableCard(card))
        return;
    list->AddCard(card);
    EditingPlugin().RequestCardImage(card);
}

void RemoveCardFromCurrentDeckZone(int card)
{
    if (DeckListSpreadSheetClass* list = CurrentDeckList())
        list->RemoveCard(card);
}

// Adds at most one copy per call, and only while the zone holds fewer than limit: with a limit of
// 4, a third copy becomes a fourth and a further call adds nothing. The verify warning is
// refreshed either way.
void AddCardUpToCount(int card, int limit)
{
    DeckListSpreadSheetClass* list = CurrentDeckList();
    if (list == nullptr)
        return;
    if (list->GetCardCount(card) < limit)
        AddCardToCurrentDeckZone(card);
    SetVerifyButtonWarning();
}

void DeckListPlusOneFunction()
{
    AddSelectedDeckCard(1);
}

void DeckListPlusThreeFunction()
{
    AddSelectedDeckCard(3);
}

void DeckListPlusTenFunction()
{
    AddSelectedDeckCard(10);
}

void DeckListMinusOneFunction()
{
    DeckListSpreadSheetClass* list = nullptr;
    const int card = SelectedDeckCard(list);
    if (card < 0)
        return;
    list->RemoveCard(card);
    // Uses the card saved before the removal, since its row may no longer exist once the last copy
    // is gone.
    PreviewCard(card);
}

void DeckListMinusAllFunction()
{
    DeckListSpreadSheetClass* list = nullptr;
    const int card = SelectedDeckCard(list);
    if (card < 0)
        return;
    // The count is read once at the start, so the number of removals is fixed before the list
    // changes.
    for (int count = list->GetCardCount(card); count > 0; --count)
        list->RemoveCard(card);
    PreviewCard(card);
}

// ---- Pasting ----

void PasteCardList(bool toCardPool)
{
    // The clipboard's text, at most 4067 characters.
    char buffer[4068] = "";
    // The buffer starts as an empty string, so if nothing is written to it the loop below does not
    // run.
    PasteClipboardText(buffer, sizeof buffer);
    std::string text = buffer;
    // Each pass cuts one line off the front of text, so the skipping of a bad line with continue
    // cannot stall the loop.
    while (!text.empty()) {
        if (text[0] == '\n')
            text.erase(0, 1);
        const size_t end = text.find('\n');
        std::string line = text.substr(0, end);
        // Finds the start of the next line that has content, skipping blank lines and indentation.
        // From "3 A\r\n\n 2 B" the line is "3 A\r", trimmed below, and "2 B" remains. If nothing
        // but whitespace follows, the rest is erased and the loop ends.
        const size_t next = end == std::string::npos ? std::string::npos : text.find_first_not_of(" \t\r\n", end);
        text.erase(0, next == std::string::npos ? text.size() : next);
        TrimLeadingWhitespace(line);
        TrimTrailingWhitespace(line);
        int card = -1;
        const int count = ParseLeadingNumber(card, line);
        // A line without a positive count or a known card is passed over, so headings and notes
        // among the card lines do not stop the paste.
        if (count <= 0 || !IsEditableCard(card))
            continue;
        DeckListSpreadSheetClass* target = toCardPool ? EditorWidgets().cardPoolList : CurrentDeckList();
        if (target == nullptr)
            continue;
        for (int i = 0; i < count; ++i)
            target->AddCard(card);
        // Once per line is enough, as all copies are of the same card.
        EditingPlugin().RequestCardImage(card);
    }
}

void PasteDeckListFunction()
{
    PasteCardList(false);
}

// ---- Button states and captions ----

void UpdateDeckEditorButtons()
{
    // The count buttons act on the selected row, so they are enabled only while the current zone's
    // list has one. Call this after any change of zone or selection.
    const DeckListSpreadSheetClass* list = CurrentDeckList();
    const bool selected = list != nullptr && list->GetSelectedIndex() != -1;
    for (ButtonClass* button : EditorWidgets().deckPanel.countButtons)
        SetEnabled(button, selected);
    UpdateLibraryButtons();
}

void UpdateDeckTiledButton()
{
    const DeckListSpreadSheetClass* list = CurrentDeckList();
    // Redraws only when the enabled state really changed, so repeated calls cost no extra redraws.
    if (ChangeEnabled(EditorWidgets().deckPanel.tiledButton, list != nullptr && list->GetNumEntries() > 0))
        SetNeedsRedraw();
}

void UpdateDeckZoneTabCaptions()
{
    const PluginClass& plugin = EditingPlugin();
    // Bounded by both the plugin's zones and the tab array, since the loop reads a name from one
    // and a tab from the other.
    const int zones = std::min(plugin.GetNumDeckZones(), DeckEditorWidgets::kMaxDeckZones);
    for (int zone = 0; zone < zones; ++zone) {
        TabClass* tab = EditorWidgets().deckPanel.zoneTabs[zone];
        if (tab == nullptr)
            continue;
        std::string caption = std::string(plugin.GetDeckZoneName(zone)) + ":";
        // A zone named "Side" with a total of 15 reads "Side:15"; without a list the caption ends
        // at the colon.
        if (DeckListSpreadSheetClass* list = EditorWidgets().deckLists[zone])
            caption += std::to_string(list->GetTotalCount());
        tab->SetText(caption);
    }
}

// Tabs accept a drop only while cards are being carried, so this must be called again whenever
// carrying starts or ends.
void RefreshDeckZoneTabDropTargets()
{
    const bool carried = GetNumSelectedItems(*gState) > 0;
    for (TabClass* tab : EditorWidgets().deckPanel.zoneTabs)
        if (tab != nullptr)
            tab->SetTakesCarriedCards(carried);
}

void RefreshDeckEditorState()
{
    SetVerifyButtonWarning();
    UpdateDeckZoneTabCaptions();
    UpdateDeckTiledButton();
}

// ---- The deck-zone lists' pointer events ----

void DeckListHoverFunction()
{
    DeckListSpreadSheetClass* list = CurrentDeckList();
    if (list == nullptr || gState->GetIsTiledView())
        return;
    const int card = HoveredCard(*list);
    if (!IsEditableCard(card))
        return;
    ShowCardPreview(card);
    // Hovering requests an image only if the player's setting allows it; DeckListClickFunction
    // requests a missing one regardless.
    if (gState->GetDisplaySettings().isLoadImageOnMouseOver)
        EditingPlugin().RequestCardImage(card);
}

void DeckListClickFunction()
{
    if (gState->GetIsTiledView())
        return;
    const StateWidgets& widgets = GetWidgets();
    // While the join or hosting window is shown, clicks on the list are ignored.
    if (IsWindowShown(widgets.joinByIpWindow) || IsWindowShown(widgets.gameHostingWindow))
        return;
    DeckListSpreadSheetClass* list = CurrentDeckList();
    if (list == nullptr)
        return;
    const int card = list->GetSelectedIndex() != -1 ? list->GetSelectedRowValue() : -1;
    if (!IsEditableCard(card)) {
        ShowCardPreview(-2);
    } else {
        PluginClass& plugin = EditingPlugin();
        ShowCardPreview(card);
        if (!plugin.AreCardImagesLoaded(card))
            plugin.RequestCardImage(card);
        // Control and Alt together play the card's sound. The order of the tests matters: speech
        // is the fallback, used only when PlayCardSound reports false and text to speech is on.
        if (gState->GetIsAltDown() && gState->GetIsControlDown() && !plugin.PlayCardSound(card) &&
            gState->GetIsCardTextToSpeech())
            plugin.SpeakCardName(card);
    }
    // Clears the editor's other selections but keeps the deck's. The buttons are updated last
    // because their state depends on what is selected.
    ClearDeckEditorSelections(kKeepDeckSelection);
    DeactivateFocusedTextInput();
    UpdateDeckEditorButtons();
}

void DeckListReleaseFunction()
{
    DropCarriedCardsOnDeckZone(gState->GetSelectedSuperZone());
}

void DeckListDeselectFunction()
{
    ClearDeckEditorSelections(kKeepDeckSelection);
    UpdateDeckEditorButtons();
}

void ScrollDeckZoneListFunction(int* total, int* position, int* visible)
{
    // The plugin test must come first, since CurrentDeckList reads the plugin's zone count.
    // Without a list all three outputs become 0, and a first row below 0 is reported as 0.
    DeckListSpreadSheetClass* list = gState->GetIsPluginLoaded() ? CurrentDeckList() : nullptr;
    *total = list != nullptr ? list->GetNumEntries() : 0;
    *position = list != nullptr ? std::max(0, list->GetFirstVisibleRow()) : 0;
    *visible = list != nullptr ? list->GetPageSize() : 0;
}

// ---- A new deck ----

void NewDeckFunction()
{
    DeckClass& deck = gState->GetDeck();
    deck.Clear();
    // The emptied deck gets the plugin's zones before the lists are filled from it, so that both
    // agree on the zones.
    deck.MatchSuperZonesToPlugin();
    FillDeckLists(deck);
    for (DeckListSpreadSheetClass* list : EditorWidgets().deckLists)
        if (list != nullptr) {
            // Selection and scroll position belong to the old deck's rows, so each list is reset
            // to its top with nothing selected.
            list->ClearListSelection();
            list->SetFirstVisibleRow(0);
            list->Resort();
        }
    gState->SetDeckFileName("unnamed");
    if (TextInputClass* field = EditorWidgets().deckNameField)
        field->SetText("");
    RefreshDeckEditorState();
    UpdateDeckEditorButtons();
    SetNeedsRedraw();
}

// ---- Into the game ----

void LoadEntireDeckToYouFunction()
{
    // The deck goes in as the lists show it, changes made in them included.
    CopyDeckFromDeckLists(gState->GetDeck());
    LoadDeckToPlayer(gState->GetGame().GetYourIdOnNetwork());
}

void LoadDeckZoneToZoneFunction()
{
    GameClass& game = gState->GetGame();
    const PullDownSelectorClass* selector = EditorWidgets().deckPanel.loadZoneSelector;
    if (!YouMayChangeGame() || selector == nullptr || selector->GetNumEntries() == 0)
        return;
    // The target is found by the name of the selector's entry 0, hence the check for an empty
    // selector above. An unknown name ends the action before the deck is touched.
    const int zone = EditingPlugin().FindGameZone(selector->GetEntryName(0));
    if (!EditingPlugin().IsValidGameZoneIndex(zone))
        return;
    CopyDeckFromDeckLists(gState->GetDeck());
    gState->GetDeck().LoadToPlayerZone(game.GetYourIdOnNetwork(), zone);
    PlayEventSoundIfOn(kShuffleSound);
    SetNeedsRedraw();
}

// Shared by the two buttons below, which differ only in showTable. The lists are copied into the
// deck only once the target zone has proved valid.
void LoadDeckZoneToSharedZone(bool showTable)
{
    const PullDownSelectorClass* selector = EditorWidgets().deckPanel.loadSharedSelector;
    if (selector == nullptr || selector->GetNumEntries() == 0)
        return;
    const int zone = EditingPlugin().FindSharedZone(selector->GetEntryName(0));
    if (EditingPlugin().IsValidSharedZoneIndex(zone)) {
        CopyDeckFromDeckLists(gState->GetDeck());
        LoadDeckToZone(zone, showTable);
    }
}

void LoadToSharedAndShowTableFunction()
{
    LoadDeckZoneToSharedZone(true);
}

void LoadToSharedFunction()
{
    LoadDeckZoneToSharedZone(false);
}

void LoadAsCommunalDeckFunction()
{
    // An installed override replaces the whole action, including the copying of the lists into the
    // deck.
    if (const auto load = GetScreensLegacyOverrides().loadAsCommunalDeck) {
        load();
        return;
    }
    // The communal deck goes to shared zone 0, so with a plugin that has no such zone nothing
    // happens.
    if (EditingPlugin().IsValidSharedZoneIndex(0)) {
        CopyDeckFromDeckLists(gState->GetDeck());
        LoadDeckToZone(0, true);
    }
}
