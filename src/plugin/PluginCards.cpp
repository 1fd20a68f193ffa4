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
    if (!PlatformIsSafeRelativePath(folder, name))
    {
        WritePluginLogString("Skipped the card data file \"" + name + "\": it is not inside the sets folder.");
        return 0;
    }
    std::string data;
    if (!ReadConfinedFile(folder + "/" + name, kCardDataFileCap, data))
        return 0;

    // Lines end at CR, LF or CR LF; empty lines are skipped.
    size_t at = 0;
    auto nextLine = [&](std::string& line) {
        while (at < data.size() && IsLineEnd(data[at]))
            ++at;
        if (at >= data.size())
            return false;
        size_t end = at;
        while (end < data.size() && !IsLineEnd(data[end]))
            ++end;
        line.assign(data, at, end - at);
        at = end;
        return true;
    };

    std::string line;
    if (!nextLine(line) || !MatchesColumnCount(line.c_str()))
        return 0;
    int cards = 0;
    while (nextLine(line))
    {
        if (GetNumStagedCards() + GetNumEntries() >= kMaxCards)
        {
            if (!mIsTooManyCardsLogged)
                WritePluginLogString("The plugin has more than " + std::to_string(kMaxCards) +
                                     " cards; the others are ignored.");
            mIsTooManyCardsLogged = true;
            break;
        }
        if (ReadCardDataRow(cards, line.c_str()))
            ++cards;
    }
    return cards;
}

bool PluginClass::ReadCardDataRow(int, const char* line)
{
    const int columns = std::min(GetNumColumns(), static_cast<int>(kMaxColumns));
    if (line == nullptr || columns <= 0)
        return false;
    CardEntryClass entry(columns);
    std::string_view rest(line);
    int tabs = 0;
    std::string text;
    for (int i = 0; i < columns; ++i)
    {
        const size_t tab = rest.find('\t');
        if (tab != std::string_view::npos)
        {
            text.assign(rest.substr(0, tab));
            rest.remove_prefix(tab + 1);
            ++tabs;
            CleanCardText(text);
        }
        else
        {
            // The last field keeps its text as it stands.
            text.assign(rest);
            rest = std::string_view();
        }
        entry.SetField(i, text);
    }
    if (tabs < 2 || entry.GetFieldTextLength(0) == 0)
        return false;
    // The earlier program also wants a set and an image name, and knows no card sound list.
    if (kEarlierBuild && (entry.GetFieldTextLength(1) == 0 || entry.GetFieldTextLength(kImageColumn) == 0))
        return false;
    // A plug-in of fewer than three columns has no image column to split.
    if (IsMultipleCardBacks() && entry.GetField(kImageColumn) != nullptr)
        entry.GetField(kImageColumn)->SplitCommaList();
    LogCardImagesLeavingFolder(entry);
    const int soundColumn = FindSoundColumn();
    if (soundColumn >= 0 && !kEarlierBuild)
        entry.AssignCardSound(soundColumn, GetCardSoundEntries());
    mStagedCards.push_back(std::move(entry));
    return true;
}

void PluginClass::SortCards()
{
    const int count = std::min(static_cast<int>(mStagedCards.size()), static_cast<int>(kMaxCards));
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::vector<const char*> names(static_cast<size_t>(count));
    std::vector<const char*> sets(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        names[static_cast<size_t>(i)] = mStagedCards[static_cast<size_t>(i)].GetFieldText(0);
        sets[static_cast<size_t>(i)] = mStagedCards[static_cast<size_t>(i)].GetFieldText(1);
    }
    // Stable, so cards of the same name and set keep their reading order on every machine.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const size_t x = static_cast<size_t>(a);
        const size_t y = static_cast<size_t>(b);
        return CompareCards(names[x], sets[x], names[y], sets[y]) < 0;
    });
    for (int index : order)
    {
        if (GetNumEntries() >= kMaxCards)
            break;
        mCards.push_back(std::move(mStagedCards[static_cast<size_t>(index)]));
    }
    for (int i = 0; i < GetNumEntries(); ++i)
    {
        SetSortedCardIndex(i, i);
        SetLibraryOrder(i, i);
    }
    SetLibraryOrderCount(GetNumEntries());
    mStagedCards.clear();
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
    while (low <= high)
    {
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
    for (int i = 0; i < GetNumEntries(); ++i)
    {
        const CardEntryClass& entry = mCards[static_cast<size_t>(i)];
        const std::string line = std::to_string(GetSortedCardIndex(i)) + "\t" + entry.GetFieldText(0) + ":" +
                                 entry.GetFieldText(1);
        DebugLog(line.c_str());
    }
}
