// The deck model: cards, deck zones and decks, and their texts.
#include "deck/Deck.h"

#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Indexed by meta value number, so the order matters; a list shorter than kNumMetaValues would
// leave null pointers for GetMetaKey to return.
const char* const kMetaKeys[DeckClass::kNumMetaValues] = {"title", "author", "email", "date", "game", "format", "note"};

// Gives 0 without a plug-in, so loops bounded by it do not run and their bodies may use the
// plug-in unchecked.
int NumDeckZones()
{
    const PluginClass* plugin = LoadedPlugin();
    return plugin != nullptr ? plugin->GetNumDeckZones() : 0;
}

}  // namespace

// ---- DeckCardClass ----

DeckCardClass::DeckCardClass(const DeckCardClass& other)
{
    *this = other;
}

// The member initialisers have already made this an empty card, so the move assignment finds a
// valid object to replace.
DeckCardClass::DeckCardClass(DeckCardClass&& other) noexcept
{
    *this = std::move(other);
}

DeckCardClass& DeckCardClass::operator=(const DeckCardClass& other)
{
    if (this == &other)
        return *this;
    // Only the bytes in use are copied. MakeRoom picks the place by size, so short texts always
    // land in mInline and long ones on the heap.
    std::memcpy(MakeRoom(other.mSize), other.Texts(), other.mSize);
    mSize = other.mSize;
    // The set is held as an offset, not a pointer, and so stays right in the new buffer. The
    // remembered look-up comes along too, which spares the copy a search.
    mSetStart = other.mSetStart;
    mFoundCard = other.mFoundCard;
    mFoundStamp = other.mFoundStamp;
    return *this;
}

DeckCardClass& DeckCardClass::operator=(DeckCardClass&& other) noexcept
{
    if (this == &other)
        return *this;
    // Heap texts change owner without copying; texts in place have to be copied, and any old heap
    // block must go because Texts() prefers it.
    if (other.mHeap != nullptr) {
        mHeap = std::move(other.mHeap);
        mHeapSize = other.mHeapSize;
    } else {
        mHeap.reset();
        mHeapSize = 0;
        std::memcpy(mInline, other.mInline, other.mSize);
    }
    mSize = other.mSize;
    mSetStart = other.mSetStart;
    mFoundCard = other.mFoundCard;
    mFoundStamp = other.mFoundStamp;
    // Without this the source would keep sizes that describe a block it no longer owns.
    other.Forget();
    return *this;
}

// Keeps the rule that mHeap is set only for texts longer than kInline. The caller must fill the
// room and set mSize and mSetStart itself.
char* DeckCardClass::MakeRoom(size_t size)
{
    if (size <= kInline) {
        mHeap.reset();
        mHeapSize = 0;
        return mInline;
    }
    // A block that is large enough is used again, so mHeapSize may exceed mSize. New blocks are
    // left uninitialised.
    if (mHeap == nullptr || mHeapSize < size) {
        mHeap = std::make_unique_for_overwrite<char[]>(size);
        mHeapSize = static_cast<uint32_t>(size);
    }
    return mHeap.get();
}

void DeckCardClass::Forget()
{
    mHeap.reset();
    mHeapSize = 0;
    // Two NULs are the smallest valid content: an empty name at 0 and an empty set at 1, matching
    // mSize 2 and mSetStart 1.
    mInline[0] = mInline[1] = '\0';
    mSize = 2;
    mSetStart = 1;
    mFoundCard = -1;
    mFoundStamp = 0;
}

// Stores both texts back to back, a null one as empty. "Island" and "A" take 6 + 1 + 2 = 9 bytes:
// the name at 0, its NUL at 6, the set at 7 and the last NUL at 8.
void DeckCardClass::SetNameAndSet(const char* name, const char* set, const char*)
{
    const std::string_view nameText = name != nullptr ? name : "";
    const std::string_view setText = set != nullptr ? set : "";
    // The card's own texts given back to it are copied before its room is remade.
    const auto isOwn = [this](std::string_view text) {
        // std::less orders pointers into unrelated buffers, for which a plain < gives no
        // dependable result.
        const std::less<const char*> before;
        return !text.empty() && !before(text.data(), Texts()) && before(text.data(), Texts() + mSize);
    };
    if (isOwn(nameText) || isOwn(setText)) {
        const std::string nameCopy(nameText);
        const std::string setCopy(setText);
        // The copies lie outside this card's buffer, so the call goes only one level deep.
        SetNameAndSet(nameCopy.c_str(), setCopy.c_str(), nullptr);
        return;
    }
    const size_t size = nameText.size() + setText.size() + 2;
    char* texts = MakeRoom(size);
    std::memcpy(texts, nameText.data(), nameText.size());
    texts[nameText.size()] = '\0';
    std::memcpy(texts + nameText.size() + 1, setText.data(), setText.size());
    texts[size - 1] = '\0';
    mSize = static_cast<uint32_t>(size);
    mSetStart = static_cast<uint32_t>(nameText.size() + 1);
    // The remembered card belonged to the old texts; clearing the stamp makes FindCard look again.
    mFoundStamp = 0;
}

// The stamp tells whether the remembered result still fits the card list. A failed look-up is
// remembered as well, so an unknown card is not searched for again until the list changes.
int DeckCardClass::FindCard(const PluginClass& plugin) const
{
    if (mFoundStamp != plugin.GetCardListStamp()) {
        mFoundCard = plugin.FindCardByNameAndSet(GetName(), GetSet());
        mFoundStamp = plugin.GetCardListStamp();
    }
    return mFoundCard;
}

