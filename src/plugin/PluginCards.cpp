// The card database of the plug-in: the columns, the card text helpers, reading the card data
// files, the card sort and orders, the look-ups by name and by name and set, tokens and card sounds.
#include "plugin/PluginCardDatabase.h"

#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "plugin/PluginTables.h"
#include "ui/EventSounds.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Index of the first CR or LF in text at or after from; its size when there is none.
size_t FindLineEnd(std::string_view text, size_t from)
{
    size_t at = from;
#if defined(__SSE2__)
    // One pass for both kinds of line end, sixteen bytes at a time: a search per kind read each
    // line twice.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const unsigned found = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf))));
        if (found != 0)
            return at + static_cast<size_t>(std::countr_zero(found));
    }
#endif
    while (at < text.size() && !IsLineEnd(text[at]))
        ++at;
    return at;
}

// The lines of a card data file: they end at CR, LF or CR LF, empty lines are skipped, and a line
// ends at a NUL byte as a C text would.
class CardDataLines
{
public:
    explicit CardDataLines(std::string_view text) : mText(text), mHasNul(text.find('\0') != std::string_view::npos) {}

    // The next line; false when there is none.
    bool Next(std::string_view& line)
    {
        while (mAt < mText.size() && IsLineEnd(mText[mAt]))
            ++mAt;
        if (mAt >= mText.size())
            return false;
        const size_t end = FindLineEnd(mText, mAt);
        line = mText.substr(mAt, end - mAt);
        mAt = end;
        if (mHasNul)
            line = line.substr(0, line.find('\0'));
        return true;
    }

private:
    std::string_view mText;
    bool mHasNul;
    size_t mAt = 0;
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

// Index of the first byte above 0x7F in text; its size when there is none.
size_t FindHighByte(std::string_view text)
{
    size_t at = 0;
    for (uint64_t word; at + sizeof word <= text.size(); at += sizeof word) {
        std::memcpy(&word, text.data() + at, sizeof word);
        if ((word & 0x8080808080808080u) != 0)
            break;
    }
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80)
        ++at;
    return at;
}

// Text without its leading blanks and control bytes, and without the trailing ones and bytes above
// 0x7F.
std::string_view TrimCardText(std::string_view text)
{
    auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    size_t end = text.size();
    while (end > 0 && (byte(end - 1) <= 0x20 || byte(end - 1) >= 0x80))
        --end;
    size_t begin = 0;
    while (begin < end && byte(begin) <= 0x20)
        ++begin;
    return text.substr(begin, end - begin);
}

}  // namespace

PluginCardDatabase::PluginCardDatabase()
    : mSortedCardOrder(kMaxCards), mLibraryOrder(kMaxCards), mGeneralURLs(kMaxGeneralURLs), mURLFiles(kMaxURLFiles)
{
    for (int i = 0; i < kMaxCards; ++i) {
        mSortedCardOrder[i] = i;
        mLibraryOrder[i] = i;
    }
    for (int i = 0; i < kMaxColumns; ++i)
        mColumnOrder[i] = i;
}

// ---- Text helpers ----

std::string_view PluginCardDatabase::CleanCardText(std::string_view text, std::string& scratch, bool plain)
{
    auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    text = TrimCardText(text);

    // Only bytes above 0x7F are ever replaced; most texts have none and are returned as they are.
    const size_t at = plain ? text.size() : FindHighByte(text);
    if (at == text.size())
        return text;

    scratch.assign(text, 0, at);
    for (size_t i = at; i < text.size(); ++i) {
        const unsigned char c = byte(i);
        if (c == 0xD5)
            scratch += '\'';
        else if (c == 0xD1)
            scratch += '-';
        else if (c == 0xE2 && i + 2 < text.size() && byte(i + 1) == 0x80 && byte(i + 2) == 0x99) {
            scratch += '\'';
            i += 2;
        } else
            scratch += static_cast<char>(c);
    }
    return scratch;
}

bool PluginCardDatabase::IsPlainCardText(std::string_view text)
{
    return FindHighByte(text) == text.size();
}

void PluginCardDatabase::CleanCardText(std::string& text)
{
    std::string scratch;
    const std::string_view cleaned = CleanCardText(text, scratch);
    text.assign(cleaned.data(), cleaned.size());
}

bool PluginCardDatabase::MatchesColumnCount(const char* line) const
{
    return line != nullptr && CountCharacter('\t', line) == mNumColumns - 1;
}

