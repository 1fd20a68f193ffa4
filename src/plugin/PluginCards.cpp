// The card database of the plug-in: reading the card data files, the card sort, the look-ups
// by name and by name and set, tokens, card sounds and the plug-in checksum.
#include "plugin/Plugin.h"

#include "core/Edition.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "platform/FileSystem.h"
#include "ui/EventSounds.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <numeric>
#include <string_view>

namespace {

constexpr int kImageColumn = 2;

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// Byte-by-byte comparison as unsigned characters, as strcmp does.
int CompareText(const char* a, const char* b)
{
    return std::strcmp(a, b);
}

// The lines of a card data file: they end at CR, LF or CR LF, empty lines are skipped, and a line
// ends at a NUL byte as a C text would.
class CardDataLines
{
public:
    explicit CardDataLines(std::string_view text)
        : mText(text), mHasNul(text.find('\0') != std::string_view::npos), mNextCR(Find('\r', 0)),
          mNextLF(Find('\n', 0))
    {
    }

    // The next line; false when there is none.
    bool Next(std::string_view& line)
    {
        while (mAt < mText.size() && IsLineEnd(mText[mAt]))
            ++mAt;
        if (mAt >= mText.size())
            return false;
        // Each kind of line end is searched for again only once the reading has passed it.
        if (mNextCR < mAt)
            mNextCR = Find('\r', mAt);
        if (mNextLF < mAt)
            mNextLF = Find('\n', mAt);
        const size_t end = std::min(mNextCR, mNextLF);
        line = mText.substr(mAt, end - mAt);
        mAt = end;
        if (mHasNul)
            line = line.substr(0, line.find('\0'));
        return true;
    }

private:
    size_t Find(char c, size_t from) const
    {
        const size_t found = mText.find(c, from);
        return found == std::string_view::npos ? mText.size() : found;
    }

    std::string_view mText;
    bool mHasNul;
    size_t mAt = 0;
    size_t mNextCR;
    size_t mNextLF;
};

// The first eight bytes of a text as one number, so that comparing the numbers orders texts as
// strcmp does as far as those bytes go.
uint64_t LeadingBytesKey(const char* text)
{
    uint64_t key = 0;
    int i = 0;
    for (; i < 8 && text[i] != '\0'; ++i)
        key = key << 8 | static_cast<unsigned char>(text[i]);
    // A shorter text counts as ended by NULs, which sort first as strcmp has it.
    for (; i < 8; ++i)
        key <<= 8;
    return key;
}

}  // namespace

int PluginClass::GetNumEntries() const
{
    return static_cast<int>(mCards.size());
}

void PluginClass::Clear()
{
    mCards.clear();
}

void PluginClass::Print()
{
    std::cout << " PluginClass::Print:" << GetNumEntries() << '\n';
    for (int i = 0; i < GetLibraryOrderCount(); ++i)
        std::cout << GetCardNameOrSpawned(GetLibraryOrder(i)) << '\n';
    std::cout.flush();
}

int PluginClass::ComputeChecksum() const
{
    const std::string path = std::string("plugins/") + GetName() + "/plugininfo.txt";
    // A file that cannot be read counts as 0, as one that cannot be opened.
    std::string text;
    const int32_t fileSum = ReadConfinedFile(path, kTextFileCap, text) ? GetTextChecksum(text) : 0;
    // Unsigned 32-bit arithmetic wraps the same way on every machine; the sum is then read back
    // as the signed value peers compare.
    const uint32_t sum = static_cast<uint32_t>(fileSum) + static_cast<uint32_t>(GetNumEntries());
    return static_cast<int32_t>(sum);
}

int PluginClass::ReadCardDataFile(const char* file)
{
    const std::string folder = std::string("plugins/") + GetName() + "/sets";
    const std::string name = file != nullptr ? file : "";
    if (!PlatformIsSafeRelativePath(folder, name)) {
        WritePluginLogString("Skipped the card data file \"" + name + "\": it is not inside the sets folder.");
        return 0;
    }
    std::string data;
    if (!ReadConfinedFile(folder + "/" + name, kCardDataFileCap, data))
        return 0;

    CardDataLines lines(data);
    std::string_view line;
    if (!lines.Next(line) || !MatchesColumnCount(std::string(line).c_str()))
        return 0;
    // The sound column is the same for every row.
    const int soundColumn = IsEarlierBuild() ? -1 : FindSoundColumn();
    std::string scratch;
    int cards = 0;
    while (lines.Next(line)) {
        if (GetNumStagedCards() + GetNumEntries() >= kMaxCards) {
            if (!mIsTooManyCardsLogged)
                WritePluginLogString("The plugin has more than " + std::to_string(kMaxCards) +
                                     " cards; the others are ignored.");
            mIsTooManyCardsLogged = true;
            break;
        }
        if (ReadCardRow(line, soundColumn, scratch))
            ++cards;
    }
    return cards;
}