// Looks up every card in one call, even those with a current stamp, and stores result i in card i.
// The cards are const, but the remembered look-up is mutable.
void DeckCardClass::FindCards(const PluginClass& plugin, std::span<const DeckCardClass> cards)
{
    std::vector<PluginClass::NameAndSetKey> keys;
    keys.reserve(cards.size());
    for (const DeckCardClass& card : cards)
        keys.push_back({card.GetName(), card.GetSet()});
    std::vector<int> found(cards.size());
    plugin.FindCardsByNameAndSet(keys, found);
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i].mFoundCard = found[i];
        cards[i].mFoundStamp = plugin.GetCardListStamp();
    }
}

void DeckCardClass::RequestImage() const
{
    PluginClass* plugin = LoadedPlugin();
    if (plugin == nullptr)
        return;
    const int card = FindCard(*plugin);
    if (card >= 0)
        plugin->RequestCardImage(card);
}

void DeckCardClass::Print() const
{
    printf("--------- Name:%s %s\n", GetName(), GetSet());
}

// ---- DeckSuperZoneClass ----

int DeckSuperZoneClass::AddCard(const DeckCardClass& card)
{
    return AppendRecordEntry(*this, mCards, card) < 0 ? -1 : 0;
}

int DeckSuperZoneClass::AddCard(DeckCardClass&& card)
{
    return AppendRecordEntry(*this, mCards, std::move(card)) < 0 ? -1 : 0;
}

// Cards go through AddCard, so a maximum set on this zone applies to them; the kept cards are
// copied directly.
void DeckSuperZoneClass::CopyFrom(const DeckSuperZoneClass& other)
{
    Clear();
    for (const DeckCardClass& card : other.mCards)
        AddCard(card);
    mKeptCards = other.mKeptCards;
}

// Groups copies by card index. Cards 5, 2, 5 give cards {5, 2} and counts {2, 1}, and so the list
// 5, 5, 2.
std::vector<int> DeckSuperZoneClass::GetListedCards() const
{
    const PluginClass* plugin = LoadedPlugin();
    if (plugin == nullptr)
        return {};
    // Each card's place among the distinct cards, by card index: a long deck zone is listed
    // without a search of the cards so far for every card.
    std::vector<int> place;
    std::vector<int> cards;
    std::vector<int> counts;
    for (const DeckCardClass& copy : mCards) {
        const int card = copy.FindCard(*plugin);
        // Tested before the index is used to size and address place.
        if (plugin->GetCard(card) == nullptr)
            continue;
        if (static_cast<size_t>(card) >= place.size())
            place.resize(static_cast<size_t>(card) + 1, -1);
        // The reference is taken after the resize, which could otherwise leave it pointing at
        // freed memory.
        int& at = place[static_cast<size_t>(card)];
        if (at >= 0) {
            ++counts[static_cast<size_t>(at)];
            continue;
        }
        at = static_cast<int>(cards.size());
        cards.push_back(card);
        counts.push_back(1);
    }
    std::vector<int> listed;
    listed.reserve(mCards.size());
    // Appended one by one: most cards stand once, where a ranged insert costs a call of its own.
    for (size_t i = 0; i < cards.size(); ++i)
        for (int copy = 0; copy < counts[i]; ++copy)
            listed.push_back(cards[i]);
    return listed;
}

// Compares names with regard to case. For Forest, Island, Forest both position 0 and position 2
// give 2, but only position 0 sets firstFlag.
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

// A rebuild drops all cards, the kept ones too; without a plug-in the wanted number is 0 and the
// deck ends up with no zones.
void DeckClass::MatchSuperZonesToPlugin()
{
    const int count = NumDeckZones();
    if (GetNumEntries() == count)
        return;
    Clear();
    for (int i = 0; i < count; ++i)
        AddSuperZone(DeckSuperZoneClass());
}

// Kept cards are not counted here; GetNumKeptCards gives those.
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
    // The record's name holds the deck's version text, as Print shows.
    SetName(other.GetName());
    mMetaValues = other.mMetaValues;
    // Must come before the loop: a deck still without zones would otherwise take over no cards.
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

// The entries point into this deck's cards and at the plug-in's zone names, so they must be used
// before the deck's zones are changed or cleared.
std::vector<DeckNameCount> DeckClass::GetNameCounts() const
{
    std::vector<DeckNameCount> entries;
    const PluginClass* plugin = LoadedPlugin();
    for (int i = 0; i < NumDeckZones() && i < GetNumEntries(); ++i) {
        const DeckSuperZoneClass& zone = SuperZoneAt(i);
        if (zone.GetNumEntries() == 0)
            continue;
        if (i != 0)
            entries.push_back({plugin->GetDeckZoneName(i), nullptr, 0});
        for (int j = 0; j < zone.GetNumEntries(); ++j) {
            bool isFirst = false;
            // Each card asks for the count of its name, but only the first copy gets isFirst and
            // makes an entry, so a name is listed once per zone.
            const int count = zone.CountCopiesOfName(zone.CardAt(j).GetName(), j, isFirst);
            if (isFirst)
                entries.push_back({nullptr, &zone.CardAt(j), count});
        }
    }
    return entries;
}

// Four Forest in zone 0 and two Island in a zone 1 named "Side" give "4<tab>Forest", "Side:" and
// "2<tab>Island", each ended by a line feed.
std::string DeckClass::GetDeckListText() const
{
    std::string text;
    for (const DeckNameCount& entry : GetNameCounts()) {
        if (entry.card == nullptr)
            text += std::string(entry.heading) + ":\n";
        else
            text += std::to_string(entry.count) + "\t" + entry.card->GetName() + "\n";
    }
    return text;
}
