// The deck editor's and the seats' small actions: opening a deck into the editor, the most recent
// deck and the zone mat.
#include "screens/deckeditor/DeckScreenActions.h"

#include "core/CoreHooks.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "deck/Deck.h"
#include "deck/DeckHooks.h"
#include "deck/StateDeck.h"
#include "screens/deckeditor/EditedDeck.h"
#include "table/TableHooks.h"
#include "table/TableMenus.h"
#include "ui/widgets/MessageBox.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/draw/Redraw.h"
#include "screens/StateSelectors.h"
#include "ui/widgets/TextInput.h"
#include "ui/draw/Textures.h"
#include "ui/WidgetTree.h"

#include <string>

// Opening a deck runs through the state's deck file name: LoadRecentDeck stores the chosen name
// there, and OpenDeckFile reads it back, loads the deck and passes it to the details fields, the
// name field and the deck-zone lists. A deck that opens also goes through AddRecentDeck, which
// changes the recent list first and then the stored file, the menus and the pull-down. The zone
// mat follows the same pattern: the selector's callback puts the chosen name into the state, and
// ApplyZoneMatImage works from there.
void AddRecentDeck(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return;
    gState->GetRecentDecks().AddToFront(name);
    gDeckHooks.StoreRecentDeck();
    RefreshRecentDeckMenus();
    FillRecentDeckSelector();
}

void FillRecentDeckSelector()
{
    PullDownSelectorClass* selector = GetWidgets().deckEditor.deckPanel.recentDeckSelector;
    if (selector == nullptr)
        return;
    selector->Clear();
    const RecentList& recent = gState->GetRecentDecks();
    // An empty name adds no entry but still uses up one of the places, since i counts positions in
    // the recent list and not entries added.
    for (int i = 0; i < recent.GetCount() && i < kMaxRecentDeckEntries; ++i)
        if (recent.Get(i)[0] != '\0')
            selector->FindOrAddEntry(recent.Get(i));
}

void RefreshDeckNameField()
{
    TextInputClass* field = GetWidgets().deckEditor.deckNameField;
    if (field == nullptr)
        return;
    field->SetText(gState->GetDeckFileName());
    field->RemoveFileSuffix();
}

bool OpenDeckFile()
{
    const std::string name = gState->GetDeckFileName();
    // Zero means the deck was loaded. Any other result returns before the editor's fields and
    // lists are refilled.
    if (LoadPluginDeck(*gState, name.c_str()) != 0) {
        gCoreHooks.SetMainWindowView(kGameTableView);
        WriteGameLogString("Error: can't open deck:" + name);
        return false;
    }
    DeckClass& deck = gState->GetDeck();
    ShowDeckDetailsInEditor(deck);
    AddRecentDeck(name.c_str());
    if (TextInputClass* field = GetWidgets().deckEditor.deckNameField) {
        field->SetText(name);
        field->AddDeckSuffixIfMissing();
    }
    FillDeckLists(deck);
    // The first deck zone with cards is selected: with 0, 0 and 15 entries that is zone 2. A deck
    // without entries leaves the selection as it was.
    for (int i = 0; i < deck.GetNumEntries(); ++i)
        if (deck.SuperZoneAt(i).GetNumEntries() > 0) {
            gDeckHooks.SelectDeckZoneList(i);
            break;
        }
    SetNeedsRedraw();
    return true;
}

void ShowNoRecentDecksMessage()
{
    ShowOkMessage("You have no recent decks. Either click the \"Browse\" button to find an existing deck, or create a "
                  "new deck.");
}

void LoadRecentDeck()
{
    // The deck chosen in the editor's pull-down, else the most recent one.
    const PullDownSelectorClass* selector = GetWidgets().deckEditor.deckPanel.recentDeckSelector;
    // A pull-down that exists but has no entries also falls through to the recent list.
    std::string recent;
    if (selector != nullptr && selector->GetNumEntries() > 0)
        recent = selector->GetEntryName(0);
    else if (gState->GetRecentDecks().GetCount() > 0)
        recent = gState->GetRecentDecks().Get(0);
    if (recent.empty()) {
        ShowNoRecentDecksMessage();
        return;
    }
    gState->SetDeckFileName(recent.c_str());
    // OpenDeckFile leaves the name field with its suffix, so the refresh that strips it comes
    // after, and only when the deck opened.
    if (OpenDeckFile())
        RefreshDeckNameField();
}

void ApplyZoneMatImage()
{
    const std::string name = gState->GetZoneMatName();
    LoadZoneBackgroundImage(name.c_str());
    if (PullDownSelectorClass* selector = GetWidgets().zoneBackgroundsSelector)
        selector->SelectEntryByName(name.c_str());
    // The recent backgrounds are read back after the entry has been selected, and the preferences
    // are written after both, so they are saved with the new choice.
    ReadRecentZoneBackgroundsFromSelector(*gState);
    gTableHooks.SavePreferences();
    DeactivateFocusedTextInput();
    gCoreHooks.SetMainWindowView(kGameTableView);
    SetNeedsRedraw();
}

void ZoneMatSelectorFunction()
{
    // When this yields no backgrounds, the zone mat already in the state is applied again.
    ReadRecentZoneBackgroundsFromSelector(*gState);
    // The chosen entry is the first; it becomes the zone background before it is applied.
    if (gState->GetNumRecentZoneBackgrounds() > 0)
        gState->SetZoneMatName(gState->GetRecentZoneBackground(0));
    ApplyZoneMatImage();
}