bool PluginClass::ReadCardDataRow(int, const char* line)
{
    std::string scratch;
    return line != nullptr && ReadCardRow(line, IsEarlierBuild() ? -1 : FindSoundColumn(), scratch);
}

bool PluginClass::ReadCardRow(std::string_view line, int soundColumn, std::string& scratch)
{
    std::string_view rest = line;
    const int columns = std::min(GetNumColumns(), static_cast<int>(kMaxColumns));
    if (columns <= 0)
        return false;
    // The fields as they stand first, so that the card's text is allocated once.
    std::array<std::string_view, kMaxColumns> fields;
    size_t length = 0;
    int tabs = 0;
    for (int i = 0; i < columns; ++i) {
        const size_t tab = rest.find('\t');
        fields[static_cast<size_t>(i)] = rest.substr(0, tab);
        length += fields[static_cast<size_t>(i)].size();
        if (tab == std::string_view::npos) {
            rest = std::string_view();
            continue;
        }
        rest.remove_prefix(tab + 1);
        ++tabs;
    }
    CardEntryClass entry;
    entry.Reserve(columns, length);
    // Most rows have no byte above 0x7F, which is all that cleaning ever replaces.
    const bool plain = IsPlainCardText(line.substr(0, line.size() - rest.size()));
    for (int i = 0; i < columns; ++i) {
        // Only a field that a TAB ends is cleaned; the last keeps its text as it stands.
        const std::string_view text = fields[static_cast<size_t>(i)];
        entry.AppendField(i < tabs ? CleanCardText(text, scratch, plain) : text);
    }
    if (tabs < 2 || entry.GetFieldTextLength(0) == 0)
        return false;
    // The earlier program also wants a set and an image name, and knows no card sound list.
    if (IsEarlierBuild() && (entry.GetFieldTextLength(1) == 0 || entry.GetFieldTextLength(kImageColumn) == 0))
        return false;
    // A plug-in of fewer than three columns has no image column to split.
    if (IsMultipleCardBacks())
        entry.SplitFieldCommaList(kImageColumn);
    LogCardImagesLeavingFolder(entry);
    if (soundColumn >= 0)
        entry.AssignCardSound(soundColumn, GetCardSoundEntries());
    mStagedNameStarts.push_back(LeadingBytesKey(entry.GetFieldText(0)));
    mStagedCards.push_back(std::move(entry));
    return true;
}

