// The card pool beside the deck being edited: counting, the deck check, packs and pool files.
#include "screens/deckeditor/CardPool.h"

#include "core/NumberText.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "core/TextHelpers.h"
#include "deck/Deck.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "ui/widgets/Viewport.h"

#include <new>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace {

// Works straight on the deck editor's list widgets: the deck zone lists and the pool list hold the
// counts, and each query walks their rows afresh. Copies are matched by card name and not by card
// number, so cards with different numbers but one name count together. The deck check compares the
// two sums for a name and hands the surplus to the removal, which takes copies out of the zone
// lists. Packs and files feed the pool list instead, a file by way of a temporary deck object.
DeckEditorWidgets& Editor()
{
    return GetWidgets().deckEditor;
}

// The deck-zone lists of the plug-in's deck zones that exist.
int NumDeckZoneLists()
{
    const PluginClass* plugin = gState->GetPlugin();
    const int zones = plugin != nullptr ? plugin->GetNumDeckZones() : 0;
    // The cap keeps zone numbers inside arrays of kMaxDeckZones entries, such as touched in
    // RemoveCardCopiesByName. Without a plug-in the result is 0 and the loops over the zones do
    // nothing.
    return zones < DeckEditorWidgets::kMaxDeckZones ? zones : DeckEditorWidgets::kMaxDeckZones;
}

bool IsPluginCard(int card)
{
    const PluginClass* plugin = gState->GetPlugin();
    return plugin != nullptr && plugin->GetCard(card) != nullptr;
}

// The sum of the counts of the rows of list named name, case aside.
int CountCardInList(DeckListSpreadSheetClass* list, const char* name)
{
    if (list == nullptr || name == nullptr)
        return 0;
    int total = 0;
    for (int row = 0; row < list->GetNumEntries(); ++row) {
        // Column 1 is compared as the card name. The walk goes on after a match, since several
        // rows can carry the same name.
        if (!IsEqualNoCase(list->GetCellText(row, 1), name))
            continue;
        int count = 0;
        int card = -1;
        list->GetRowCountAndCard(row, count, card);
        total += count;
    }
    return total;
}

// Adds the copies of each card name (lower case) of list's rows to counts.
void AddNameCounts(DeckListSpreadSheetClass* list, std::unordered_map<std::string, int>& counts)
{
    if (list == nullptr)
        return;
    for (int row = 0; row < list->GetNumEntries(); ++row) {
        int count = 0;
        int card = -1;
        list->GetRowCountAndCard(row, count, card);
        std::string name = list->GetCellText(row, 1);
        // The lower-case key makes rows that differ only in case share one total.
        MakeLowerCaseString(name);
        counts[name] += count;
    }
}

}  // namespace

DeckListSpreadSheetClass* CardPoolList()
{
    return Editor().cardPoolList;
}

int CountCardInDeck(const char* name)
{
    int total = 0;
    for (int zone = 0; zone < NumDeckZoneLists(); ++zone)
        total += CountCardInList(Editor().deckLists[zone], name);
    return total;
}

int CountCardInCardPool(const char* name)
{
    return CountCardInList(CardPoolList(), name);
}

bool IsCardShortInCardPool(const char* name)
{
    const int inDeck = CountCardInDeck(name);
    // A deck without the card is not short of it, even when the pool has none either; 3 copies in
    // the deck against 2 in the pool are short.
    return inDeck > 0 && CountCardInCardPool(name) < inDeck;
}

bool DeckHasCardsNotInPool()
{
    // With the panel hidden the pool does not restrict the deck, so nothing is reported.
    const ViewportClass* panel = Editor().frame.cardPoolPanel;
    if (panel == nullptr || !panel->GetIsVisibleFlag() || CardPoolList() == nullptr)
        return false;
    // Counted once per name: the editor asks after every change of a list.
    std::unordered_map<std::string, int> inDeck;
    for (int zone = 0; zone < NumDeckZoneLists(); ++zone)
        AddNameCounts(Editor().deckLists[zone], inDeck);
    std::unordered_map<std::string, int> inPool;
    AddNameCounts(CardPoolList(), inPool);
    for (const auto& [name, count] : inDeck) {
        const auto pooled = inPool.find(name);
        // A name the pool lacks counts as 0 copies there, so one copy in the deck is enough.
        if (count > 0 && (pooled == inPool.end() || pooled->second < count))
            return true;
    }
    return false;
}

