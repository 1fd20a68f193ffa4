// The card database of the plug-in: the columns, the card text helpers, reading the card data
// files, the card sort and orders, the look-ups by name and by name and set, tokens and card sounds.
#include "plugin/PluginCardDatabase.h"

#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "plugin/PluginLegacyOverrides.h"
#include "plugin/PluginTables.h"
#include "ui/sound/EventSounds.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <numeric>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kCardImageColumn = 2;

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
        if (!SkipLineEnds())
            return false;
        const size_t end = FindLineEnd(mText, mAt);
        line = mText.substr(mAt, end - mAt);
        mAt = end;
        if (mHasNul)
            line = line.substr(0, line.find('\0'));
        return true;
    }

    // Whether a reader may find each line's end itself, in the text from the next line on: the
    // text holds no NUL to end a line early.
    bool EndsAtLineEnds() const { return !mHasNul; }
    // The text from the next line on; false when there is none. Skip then passes the line.
    bool NextRest(std::string_view& rest)
    {
        if (!SkipLineEnds())
            return false;
        rest = mText.substr(mAt);
        return true;
    }
    void Skip(size_t length) { mAt += length; }

private:
    // Passes line ends; false at the end of the text.
    bool SkipLineEnds()
    {
        while (mAt < mText.size() && IsLineEnd(mText[mAt]))
            ++mAt;
        return mAt < mText.size();
    }

    std::string_view mText;
    bool mHasNul;
    size_t mAt = 0;
};

// The first eight bytes of a text as one number, so that comparing the numbers orders texts as
// strcmp does as far as those bytes go; text holds no NUL.
uint64_t LeadingBytesKey(std::string_view text)
{
    // A shorter text counts as ended by NULs, which sort first as strcmp has it.
    unsigned char bytes[8] = {};
    std::memcpy(bytes, text.data(), std::min(text.size(), sizeof bytes));
    uint64_t key = 0;
    for (unsigned char byte : bytes)
        key = key << 8 | byte;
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
inline std::string_view TrimCardText(std::string_view text)
{
    auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Most fields need no trimming: two bytes tell.
    if (text.empty() || (byte(0) > 0x20 && byte(text.size() - 1) > 0x20 && byte(text.size() - 1) < 0x80))
        return text;
    size_t end = text.size();
    while (end > 0 && (byte(end - 1) <= 0x20 || byte(end - 1) >= 0x80))
        --end;
    size_t begin = 0;
    while (begin < end && byte(begin) <= 0x20)
        ++begin;
    return text.substr(begin, end - begin);
}

// Whether an image or set name may lead out of the plug-in's folder: it holds a separator, a
// colon or "..". Looser than the check of each image's path, which a name passed here can skip.
bool MayLeadOutside(std::string_view name)
{
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '/' || c == '\\' || c == ':' || (c == '.' && i + 1 < name.size() && name[i + 1] == '.'))
            return true;
    }
    return false;
}

// The fields of one row and where it ends.
struct RowSplit
{
    // The row's length: up to its first CR or LF, or to the end of the text.
    size_t length = 0;
    // The number of fields that a TAB ends; the row's rest follows them as one more field.
    int tabs = 0;
    // No field that a TAB ends holds a byte above 0x7F, all that cleaning ever replaces.
    bool plain = true;
};

// Splits the row at the start of text into at most columns fields: those that a TAB ends, then the
// rest of the row; fields past the row's are empty. The row ends at its first CR or LF when
// atLineEnd, at the end of text otherwise.
RowSplit SplitCardRow(std::string_view text, int columns, bool atLineEnd,
                      std::array<std::string_view, PluginCardDatabase::kMaxColumns>& fields)
{
    // Views made from offsets known to lie inside text, without substr's checks of them.
    RowSplit split;
    int& tabs = split.tabs;
    size_t fieldStart = 0;
    size_t at = 0;
    size_t end = std::string_view::npos;
#if defined(__SSE2__)
    // Sixteen bytes at a time, the TABs and the line end in one pass: a byte-by-byte loop was the
    // largest cost of a load, and a pass of its own for the line end the next.
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const unsigned ends = atLineEnd ? static_cast<unsigned>(_mm_movemask_epi8(
                                              _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf))))
                                        : 0u;
        // The bytes before the line end, if it is in this piece.
        const unsigned row = ends != 0 ? (1u << std::countr_zero(ends)) - 1 : 0xFFFFu;
        // A byte past the last column seen here only costs the fields a search of their own.
        split.plain = split.plain && (static_cast<unsigned>(_mm_movemask_epi8(chunk)) & row) == 0;
        for (unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, tab))) & row;
             found != 0 && tabs < columns; found &= found - 1) {
            const size_t tabAt = at + static_cast<size_t>(std::countr_zero(found));
            fields[static_cast<size_t>(tabs++)] = {text.data() + fieldStart, tabAt - fieldStart};
            fieldStart = tabAt + 1;
        }
        if (ends != 0) {
            end = at + static_cast<size_t>(std::countr_zero(ends));
            break;
        }
        if (tabs == columns) {
            at = fieldStart;
            break;
        }
    }
