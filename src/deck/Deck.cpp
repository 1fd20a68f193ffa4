// The deck model: cards, deck zones and decks, the deck editor's view of them and their texts.
#include "deck/Deck.h"

#include "core/DateText.h"
#include "core/State.h"
#include "deck/DeckHooks.h"
#include "deck/DeckListSpreadSheet.h"
#include "game/Game.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"
#include "ui/Button.h"
#include "ui/TextField.h"
#include "ui/TextInput.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* const kMetaKeys[DeckClass::kNumMetaValues] = {"title", "author", "email", "date", "game", "format", "note"};
// The meta values shown in the deck details fields, in the fields' order.
constexpr int kDetailsFieldValues[6] = {0, 1, 2, 3, 5, 6};
constexpr int kGameMetaValue = 4;

std::string VersionText()
{
    char text[16];
    GetBuildDateText(text);
    return text;
}

int NumDeckZones()
{
    const PluginClass* plugin = LoadedPlugin();
    return plugin != nullptr ? plugin->GetNumDeckZones() : 0;
}

// Calls line(heading, zone) for each deck zone with cards (heading empty for zone 0), then
// entry(zone, first card position, count) for each name in the order it first stands.
template <typename Heading, typename Entry>
void ForEachNameCount(const DeckClass& deck, Heading heading, Entry entry)
{
    const PluginClass* plugin = LoadedPlugin();
    for (int i = 0; i < NumDeckZones() && i < deck.GetNumEntries(); ++i) {
        const DeckSuperZoneClass& zone = deck.SuperZoneAt(i);
        if (zone.GetNumEntries() == 0)
            continue;
        if (i != 0)
            heading(plugin->GetDeckZoneName(i));
        for (int j = 0; j < zone.GetNumEntries(); ++j) {
            bool isFirst = false;
            const int count = zone.CountCopiesOfName(zone.CardAt(j).GetName(), j, isFirst);
            if (isFirst)
                entry(zone.CardAt(j), count);
        }
    }
}

// The deck-zone lists of the plug-in's deck zones; false while the deck editor has not built them
// all (then the deck itself is the only copy of what is edited).
bool GetDeckLists(DeckListSpreadSheetClass* (&lists)[DeckEditorWidgets::kMaxDeckZones], int& count)
{
    const DeckEditorWidgets& editor = gState->GetWidgets().deckEditor;
    count = std::min(NumDeckZones(), DeckEditorWidgets::kMaxDeckZones);
    for (int i = 0; i < count; ++i) {
        lists[i] = editor.deckLists[i];
        if (lists[i] == nullptr)
            return false;
    }
    return true;
}

}  // namespace

// ---- DeckCardClass ----

void DeckCardClass::SetNameAndSet(const char* name, const char* set, const char*)
{
    mName = name != nullptr ? name : "";
    mSet = set != nullptr ? set : "";
}

void DeckCardClass::RequestImage() const
{
    PluginClass* plugin = LoadedPlugin();
    if (plugin == nullptr)
        return;
    const int card = plugin->FindCardByNameAndSet(mName.c_str(), mSet.c_str());
    if (card >= 0)
        plugin->RequestCardImage(card);
}

void DeckCardClass::Print() const
{
    printf("--------- Name:%s %s\n", mName.c_str(), mSet.c_str());
}

// ---- DeckSuperZoneClass ----

int DeckSuperZoneClass::AddCard(const DeckCardClass& card)
{
    return AppendRecordEntry(*this, mCards, card) < 0 ? -1 : 0;
}

void DeckSuperZoneClass::CopyFrom(const DeckSuperZoneClass& other)
{
    Clear();
    for (const DeckCardClass& card : other.mCards)
        AddCard(card);
    mKeptCards = other.mKeptCards;
}

std::vector<int> DeckSuperZoneClass::GetListedCards() const
{
    const PluginClass* plugin = LoadedPlugin();
    std::vector<int> cards;
    std::vector<int> counts;
    for (const DeckCardClass& copy : mCards) {
        const int card = plugin != nullptr ? plugin->FindCardByNameAndSet(copy.GetName(), copy.GetSet()) : -1;
        if (plugin == nullptr || plugin->GetCard(card) == nullptr)
            continue;
        const auto known = std::find(cards.begin(), cards.end(), card);
        if (known != cards.end()) {
            ++counts[static_cast<size_t>(known - cards.begin())];
            continue;
        }
        cards.push_back(card);
        counts.push_back(1);
    }
    std::vector<int> listed;
    for (size_t i = 0; i < cards.size(); ++i)
        listed.insert(listed.end(), static_cast<size_t>(counts[i]), cards[i]);
    return listed;
}

int DeckSuperZoneClass::CountCopiesOfName(const char* name, int position, bool& firstFlag) const
{
    int count = 0;
    for (size_t i = 0; i < mCards.size(); ++i) {
        if (strcmp(mCards[i].GetName(), name) != 0)
            continue;
        if (count == 0 && static_cast<int>(i) == position)
            firstFlag = true;
        ++count;
    }
    return count;
}

void DeckSuperZoneClass::RequestCardImages() const
{
    for (const DeckCardClass& card : mCards)
        card.RequestImage();
}

void DeckSuperZoneClass::Print()
{
    printf("DeckSuperZoneClass::Print():%d cards.\n", GetNumEntries());
    for (const DeckCardClass& card : mCards)
        card.Print();
}

// ---- DeckClass ----

const char* DeckClass::GetMetaKey(int i)
{
    return i >= 0 && i < kNumMetaValues ? kMetaKeys[i] : "";
}