void RemoveCardCopiesByName(int n, const char* name)
{
    bool touched[DeckEditorWidgets::kMaxDeckZones] = {};
    int removed = 0;
    bool removedInPass = true;
    // A pass that removes nothing ends the loop; otherwise an n above the copies held would never
    // be reached. With n 3, four copies in zone 0 and one in zone 1, the first pass takes one from
    // each, the second takes one from zone 0, and zone 0 keeps two.
    while (removed < n && removedInPass) {
        removedInPass = false;
        for (int zone = NumDeckZoneLists() - 1; zone >= 0 && removed < n; --zone) {
            DeckListSpreadSheetClass* list = Editor().deckLists[zone];
            if (list == nullptr || list->FindRowByName(name) < 0)
                continue;
            if (list->RemoveCardByName(name)) {
                ++removed;
                removedInPass = true;
                touched[zone] = true;
            }
        }
    }
    // Sorting waits until the removals are done, so each touched list is sorted once and not once
    // per copy.
    for (int zone = 0; zone < NumDeckZoneLists(); ++zone)
        if (touched[zone])
            Editor().deckLists[zone]->Resort();
}

void RemoveDeckCardsNotInPool()
{
    DeckListSpreadSheetClass* first = NumDeckZoneLists() > 0 ? Editor().deckLists[0] : nullptr;
    if (first == nullptr)
        return;
    for (int row = first->GetNumEntries() - 1; row >= 0; --row) {
        // Removals may have shortened the list under the walk.
        if (row >= first->GetNumEntries())
            continue;
        int count = 0;
        int card = -1;
        first->GetRowCountAndCard(row, count, card);
        if (!IsPluginCard(card))
            continue;
        // A copy: the removals below may free the field's row.
        const std::string name = gState->GetPlugin()->GetCardField(card, 0);
        // Both counts are taken anew for each row, so a later row of the same name sees what
        // earlier removals left. With 4 in the deck and 1 in the pool, 3 are removed, and the next
        // row of that name finds no surplus.
        const int inDeck = CountCardInDeck(name.c_str());
        const int inPool = CountCardInCardPool(name.c_str());
        if (inDeck > 0 && inPool < inDeck)
            RemoveCardCopiesByName(inDeck - inPool, name.c_str());
    }
}

std::vector<int> OpenPacksIntoCardPool(int pack, int n)
{
    std::vector<int> opened;
    const PluginClass* plugin = gState->GetPlugin();
    DeckListSpreadSheetClass* pool = CardPoolList();
    if (plugin == nullptr || pool == nullptr || pack < 0 || pack >= plugin->GetNumPacks())
        return opened;
    const PackClass& definition = *plugin->GetPack(pack);
    // Widened before multiplying, so that a large n cannot overflow an int.
    const long long room = static_cast<long long>(n) * definition.GetMaxNumCards();
    if (n <= 0 || room <= 0)
        return opened;
    std::vector<int> generated;
    try {
        // The room is claimed before any pack is opened, so a request too large for memory returns
        // with the pool untouched.
        generated.reserve(static_cast<size_t>(room));
    } catch (const std::bad_alloc&) {
        return opened;
    } catch (const std::length_error&) {
        return opened;
    }
    definition.OpenPacks(n, generated);
    for (int card : generated)
        if (IsPluginCard(card))
            opened.push_back(card);
    for (auto card = opened.rbegin(); card != opened.rend(); ++card)
        pool->AddCard(*card);
    return opened;
}

bool ReadCardPoolFile(const char* path, const char* name)
{
    DeckListSpreadSheetClass* pool = CardPoolList();
    if (pool == nullptr || path == nullptr || name == nullptr)
        return false;
    DeckClass deck;
    // Starts as failed, so a name with neither ending is refused without reading. The readers
    // return true for failure.
    bool failed = true;
    if (EndsWithNoCase(name, ".txt"))
        failed = deck.ReadDeckList(path);
    else if (EndsWithNoCase(name, ".dek"))
        failed = deck.ReadDeckFile(path);
    if (failed || deck.GetTotalCards() <= 0)
        return false;
    deck.MatchSuperZonesToPlugin();
    if (deck.GetNumEntries() > 0) {
        pool->FillFromSuperZone(deck.SuperZoneAt(0));
    } else {
        // Reached when the file held cards but the matching left no entry to take; the pool is
        // emptied and the read still counts as a success.
        pool->ClearList();
        pool->Resort();
    }
    return true;
}

bool WriteCardPoolFile(const char* name, bool shownOnly, bool asList)
{
    DeckListSpreadSheetClass* pool = CardPoolList();
    if (pool == nullptr)
        return false;
    DeckClass deck;
    if (shownOnly)
        pool->CopyShownToDeck(deck);
    else
        pool->CopyToDeck(deck);
    // The save calls return true for failure, hence the negation.
    return asList ? !deck.SaveListToCardPoolsFolder(name) : !deck.SaveToCardPoolsFolder(name);
}