#endif
    if (end == std::string_view::npos) {
        const size_t tail = at;
        for (; at < text.size() && tabs < columns && !(atLineEnd && IsLineEnd(text[at])); ++at) {
            if (text[at] == '\t') {
                fields[static_cast<size_t>(tabs++)] = {text.data() + fieldStart, at - fieldStart};
                fieldStart = at + 1;
            }
        }
        split.plain = split.plain && PluginCardDatabase::IsPlainCardText({text.data() + tail, at - tail});
        end = tabs < columns ? at : atLineEnd ? FindLineEnd(text, at) : text.size();
    }
    split.length = end;
    if (tabs < columns) {
        fields[static_cast<size_t>(tabs)] = {text.data() + fieldStart, end - fieldStart};
        // A short row's missing fields are empty; the array keeps the last row's otherwise.
        std::fill(fields.begin() + tabs + 1, fields.begin() + columns, std::string_view());
    }
    return split;
}

}  // namespace

PluginCardDatabase::PluginCardDatabase() : mGeneralURLs(kMaxGeneralURLs), mURLFiles(kMaxURLFiles)
{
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

namespace {

// An order of kMaxCards entries, held only once an entry differs from its position.
int GetOrderEntry(const std::vector<int>& order, int position)
{
    if (position < 0 || position >= PluginCardDatabase::kMaxCards)
        return -1;
    return order.empty() ? position : order[static_cast<size_t>(position)];
}

void SetOrderEntry(std::vector<int>& order, int position, int card)
{
    if (position < 0 || position >= PluginCardDatabase::kMaxCards)
        return;
    if (order.empty()) {
        if (card == position)
            return;
        order.resize(PluginCardDatabase::kMaxCards);
        std::iota(order.begin(), order.end(), 0);
    }
    order[static_cast<size_t>(position)] = card;
}

// The first count entries of an order become their positions.
void ResetOrderToIdentity(std::vector<int>& order, int count)
{
    if (order.empty())
        return;
    std::iota(order.begin(), order.begin() + std::min(count, PluginCardDatabase::kMaxCards), 0);
    // An order equal to its positions throughout is held as none.
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] != static_cast<int>(i))
            return;
    order.clear();
}

}  // namespace