const char* DeckClass::GetMetaValue(int i) const
{
    return i >= 0 && i < kNumMetaValues ? mMetaValues[static_cast<size_t>(i)].c_str() : "";
}

void DeckClass::SetMetaValue(int i, const char* value)
{
    if (i >= 0 && i < kNumMetaValues)
        mMetaValues[static_cast<size_t>(i)] = value != nullptr ? value : "";
}

int DeckClass::AddSuperZone(const DeckSuperZoneClass& zone)
{
    return AppendRecordEntry(*this, mSuperZones, zone) < 0 ? -1 : 0;
}

void DeckClass::MatchSuperZonesToPlugin()
{
    const int count = NumDeckZones();
    if (GetNumEntries() == count)
        return;
    Clear();
    for (int i = 0; i < count; ++i)
        AddSuperZone(DeckSuperZoneClass());
}

int DeckClass::GetTotalCards() const
{
    int total = 0;
    for (const DeckSuperZoneClass& zone : mSuperZones)
        total += zone.GetNumEntries();
    return total;
}

int DeckClass::GetNumKeptCards() const
{
    int total = 0;
    for (const DeckSuperZoneClass& zone : mSuperZones)
        total += static_cast<int>(zone.GetKeptCards().size());
    return total;
}

void DeckClass::CopyFrom(const DeckClass& other)
{
    SetName(other.GetName());
    mMetaValues = other.mMetaValues;
    MatchSuperZonesToPlugin();
    for (int i = 0; i < other.GetNumEntries() && i < GetNumEntries(); ++i)
        SuperZoneAt(i).CopyFrom(other.SuperZoneAt(i));
}

void DeckClass::RequestCardImages() const
{
    for (int i = 0; i < NumDeckZones() && i < GetNumEntries(); ++i)
        SuperZoneAt(i).RequestCardImages();
}

void DeckClass::Print()
{
    printf("DeckClass::Print Version:%s\n", GetName());
    for (const std::string& value : mMetaValues)
        printf("%s\n", value.c_str());
    for (DeckSuperZoneClass& zone : mSuperZones)
        zone.Print();
}

void DeckClass::CopyFromDeckLists()
{
    DeckListSpreadSheetClass* lists[DeckEditorWidgets::kMaxDeckZones] = {};
    int count = 0;
    if (!GetDeckLists(lists, count)) {
        MatchSuperZonesToPlugin();
        return;
    }
    std::vector<std::vector<std::string>> kept;
    for (const DeckSuperZoneClass& zone : mSuperZones)
        kept.push_back(zone.GetKeptCards());
    Clear();
    MatchSuperZonesToPlugin();
    for (int i = 0; i < count; ++i) {
        lists[i]->AppendCardsTo(SuperZoneAt(i), false);
        if (static_cast<size_t>(i) < kept.size())
            SuperZoneAt(i).SetKeptCards(std::move(kept[static_cast<size_t>(i)]));
    }
}

void DeckClass::FillDeckLists() const
{
    const DeckEditorWidgets& editor = gState->GetWidgets().deckEditor;
    const int count = std::min(NumDeckZones(), DeckEditorWidgets::kMaxDeckZones);
    const bool matched = GetNumEntries() == NumDeckZones();
    for (int i = 0; i < count; ++i) {
        DeckListSpreadSheetClass* list = editor.deckLists[i];
        if (list == nullptr)
            continue;
        if (matched)
            list->FillFromSuperZone(SuperZoneAt(i));
        else
            list->ClearList();
    }
}

void DeckClass::FillMetaFromEditor()
{
    const DeckEditorWidgets& editor = gState->GetWidgets().deckEditor;
    for (int field = 0; field < 6; ++field)
        if (const TextInputClass* input = editor.detailsFields[field])
            SetMetaValue(kDetailsFieldValues[field], input->GetText());
    SetMetaValue(kGameMetaValue, LoadedPlugin()->GetName());
}

void DeckClass::ShowDetailsInEditor() const
{
    const DeckEditorWidgets& editor = gState->GetWidgets().deckEditor;
    for (int field = 0; field < 6; ++field)
        if (TextInputClass* input = editor.detailsFields[field])
            input->SetText(GetMetaValue(kDetailsFieldValues[field]));

    const DeckListSettings& settings = gState->GetDeckListSettings();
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
        const int index = game.GetIsOffline() ? 0 : game.GetYourPlayerIndex();
        if (const PlayerClass* player = game.GetPlayerList().GetEntry(index))
            setField(1, player->GetName());
    }
    if (settings.autoEmail == 1)
        setField(2, gDeckHooks.GetProfileEmailAddress());
    if (settings.autoDate == 1)
        setField(3, VersionText());
}

std::string DeckClass::GetDeckListText() const
{
    std::string text;
    ForEachNameCount(
        *this, [&text](const char* heading) { text += std::string(heading) + ":\n"; },
        [&text](const DeckCardClass& card, int count) {
            text += std::to_string(count) + "\t" + card.GetName() + "\n";
        });
    return text;
}

void DeckClass::WritePreviewText(TextFieldClass& field) const
{
    field.Clear();
    if (GetNumEntries() == 0)
        return;
    const PluginClass* plugin = LoadedPlugin();
    ForEachNameCount(
        *this, [&field](const char* heading) { field.AddLine((std::string(heading) + ":\n").c_str()); },
        [&field, plugin](const DeckCardClass& card, int count) {
            const std::string prefix = std::to_string(count) + "x ";
            const int index = plugin->FindCardByNameAndSet(card.GetName(), card.GetSet());
            field.AddLineWithCard((prefix + "\n").c_str(), -1, index, static_cast<int>(prefix.size()));
        });
}