int PluginCardDatabase::CompareCards(const char* nameA, const char* setA, const char* nameB, const char* setB)
{
    const int byName = std::strcmp(nameA != nullptr ? nameA : "", nameB != nullptr ? nameB : "");
    if (byName != 0)
        return byName;
    return std::strcmp(setA != nullptr ? setA : "", setB != nullptr ? setB : "");
}

// ---- Columns ----

int PluginCardDatabase::FindColumn(const char* name) const
{
    return FindName(mColumns, mNumColumns, name, kNameOf);
}

int PluginCardDatabase::FindSoundFieldColumn(const char* name) const
{
    const int end = std::min(mNumColumns, kMaxColumns);
    for (int i = 0; i < end && name != nullptr; ++i) {
        if (i != 2 && IsEqualNoCase(mColumns[i].name.c_str(), name))
            return i;
    }
    return -1;
}

int PluginCardDatabase::FindSoundColumn() const
{
    return FindColumn("Sound");
}

const char* PluginCardDatabase::GetColumnName(int i) const
{
    return GetMemberText(mColumns, i, &Column::name);
}
void PluginCardDatabase::SetColumnName(int i, const char* name)
{
    SetMemberText(mColumns, i, &Column::name, name);
}
int PluginCardDatabase::GetColumnShown(int i) const
{
    return GetMember(mColumns, i, &Column::shown, 0);
}
void PluginCardDatabase::SetColumnShown(int i, int shown)
{
    SetMember(mColumns, i, &Column::shown, shown);
}
int PluginCardDatabase::GetColumnOrder(int i) const
{
    return GetValue(mColumnOrder, i, -1);
}
void PluginCardDatabase::SetColumnOrder(int i, int column)
{
    SetValue(mColumnOrder, i, column);
}

// ---- Card orders ----

int PluginCardDatabase::GetSortedCardIndex(int position) const
{
    return GetValue(mSortedCardOrder, position, -1);
}
void PluginCardDatabase::SetSortedCardIndex(int position, int card)
{
    SetValue(mSortedCardOrder, position, card);
}
int PluginCardDatabase::GetLibraryOrder(int position) const
{
    return GetValue(mLibraryOrder, position, -1);
}
void PluginCardDatabase::SetLibraryOrder(int position, int card)
{
    SetValue(mLibraryOrder, position, card);
}

// ---- Cards ----

