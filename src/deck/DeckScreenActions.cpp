// The deck editor's and the seats' small actions: opening a deck into the editor, the most recent
// deck, a deck zone into a shared zone and the zone mat.
#include "deck/DeckScreenActions.h"

#include "core/CoreHooks.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "core/StateWidgets.h"
#include "deck/Deck.h"
#include "deck/DeckHooks.h"
#include "deck/StateDeck.h"
#include "game/Game.h"
#include "game/GameHooks.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "table/TableHooks.h"
#include "table/TableMenus.h"
#include "ui/EventSounds.h"
#include "ui/MessageBox.h"
#include "ui/PullDownSelector.h"
#include "ui/Redraw.h"
#include "ui/StateSelectors.h"
#include "ui/TextInput.h"
#include "ui/Textures.h"
#include "ui/WidgetTree.h"

#include <string>
#include <vector>

// Moves decks between the recent list, the editor and the table's shared zones, and applies the
// zone mat. The steps pass names through the state rather than as arguments: LoadRecentDeck sets
// the deck file name that OpenDeckFile then reads, and ZoneMatSelectorFunction sets the mat name
// that ApplyZoneMatImage reads, so the name has to be set before the call. A deck that opens goes
// through AddRecentDeck, which puts it at the front of the list before the stored file and the
// pull-down are rewritten from that list.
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
    PullDownSelectorClass* selector = gState->GetWidgets().deckEditor.deckPanel.recentDeckSelector;
    if (selector == nullptr)
        return;
    selector->Clear();
    const RecentList& recent = gState->GetRecentDecks();
    // Entry 0 stays the most recent deck, which LoadRecentDeck relies on. An empty name is skipped
    // but still uses up one of the kMaxRecentDeckEntries positions.
    for (int i = 0; i < recent.GetCount() && i < kMaxRecentDeckEntries; ++i)
        if (recent.Get(i)[0] != '\0')
            selector->FindOrAddEntry(recent.Get(i));
}

void RefreshDeckNameField()
{
    TextInputClass* field = gState->GetWidgets().deckEditor.deckNameField;
    if (field == nullptr)
        return;
    field->SetText(gState->GetDeckFileName());
    // Only the field loses the suffix; the state keeps the full name, because LoadPluginDeck picks
    // the reader by .txt or .dek.
    field->RemoveFileSuffix();
}

bool OpenDeckFile()
{
    const std::string name = gState->GetDeckFileName();
    // Nonzero covers a missing file, a name leading out of decks/, another suffix and a failed
    // read. All of them return before the recent list or the name field is touched.
    if (LoadPluginDeck(*gState, name.c_str()) != 0) {
        gCoreHooks.SetMainWindowView(kGameTableView);
        WriteGameLogString("Error: can't open deck:" + name);
        return false;
    }
    DeckClass& deck = gState->GetDeck();
    deck.ShowDetailsInEditor();
    AddRecentDeck(name.c_str());
    if (TextInputClass* field = gState->GetWidgets().deckEditor.deckNameField) {
        field->SetText(name);
        field->AddDeckSuffixIfMissing();
    }
    deck.FillDeckLists();
    // Selects the first deck zone that has cards: with counts 0, 0, 40 that is zone 2. A deck with
    // no cards leaves the selection as it was.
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
    const PullDownSelectorClass* selector = gState->GetWidgets().deckEditor.deckPanel.recentDeckSelector;
    std::string recent;
    if (selector != nullptr && selector->GetNumEntries() > 0)
        recent = selector->GetEntryName(0);
    else if (gState->GetRecentDecks().GetCount() > 0)
        recent = gState->GetRecentDecks().Get(0);
    // Also reached when the chosen entry itself is an empty text, not only when there is no entry.
    if (recent.empty()) {
        ShowNoRecentDecksMessage();
        return;
    }
    gState->SetDeckFileName(recent.c_str());
    // OpenDeckFile leaves the field with a deck suffix; this second pass takes it off again, and
    // only after a deck has opened.
    if (OpenDeckFile())
        RefreshDeckNameField();
}

void LoadDeckToZone(int sharedZone, bool close)
{
    const PluginClass& plugin = *gState->GetPlugin();
    const int deckZone = gState->GetSelectedSuperZone();
    const bool shuffled = deckZone <= 29 && plugin.IsDeckZoneShuffledOnLoad(deckZone);
    DeckClass& deck = gState->GetDeck();
    // Has to come before the range checks, which compare deckZone with the deck's own number of
    // zones.
    deck.MatchSuperZonesToPlugin();
    GameClass& game = gState->GetGame();
    SharedDeckRecordClass& shared = game.GetSharedDecks();
    if (!plugin.IsValidSharedZoneIndex(sharedZone) || !plugin.IsValidDeckZoneIndex(deckZone) ||
        deckZone >= deck.GetNumEntries() || sharedZone >= shared.GetNumEntries())
        return;
    std::vector<DeckCardName> names;
    // A listed card was found by its name and set, so it has both fields.
    for (int card : deck.SuperZoneAt(deckZone).GetListedCards())
        names.push_back({plugin.GetCardField(card, 0), plugin.GetCardField(card, 1)});
    // More cards than the zone holds: nothing is loaded, and the table shows the line saying so.
    if (!shared.LoadCards(names, deckZone, sharedZone)) {
        gCoreHooks.SetMainWindowView(kGameTableView);
        return;
    }
    deck.RequestCardImages();
    gGameHooks.RefreshZoneViewers();
    const int you = game.GetYourIdOnNetwork();
    // Sent only once the local load has succeeded, so a refused load never reaches the other
    // seats.
    game.SendLoadDeckToZone(you, you, sharedZone, true, shuffled);

    // For a player Ann and a zone Market the line reads "Ann loads a deck to the Market zone and
    // shuffles it."; unshuffled it ends after "zone".
    std::string line = std::string(game.GetPlayerList().GetNameById(you)) + " loads a deck to the " +
                       plugin.GetSharedZoneName(sharedZone) + " zone";
    if (shuffled) {
        line += " and shuffles it.";
        PlayEventSoundIfOn(kShuffleSound);
    } else {
        line += ".";
    }
    WriteGameLog(line.c_str());
    gGameHooks.RefreshZonePanels();
    if (close)
        gCoreHooks.SetMainWindowView(kGameTableView);
}

void ApplyZoneMatImage()
{
    const std::string name = gState->GetZoneMatName();
    LoadZoneBackgroundImage(name.c_str());
    if (PullDownSelectorClass* selector = gState->GetWidgets().zoneBackgroundsSelector)
        selector->SelectEntryByName(name.c_str());
    // The recent backgrounds are read back from the selector, so the mat has to be selected there
    // first, and both come before the preferences are saved.
    ReadRecentZoneBackgroundsFromSelector(*gState);
    gTableHooks.SavePreferences();
    DeactivateFocusedTextInput();
    gCoreHooks.SetMainWindowView(kGameTableView);
    SetNeedsRedraw();
}

void ZoneMatSelectorFunction()
{
    // With no entry in the selector the mat name stays as it is, and the current mat is applied
    // again.
    ReadRecentZoneBackgroundsFromSelector(*gState);
    // The chosen entry is the first; it becomes the zone background before it is applied.
    if (gState->GetNumRecentZoneBackgrounds() > 0)
        gState->SetZoneMatName(gState->GetRecentZoneBackground(0));
    ApplyZoneMatImage();
}