void PluginClass::SortCards()
{
    const size_t count = std::min(mStagedCards.size(), static_cast<size_t>(kMaxCards));
    // The sort compares keys that sit side by side; the names and sets, spread over the cards,
    // are read again only where the leading bytes of two names are the same.
    struct Key
    {
        uint64_t nameStart;
        size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(count);
    for (size_t i = 0; i < count; ++i)
        keys.push_back({mStagedNameStarts[i], i});
    // Cards of the same name and set keep their reading order, on every machine.
    std::sort(keys.begin(), keys.end(), [this](const Key& a, const Key& b) {
        if (a.nameStart != b.nameStart)
            return a.nameStart < b.nameStart;
        const CardEntryClass& x = mStagedCards[a.index];
        const CardEntryClass& y = mStagedCards[b.index];
        const int order = CompareCards(x.GetFieldText(0), x.GetFieldText(1), y.GetFieldText(0), y.GetFieldText(1));
        return order != 0 ? order < 0 : a.index < b.index;
    });

    // The staging list takes the sorted order in place, one cycle of the order at a time, so
    // that the card list can take over its storage.
    constexpr size_t kPlaced = SIZE_MAX;
    for (size_t start = 0; start < count; ++start) {
        if (keys[start].index == kPlaced)
            continue;
        CardEntryClass first = std::move(mStagedCards[start]);
        size_t at = start;
        while (keys[at].index != start) {
            const size_t from = keys[at].index;
            mStagedCards[at] = std::move(mStagedCards[from]);
            keys[at].index = kPlaced;
            at = from;
        }
        mStagedCards[at] = std::move(first);
        keys[at].index = kPlaced;
    }
    mStagedCards.resize(std::min(count, static_cast<size_t>(kMaxCards - GetNumEntries())));
    if (mCards.empty())
        mCards.swap(mStagedCards);
    else
        std::move(mStagedCards.begin(), mStagedCards.end(), std::back_inserter(mCards));
    mStagedCards.clear();
    mStagedNameStarts.clear();
    mStagedNameStarts.shrink_to_fit();
    for (int i = 0; i < GetNumEntries(); ++i) {
        SetSortedCardIndex(i, i);
        SetLibraryOrder(i, i);
    }
    SetLibraryOrderCount(GetNumEntries());
}

const CardEntryClass* PluginClass::GetCard(int card) const
{
    return card >= 0 && static_cast<size_t>(card) < mCards.size() ? &mCards[static_cast<size_t>(card)] : nullptr;
}

const char* PluginClass::GetCardFieldChecked(int value, int card, int column) const
{
    const CardEntryClass* entry = GetCard(card);
    if (entry == nullptr || column >= entry->GetNumFields())
        return nullptr;
    if (column < 0)
        return "";
    return entry->GetFieldValue(column, value);
}

int PluginClass::GetCardFieldLengthChecked(int value, int card, int column) const
{
    const CardEntryClass* entry = GetCard(card);
    return entry != nullptr ? entry->GetFieldValueLength(column, value) : 0;
}

const char* PluginClass::GetCardField(int card, int column) const
{
    return GetCardFieldChecked(0, card, column);
}

int PluginClass::GetCardFieldLength(int card, int column) const
{
    return GetCardFieldLengthChecked(0, card, column);
}

int PluginClass::FindCardByName(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (int i = 0; i < GetNumEntries(); ++i)
        if (IsEqualNoCase(mCards[static_cast<size_t>(i)].GetFieldText(0), name))
            return i;
    return -1;
}

int PluginClass::FindCardByExactName(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (int i = 0; i < GetNumEntries(); ++i)
        if (CompareText(mCards[static_cast<size_t>(i)].GetFieldText(0), name) == 0)
            return i;
    return -1;
}

int PluginClass::FindCardByNameAndSet(const char* name, const char* set) const
{
    if (name == nullptr || set == nullptr)
        return -1;
    int low = 0;
    int high = GetNumEntries() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int card = GetSortedCardIndex(middle);
        const CardEntryClass* entry = GetCard(card);
        if (entry == nullptr)
            return -1;
        const int order = CompareCards(name, set, entry->GetFieldText(0), entry->GetFieldText(1));
        if (order == 0)
            return card;
        if (order > 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

const char* PluginClass::GetCardNameOrSpawned(int card) const
{
    if (card == kSpawnedCard || card > GetNumEntries())
        return "Spawned Card";
    const CardEntryClass* entry = GetCard(card);
    return entry != nullptr ? entry->GetFieldText(0) : "unknown";
}

bool PluginClass::IsToken(int card) const
{
    const CardEntryClass* entry = GetCard(card);
    const int type = GetTypeColumn();
    return entry != nullptr && type > 0 && entry->IsValidFieldIndex(type) &&
           StartsWithNoCase(entry->GetFieldText(type), "Token");
}

bool PluginClass::IsDisappearingToken(int card) const
{
    return GetTokensVanishOffTable() && IsToken(card);
}

bool PluginClass::HasTokens() const
{
    for (int i = 0; i < GetNumEntries(); ++i)
        if (IsToken(i))
            return true;
    return false;
}

bool PluginClass::PlayCardSound(int card)
{
    if (gState == nullptr || !gState->GetIsCardSound())
        return false;
    if (card == kSpawnedCard || card > GetNumEntries())
        return true;
    const CardEntryClass* entry = GetCard(card);
    const int column = FindSoundColumn();
    if (entry == nullptr || column < 0 || entry->GetFieldTextLength(column) == 0)
        return false;
    std::string file = entry->GetFieldText(column);
    if (!IsSoundFileName(file))
        file += ".wav";
    // The sound player plays only files that stay inside the sounds folder.
    PlaySoundFileString(std::string("plugins/") + GetName() + "/sounds/" + file);
    return true;
}

bool PluginClass::SpeakCardName(int card)
{
    if (gState == nullptr || !gState->GetSoundSettings().isSoundEnabled || !gState->GetIsCardTextToSpeech())
        return false;
    if (card == kSpawnedCard || card > GetNumEntries())
        return true;
    if (!IsValidIndex(card))
        return false;
    GetCardNameOrSpawned(card);
    return true;
}

void PluginClass::PrintCardList() const
{
    for (int i = 0; i < GetNumEntries(); ++i) {
        const CardEntryClass& entry = mCards[static_cast<size_t>(i)];
        const std::string line =
            std::to_string(GetSortedCardIndex(i)) + "\t" + entry.GetFieldText(0) + ":" + entry.GetFieldText(1);
        DebugLog(line.c_str());
    }
}