int PluginCardDatabase::ReadCardDataFile(const char* file)
{
    const std::string name = file != nullptr ? file : "";
    // The read itself keeps to the sets folder, links followed, so the name is checked once.
    PlatformFileBytes data;
    bool outside = false;
    if (!ReadConfinedFileBelow(GetSetsFolder(), name, kCardDataFileCap, data, outside)) {
        if (outside)
            WritePluginLogString("Skipped the card data file \"" + name + "\": it is not inside the sets folder.");
        return 0;
    }

    CardDataLines lines(data.View());
    std::string_view line;
    if (!lines.Next(line) || !MatchesColumnCount(std::string(line).c_str()))
        return 0;
    // The sound column is the same for every row.
    const int soundColumn = GetEditionTraits().hasCardSounds ? FindSoundColumn() : -1;
    CardRowScratch scratch;
    int cards = 0;
    while (lines.Next(line)) {
        if (GetNumStagedCards() + CountCards() >= kMaxCards) {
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

const PlatformConfinedFolder& PluginCardDatabase::GetSetsFolder()
{
    const std::string sets = GetFolder() + "sets";
    if (!mSetsFolder.IsOpen() || mSetsFolder.Path() != sets)
        mSetsFolder.Open(sets);
    return mSetsFolder;
}

bool PluginCardDatabase::ReadCardDataRow(int, const char* line)
{
    CardRowScratch scratch;
    return line != nullptr && ReadCardRow(line, GetEditionTraits().hasCardSounds ? FindSoundColumn() : -1, scratch);
}

bool PluginCardDatabase::ReadCardRow(std::string_view line, int soundColumn, CardRowScratch& scratch)
{
    const int columns = std::min(GetNumColumns(), static_cast<int>(kMaxColumns));
    if (columns <= 0)
        return false;
    // The fields as they stand first, so that the card's text is allocated once; one pass over
    // the row finds its TABs, where a search call per field costs more than its few bytes.
    std::array<std::string_view, kMaxColumns> fields;
    int tabs = 0;
    size_t fieldStart = 0;
    size_t at = 0;
    // Most rows have no byte above 0x7F, which is all that cleaning ever replaces. A byte past
    // the last column seen here only costs the fields a search of their own.
    bool plain = true;
#if defined(__SSE2__)
    // Sixteen bytes at a time: a byte-by-byte loop was the largest cost of a load.
    const __m128i tab = _mm_set1_epi8('\t');
    for (; at + 16 <= line.size() && tabs < columns; at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
        plain = plain && _mm_movemask_epi8(chunk) == 0;
        for (unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, tab)));
             found != 0 && tabs < columns; found &= found - 1) {
            const size_t end = at + static_cast<size_t>(std::countr_zero(found));
            fields[static_cast<size_t>(tabs++)] = line.substr(fieldStart, end - fieldStart);
            fieldStart = end + 1;
        }
    }
    if (tabs == columns)
        at = fieldStart;
#endif
    const size_t tail = at;
    for (; at < line.size() && tabs < columns; ++at) {
        if (line[at] == '\t') {
            fields[static_cast<size_t>(tabs++)] = line.substr(fieldStart, at - fieldStart);
            fieldStart = at + 1;
        }
    }
    if (tabs < columns) {
        fields[static_cast<size_t>(tabs)] = line.substr(fieldStart);
        at = line.size();
    }
    plain = plain && IsPlainCardText(line.substr(tail, std::max(at, tail) - tail));
    // Only a field that a TAB ends is cleaned; the last keeps its text as it stands.
    for (int i = 0; i < tabs; ++i) {
        const size_t f = static_cast<size_t>(i);
        fields[f] = plain ? TrimCardText(fields[f]) : CleanCardText(fields[f], scratch[f]);
    }
    if (tabs < 2 || fields[0].empty())
        return false;
    if (GetEditionTraits().cardRowsNeedSetAndImage && (fields[1].empty() || fields[kImageColumn].empty()))
        return false;
    CardEntryClass entry;
    entry.SetFields(std::span(fields.data(), static_cast<size_t>(columns)));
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

void PluginCardDatabase::SortCards()
{
    const size_t count = std::min(mStagedCards.size(), static_cast<size_t>(kMaxCards));
    // The sort compares keys that sit side by side; the names and sets, spread over the cards,
    // are read again only where the leading bytes of two names are the same.
    struct Key
    {
        uint64_t nameStart;
        size_t index;
    };
    // Cards of the same name and set keep their reading order, on every machine.
    auto before = [this](const Key& a, const Key& b) {
        if (a.nameStart != b.nameStart)
            return a.nameStart < b.nameStart;
        const CardEntryClass& x = mStagedCards[a.index];
        const CardEntryClass& y = mStagedCards[b.index];
        const int order = CompareCards(x.GetFieldText(0), x.GetFieldText(1), y.GetFieldText(0), y.GetFieldText(1));
        return order != 0 ? order < 0 : a.index < b.index;
    };
    // Where the names' first two bytes span few values, as letters do, the keys are first dealt
    // out by them in reading order, so that each sort compares only names that begin alike.
    constexpr int kBucketShift = 48;
    constexpr uint64_t kMaxBuckets = 8192;
    uint64_t low = UINT64_MAX;
    uint64_t high = 0;
    for (size_t i = 0; i < count; ++i) {
        low = std::min(low, mStagedNameStarts[i] >> kBucketShift);
        high = std::max(high, mStagedNameStarts[i] >> kBucketShift);
    }
    std::vector<Key> keys(count);
    if (count == 0 || high - low >= kMaxBuckets) {
        for (size_t i = 0; i < count; ++i)
            keys[i] = {mStagedNameStarts[i], i};
        std::sort(keys.begin(), keys.end(), before);
    } else {
        std::vector<uint32_t> ends(high - low + 2, 0);
        for (size_t i = 0; i < count; ++i)
            ++ends[(mStagedNameStarts[i] >> kBucketShift) - low + 1];
        std::partial_sum(ends.begin(), ends.end(), ends.begin());
        for (size_t i = 0; i < count; ++i)
            keys[ends[(mStagedNameStarts[i] >> kBucketShift) - low]++] = {mStagedNameStarts[i], i};
        // Each bucket now ends where the next one begins.
        size_t start = 0;
        for (size_t b = 0; start < count; ++b) {
            std::sort(keys.begin() + static_cast<ptrdiff_t>(start), keys.begin() + static_cast<ptrdiff_t>(ends[b]),
                      before);
            start = ends[b];
        }
    }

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
    mStagedCards.resize(std::min(count, static_cast<size_t>(kMaxCards - CountCards())));
    if (mCards.empty())
        mCards.swap(mStagedCards);
    else
        std::move(mStagedCards.begin(), mStagedCards.end(), std::back_inserter(mCards));
    mSetsFolder.Close();
    mStagedCards.clear();
    mStagedNameStarts.clear();
    mStagedNameStarts.shrink_to_fit();
    for (int i = 0; i < CountCards(); ++i) {
        SetSortedCardIndex(i, i);
        SetLibraryOrder(i, i);
    }
    SetLibraryOrderCount(CountCards());
}

const CardEntryClass* PluginCardDatabase::GetCard(int card) const
{
    return card >= 0 && static_cast<size_t>(card) < mCards.size() ? &mCards[static_cast<size_t>(card)] : nullptr;
}

const char* PluginCardDatabase::GetCardFieldChecked(int value, int card, int column) const
{
    const CardEntryClass* entry = GetCard(card);
    if (entry == nullptr || column >= entry->GetNumFields())
        return nullptr;
    if (column < 0)
        return "";
    return entry->GetFieldValue(column, value);
}

int PluginCardDatabase::GetCardFieldLengthChecked(int value, int card, int column) const
{
    const CardEntryClass* entry = GetCard(card);
    return entry != nullptr ? entry->GetFieldValueLength(column, value) : 0;
}

const char* PluginCardDatabase::GetCardField(int card, int column) const
{
    return GetCardFieldChecked(0, card, column);
}

int PluginCardDatabase::GetCardFieldLength(int card, int column) const
{
    return GetCardFieldLengthChecked(0, card, column);
}

int PluginCardDatabase::FindCardByName(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (int i = 0; i < CountCards(); ++i)
        if (IsEqualNoCase(mCards[static_cast<size_t>(i)].GetFieldText(0), name))
            return i;
    return -1;
}

int PluginCardDatabase::FindCardByExactName(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (int i = 0; i < CountCards(); ++i)
        if (CompareText(mCards[static_cast<size_t>(i)].GetFieldText(0), name) == 0)
            return i;
    return -1;
}

int PluginCardDatabase::FindCardByNameAndSet(const char* name, const char* set) const
{
    if (name == nullptr || set == nullptr)
        return -1;
    int low = 0;
    int high = CountCards() - 1;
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

const char* PluginCardDatabase::GetCardNameOrSpawned(int card) const
{
    if (card == kSpawnedCard || card > CountCards())
        return "Spawned Card";
    const CardEntryClass* entry = GetCard(card);
    return entry != nullptr ? entry->GetFieldText(0) : "unknown";
}

bool PluginCardDatabase::IsToken(int card) const
{
    const CardEntryClass* entry = GetCard(card);
    const int type = GetTypeColumn();
    return entry != nullptr && type > 0 && entry->IsValidFieldIndex(type) &&
           StartsWithNoCase(entry->GetFieldText(type), "Token");
}

bool PluginCardDatabase::IsDisappearingToken(int card) const
{
    return GetTokensVanishOffTable() && IsToken(card);
}

bool PluginCardDatabase::HasTokens() const
{
    for (int i = 0; i < CountCards(); ++i)
        if (IsToken(i))
            return true;
    return false;
}

bool PluginCardDatabase::PlayCardSound(int card)
{
    if (!gState->GetIsCardSound())
        return false;
    if (card == kSpawnedCard || card > CountCards())
        return true;
    const CardEntryClass* entry = GetCard(card);
    const int column = FindSoundColumn();
    if (entry == nullptr || column < 0 || entry->GetFieldTextLength(column) == 0)
        return false;
    std::string file = entry->GetFieldText(column);
    if (!IsSoundFileName(file))
        file += ".wav";
    // The sound player plays only files that stay inside the sounds folder.
    PlaySoundFileString(GetFolder() + "sounds/" + file);
    return true;
}

bool PluginCardDatabase::SpeakCardName(int card)
{
    if (!gState->GetSoundSettings().isSoundEnabled || !gState->GetIsCardTextToSpeech())
        return false;
    if (card == kSpawnedCard || card > CountCards())
        return true;
    if (!IsCardIndex(card))
        return false;
    GetCardNameOrSpawned(card);
    return true;
}

void PluginCardDatabase::PrintCardList() const
{
    for (int i = 0; i < CountCards(); ++i) {
        const CardEntryClass& entry = mCards[static_cast<size_t>(i)];
        const std::string line =
            std::to_string(GetSortedCardIndex(i)) + "\t" + entry.GetFieldText(0) + ":" + entry.GetFieldText(1);
        DebugLog(line.c_str());
    }
}