int PluginCardDatabase::GetSortedCardIndex(int position) const
{
    return GetOrderEntry(mSortedCardOrder, position);
}
void PluginCardDatabase::SetSortedCardIndex(int position, int card)
{
    ForgetNameAndSetIndex();
    SetOrderEntry(mSortedCardOrder, position, card);
}
int PluginCardDatabase::GetLibraryOrder(int position) const
{
    return GetOrderEntry(mLibraryOrder, position);
}
void PluginCardDatabase::SetLibraryOrder(int position, int card)
{
    SetOrderEntry(mLibraryOrder, position, card);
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

    // Room for as many cards as the file could hold, so that the lists do not grow card by card
    // through ever larger copies; room not used is never touched.
    constexpr size_t kLeastRowBytes = 8;
    const size_t most = std::min(static_cast<size_t>(kMaxCards), mStagedCards.size() + data.size / kLeastRowBytes + 1);
    if (most > mStagedCards.capacity()) {
        // Past a few thousand cards the lists lie in huge pages, which hold the whole limit's.
        constexpr size_t kManyCards = 4096;
        const size_t room = most >= kManyCards
                                ? static_cast<size_t>(kMaxCards)
                                : std::min(static_cast<size_t>(kMaxCards), std::max(most, 2 * mStagedCards.capacity()));
        mStagedCards.reserve(room);
        mStagedNameStarts.reserve(room);
    }

    CardDataLines lines(data.View());
    std::string_view line;
    if (!lines.Next(line) || !MatchesColumnCount(std::string(line).c_str()))
        return 0;
    // The sound column is the same for every row, and without sound rules no row needs it.
    const bool hasSoundRules = GetEditionTraits().hasCardSounds && GetCardSoundEntries().GetNumEntries() > 0;
    const int soundColumn = hasSoundRules ? FindSoundColumn() : -1;
    CardRowScratch scratch;
    int cards = 0;
    // A row finds its own line end in the pass that finds its TABs, where it can.
    const bool atLineEnd = lines.EndsAtLineEnds();
    // Only this file's cards join the staged ones while it is read.
    const int room = kMaxCards - GetNumStagedCards() - CountCards();
    while (atLineEnd ? lines.NextRest(line) : lines.Next(line)) {
        if (cards >= room) {
            if (!mIsTooManyCardsLogged)
                WritePluginLogString("The plugin has more than " + std::to_string(kMaxCards) +
                                     " cards; the others are ignored.");
            mIsTooManyCardsLogged = true;
            break;
        }
        size_t length = 0;
        if (ReadCardRow(line, atLineEnd, soundColumn, scratch, length))
            ++cards;
        if (atLineEnd)
            lines.Skip(length);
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
    size_t length = 0;
    return line != nullptr &&
           ReadCardRow(line, false, GetEditionTraits().hasCardSounds ? FindSoundColumn() : -1, scratch, length);
}

bool PluginCardDatabase::ReadCardRow(std::string_view text, bool atLineEnd, int soundColumn, CardRowScratch& scratch,
                                     size_t& length)
{
    const int columns = std::min(GetNumColumns(), static_cast<int>(kMaxColumns));
    std::array<std::string_view, kMaxColumns>& fields = scratch.fields;
    const RowSplit split = SplitCardRow(text, std::max(columns, 0), atLineEnd, fields);
    length = split.length;
    if (columns <= 0)
        return false;
    const int tabs = split.tabs;
    const bool plain = split.plain;
    // Only a field that a TAB ends is cleaned; the last keeps its text as it stands.
    for (int i = 0; i < tabs; ++i) {
        const size_t f = static_cast<size_t>(i);
        fields[f] = plain ? TrimCardText(fields[f]) : CleanCardText(fields[f], scratch.cleaned[f]);
    }
    if (tabs < 2 || fields[0].empty())
        return false;
    if (GetPluginLegacyOverrides().cardRowsNeedSetAndImage && (fields[1].empty() || fields[kCardImageColumn].empty()))
        return false;
    // Built where it is staged: nothing below refuses the row any more.
    CardEntryClass& entry = mStagedCards.emplace_back();
    entry.SetFields(std::span(fields.data(), static_cast<size_t>(columns)), mCardText);
    // A plug-in of fewer than three columns has no image column to split.
    if (IsMultipleCardBacks())
        entry.SplitFieldCommaList(kCardImageColumn);
    if (columns > kCardImageColumn && (MayLeadOutside(fields[1]) || MayLeadOutside(fields[kCardImageColumn])))
        LogCardImagesLeavingFolder(entry);
    if (soundColumn >= 0)
        entry.AssignCardSound(soundColumn, GetCardSoundEntries());
    mStagedNameStarts.push_back(LeadingBytesKey(fields[0]));
    return true;
}

void PluginCardDatabase::SortCards()
{
    ForgetNameAndSetIndex();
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
    // The keys lie in the cards' text storage, in pages the texts touched, and give their room
    // back after the sort.
    const std::span<Key> keys(count > 0 ? reinterpret_cast<Key*>(mCardText.Allocate(count * sizeof(Key))) : nullptr,
                              count);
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

    const size_t kept = std::min(count, static_cast<size_t>(kMaxCards - CountCards()));
    if (mCards.empty()) {
        // The staged list is put in order where it lies, following the order's cycles, and becomes
        // the card list: a second list of every card was fresh memory that a first load paid for
        // page by page, more than the waits of the cycles' reads.
        for (size_t i = 0; i < count; ++i) {
            if (keys[i].index == i)
                continue;
            CardEntryClass first = std::move(mStagedCards[i]);
            size_t at = i;
            while (keys[at].index != i) {
                const size_t from = keys[at].index;
                mStagedCards[at] = std::move(mStagedCards[from]);
                keys[at].index = at;
                at = from;
            }
            mStagedCards[at] = std::move(first);
            keys[at].index = at;
        }
        mStagedCards.resize(kept);
        mCards.swap(mStagedCards);
    } else {
        // Cards sorted before stay in front; the new ones are gathered behind them, those a few
        // places ahead fetched meanwhile.
        constexpr size_t kAhead = 8;
        mCards.reserve(mCards.size() + kept);
        for (size_t i = 0; i < kept; ++i) {
            if (i + kAhead < kept)
                __builtin_prefetch(&mStagedCards[keys[i + kAhead].index]);
            mCards.push_back(std::move(mStagedCards[keys[i].index]));
        }
    }
    mCardText.ReleaseLast(reinterpret_cast<const char*>(keys.data()));
    mSetsFolder.Close();
    // The staging lists let go of their storage, which clear() would keep.
    CardList().swap(mStagedCards);
    decltype(mStagedNameStarts)().swap(mStagedNameStarts);
    // Both orders become the identity over the cards; entries past them stay as they were.
    ResetOrderToIdentity(mSortedCardOrder, CountCards());
    ResetOrderToIdentity(mLibraryOrder, CountCards());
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
    return value == 0 ? entry->GetFieldText(column) : entry->GetFieldValue(column, value);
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

int PluginCardDatabase::SearchCardByNameAndSet(const char* name, const char* set) const
{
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

namespace {

// Eight bytes at a time, the tail in two overlapping reads: names and sets are short, and a
// general byte hash costs more than the rest of a look-up.
uint64_t MixText(uint64_t hash, std::string_view text)
{
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
    const char* at = text.data();
    size_t left = text.size();
    for (; left >= 8; at += 8, left -= 8) {
        uint64_t word;
        std::memcpy(&word, at, 8);
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 32;
    }
    uint64_t tail = 0;
    if (left >= 4) {
        uint32_t first;
        uint32_t last;
        std::memcpy(&first, at, 4);
        std::memcpy(&last, at + left - 4, 4);
        tail = static_cast<uint64_t>(first) << 32 | last;
    } else if (left > 0) {
        tail = static_cast<uint64_t>(static_cast<unsigned char>(at[0])) << 16 |
               static_cast<uint64_t>(static_cast<unsigned char>(at[left / 2])) << 8 |
               static_cast<unsigned char>(at[left - 1]);
    }
    hash = (hash ^ tail ^ static_cast<uint64_t>(text.size()) << 56) * kMultiplier;
    return hash ^ hash >> 29;
}

uint32_t HashNameAndSet(std::string_view name, std::string_view set)
{
    uint64_t hash = MixText(MixText(0x2545F4914F6CDD1Du, name), set) * 0xBF58476D1CE4E5B9u;
    hash ^= hash >> 31;
    return static_cast<uint32_t>(hash ^ hash >> 32);
}

}  // namespace

uint64_t PluginCardDatabase::NewCardListStamp()
{
    static std::atomic<uint64_t> last{0};
    return ++last;
}

void PluginCardDatabase::BuildNameAndSetIndex() const
{
    NameAndSetIndex& index = mNameAndSetIndex;
    if (index.built)
        return;
    index.built = true;
    index.usable = false;
    index.slots.clear();
    const int count = CountCards();
    // The binary search finds every card of a sorted order, and among equal ones the one it meets
    // first; an order that is not sorted (a second batch of cards sorted after the first) or that
    // leads to no card is left to the search itself.
    for (int position = 0; position < count; ++position) {
        const CardEntryClass* entry = GetCard(GetSortedCardIndex(position));
        if (entry == nullptr)
            return;
        if (position > 0) {
            const CardEntryClass* before = GetCard(GetSortedCardIndex(position - 1));
            if (CompareCards(before->GetFieldText(0), before->GetFieldText(1), entry->GetFieldText(0),
                             entry->GetFieldText(1)) > 0)
                return;
        }
    }
    size_t size = 16;
    while (size < static_cast<size_t>(count) * 2)
        size *= 2;
    index.slots.assign(size, {});
    const size_t mask = size - 1;
    for (int position = 0; position < count;) {
        const int card = GetSortedCardIndex(position);
        const CardEntryClass& entry = *GetCard(card);
        // Up to the first NUL, as a look-up's texts and the comparisons go.
        const std::string_view name(entry.GetFieldText(0));
        const std::string_view set(entry.GetFieldText(1));
        // The run of cards equal to this one.
        int next = position + 1;
        while (next < count) {
            const CardEntryClass& other = *GetCard(GetSortedCardIndex(next));
            if (std::strcmp(other.GetFieldText(0), name.data()) != 0 ||
                std::strcmp(other.GetFieldText(1), set.data()) != 0)
                break;
            ++next;
        }
        const int found = next - position == 1 ? card : SearchCardByNameAndSet(name.data(), set.data());
        const uint32_t hash = HashNameAndSet(name, set);
        size_t slot = hash & mask;
        while (index.slots[slot].card >= 0)
            slot = (slot + 1) & mask;
        index.slots[slot] = {hash, found};
        position = next;
    }
    index.usable = true;
}

int PluginCardDatabase::FindCardByNameAndSet(const char* name, const char* set) const
{
    if (name == nullptr || set == nullptr)
        return -1;
    BuildNameAndSetIndex();
    if (!mNameAndSetIndex.usable)
        return SearchCardByNameAndSet(name, set);
    return LookUpNameAndSet(name, set, HashNameAndSet(name, set));
}

int PluginCardDatabase::LookUpNameAndSet(const char* name, const char* set, uint32_t hash) const
{
    const NameAndSetIndex& index = mNameAndSetIndex;
    const size_t mask = index.slots.size() - 1;
    for (size_t slot = hash & mask; index.slots[slot].card >= 0; slot = (slot + 1) & mask) {
        if (index.slots[slot].hash != hash)
            continue;
        const CardEntryClass& entry = mCards[static_cast<size_t>(index.slots[slot].card)];
        if (std::strcmp(entry.GetFieldText(0), name) == 0 && std::strcmp(entry.GetFieldText(1), set) == 0)
            return index.slots[slot].card;
    }
    return -1;
}

void PluginCardDatabase::FindCardsByNameAndSet(std::span<const NameAndSetKey> keys, std::span<int> cards) const
{
    BuildNameAndSetIndex();
    const NameAndSetIndex& index = mNameAndSetIndex;
    const size_t count = std::min(keys.size(), cards.size());
    if (!index.usable) {
        for (size_t i = 0; i < count; ++i)
            cards[i] = FindCardByNameAndSet(keys[i].name, keys[i].set);
        return;
    }
    // Each look-up goes through three reads that wait on memory, each needing the one before: its
    // slot, the card in it, that card's text. They are started in a pipeline, each kDistance
    // look-ups ahead of the read that uses it, so that many wait at once; a look-up alone waits
    // for each in turn.
    constexpr size_t kDistance = 8;
    const size_t mask = index.slots.size() - 1;
    std::array<uint32_t, 4 * kDistance> hashes{};
    auto valid = [&keys](size_t i) { return keys[i].name != nullptr && keys[i].set != nullptr; };
    auto slotOf = [&](size_t i) -> const NameAndSetIndex::Slot& {
        return index.slots[hashes[i % hashes.size()] & mask];
    };
    for (size_t step = 0; step < count + 3 * kDistance; ++step) {
        if (step < count && valid(step)) {
            hashes[step % hashes.size()] = HashNameAndSet(keys[step].name, keys[step].set);
            __builtin_prefetch(&slotOf(step));
        }
        if (step >= kDistance && step - kDistance < count) {
            const size_t i = step - kDistance;
            if (valid(i) && slotOf(i).card >= 0)
                __builtin_prefetch(&mCards[static_cast<size_t>(slotOf(i).card)]);
        }
        if (step >= 2 * kDistance && step - 2 * kDistance < count) {
            const size_t i = step - 2 * kDistance;
            if (valid(i) && slotOf(i).card >= 0)
                mCards[static_cast<size_t>(slotOf(i).card)].PrefetchText();
        }
        if (step >= 3 * kDistance) {
            const size_t i = step - 3 * kDistance;
            cards[i] = valid(i) ? LookUpNameAndSet(keys[i].name, keys[i].set, hashes[i % hashes.size()]) : -1;
        }
    }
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
