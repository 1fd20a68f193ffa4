// The deck being edited and the deck editor's deck-zone lists and details fields.
#include "screens/deckeditor/EditedDeck.h"

#include "core/DateText.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "deck/Deck.h"
#include "deck/DeckHooks.h"
#include "game/Game.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The meta values shown in the deck details fields, in the fields' order.
constexpr int kDetailsFieldValues[6] = {0, 1, 2, 3, 5, 6};
// Meta value 4 has no details field, which is why the table above goes from 3 to 5;
// FillDeckMetaFromEditor sets it from the plug-in instead.
constexpr int kGameMetaValue = 4;

int NumDeckZones()
{
    // Without a plug-in the count is 0, so the loops over the deck-zone lists do not run.
    const PluginClass* plugin = LoadedPlugin();
    return plugin != nullptr ? plugin->GetNumDeckZones() : 0;
}

std::string VersionText()
{
    char text[16];
    GetBuildDateText(text);
    return text;
}

}  // namespace

void CopyDeckFromDeckLists(DeckClass& deck)
{
    const DeckEditorWidgets& editor = GetWidgets().deckEditor;
    const int count = std::min(NumDeckZones(), DeckEditorWidgets::kMaxDeckZones);
    // This check must come before the deck is cleared: a missing list cannot give back the cards
    // of its zone.
    for (int i = 0; i < count; ++i)
        if (editor.deckLists[i] == nullptr) {
            deck.MatchSuperZonesToPlugin();
            return;
        }
    // The kept cards are taken out by zone position before Clear and handed back by the same
    // position; a zone the deck did not have before gets none.
    std::vector<std::vector<std::string>> kept;
    for (int i = 0; i < deck.GetNumEntries(); ++i)
        kept.push_back(deck.SuperZoneAt(i).GetKeptCards());
    deck.Clear();
    deck.MatchSuperZonesToPlugin();
    for (int i = 0; i < count; ++i) {
        // The false asks for every row and not just the shown ones, so the deck does not depend on
        // what a list displays.
        editor.deckLists[i]->AppendCardsTo(deck.SuperZoneAt(i), false);
        if (static_cast<size_t>(i) < kept.size())
            deck.SuperZoneAt(i).SetKeptCards(std::move(kept[static_cast<size_t>(i)]));
    }
}

void FillDeckLists(const DeckClass& deck)
{
    const DeckEditorWidgets& editor = GetWidgets().deckEditor;
    const int count = std::min(NumDeckZones(), DeckEditorWidgets::kMaxDeckZones);
    // The comparison uses the plug-in's full zone count, not the capped one. A deck of 2 zones
    // under a plug-in with 3 empties all the lists, and a match ensures that SuperZoneAt(i) exists
    // for each i below count.
    const bool matched = deck.GetNumEntries() == NumDeckZones();
    for (int i = 0; i < count; ++i) {
        DeckListSpreadSheetClass* list = editor.deckLists[i];
        if (list == nullptr)
            continue;
        if (matched)
            list->FillFromSuperZone(deck.SuperZoneAt(i));
        else
            list->ClearList();
    }
}

void FillDeckMetaFromEditor(DeckClass& deck)
{
    const DeckEditorWidgets& editor = GetWidgets().deckEditor;
    // Fields and meta values are numbered differently: field 4 is written to value 5. A field that
    // does not exist leaves the deck's value unchanged.
    for (int field = 0; field < 6; ++field)
        if (const TextInputClass* input = editor.detailsFields[field])
            deck.SetMetaValue(kDetailsFieldValues[field], input->GetText());
    deck.SetMetaValue(kGameMetaValue, LoadedPlugin()->GetName());
}

void ShowDeckDetailsInEditor(const DeckClass& deck)
{
    const DeckEditorWidgets& editor = GetWidgets().deckEditor;
    // The deck's own values go in first, so a field whose automatic value is off keeps them and
    // one whose value is on is overwritten below.
    for (int field = 0; field < 6; ++field)
        if (TextInputClass* input = editor.detailsFields[field])
            input->SetText(deck.GetMetaValue(kDetailsFieldValues[field]));

    const DeckListSettings& settings = gState->GetDeckListSettings();
    // The order must match both autoValueToggles and fields 0 to 3. Only the value 1 counts as on.
    const int switches[4] = {settings.autoTitle, settings.autoAuthor, settings.autoEmail, settings.autoDate};
    for (int i = 0; i < 4; ++i)
        if (ButtonClass* toggle = editor.autoValueToggles[i])
            toggle->SetToggleState(switches[i] == 1);

    auto setField = [&editor](int field, const std::string& text) {
        if (TextInputClass* input = editor.detailsFields[field])
            input->SetText(text);
    };
    if (settings.autoTitle == 1) {
        const TextInputClass* name = editor.deckNameField;
        const std::string text = name != nullptr ? name->GetText() : "";
        setField(0, text.empty() ? "untitled" : text);
    }
    if (settings.autoAuthor == 1) {
        GameClass& game = gState->GetGame();
        // Offline, the player is the one at index 0. When the list has no player there, the author
        // from the deck stays.
        const int index = game.GetIsOffline() ? 0 : game.GetYourPlayerIndex();
        if (const PlayerClass* player = game.GetPlayerList().GetEntry(index))
            setField(1, player->GetName());
    }
    if (settings.autoEmail == 1)
        setField(2, gDeckHooks.GetProfileEmailAddress());
    if (settings.autoDate == 1)
        setField(3, VersionText());
}

void WriteDeckPreviewText(const DeckClass& deck, TextFieldClass& field)
{
    field.Clear();
    if (deck.GetNumEntries() == 0)
        return;
    const PluginClass* plugin = LoadedPlugin();
    // An entry without a card is a heading; the others are counted names.
    for (const DeckNameCount& entry : deck.GetNameCounts()) {
        if (entry.card == nullptr) {
            field.AddLine((std::string(entry.heading) + ":\n").c_str());
            continue;
        }
        // The prefix length is passed along with the card index: a count of 12 gives "12x ", so
        // the length is 4.
        const std::string prefix = std::to_string(entry.count) + "x ";
        const int index = plugin->FindCardByNameAndSet(entry.card->GetName(), entry.card->GetSet());
        field.AddLineWithCard((prefix + "\n").c_str(), -1, index, static_cast<int>(prefix.size()));
    }
}
