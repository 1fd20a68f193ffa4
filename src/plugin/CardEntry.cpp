// One card of the card database and the values of its columns.
#include "plugin/CardEntry.h"

#include "plugin/PluginCardDatabase.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iostream>
#include <new>

// Holds a card's column values in packed text and supplies the memory for it. A CardEntryClass
// keeps one run of bytes: a table with a start offset and a value count per column, then the
// values in column order, each closed by a NUL. That run is either its own string or a piece of a
// CardTextArena, which must then stay uncleared while the entry reads from it; the first change
// copies the piece into the string. CardEntryFieldClass holds the values of a single field and
// does the comma splitting for the entry. Arena blocks come from AllocateCardStorage, on the heap
// or in huge pages by size.
CardEntryFieldClass::CardEntryFieldClass(const CardEntryFieldClass& other)
    : RecordClass(other), mText(other.mText), mNumValues(other.mNumValues)
{
}

CardEntryFieldClass& CardEntryFieldClass::operator=(const CardEntryFieldClass& other)
{
    RecordClass::operator=(other);
    mText = other.mText;
    mNumValues = other.mNumValues;
    return *this;
}

void CardEntryFieldClass::Clear()
{
    mText.clear();
    mNumValues = 0;
}

void CardEntryFieldClass::Print()
{
    std::cout << "CardEntryFieldClass::#" << mNumValues << std::endl;
}

int CardEntryFieldClass::GetNumEntries() const
{
    return mNumValues;
}

// Returns the new number of values, or -1 with nothing added when the field is full; a maximum of
// -1 means no limit.
int CardEntryFieldClass::AddValue(const std::string& text)
{
    const int maximum = GetMaxNumEntries();
    if (maximum != -1 && mNumValues >= maximum)
        return -1;
    // A NUL inside a value would split it; the value ends there, as a C text would.
    const size_t length = text.find('\0');
    // The count decides, not whether mText is empty: after a first value "", adding "x" must give
    // a NUL and "x", or the two would merge into one.
    if (mNumValues > 0)
        mText.push_back('\0');
    mText.append(text, 0, length);
    return ++mNumValues;
}

// A null text adds an empty value rather than none.
int CardEntryFieldClass::AddValue(const char* text)
{
    return AddValue(std::string(text != nullptr ? text : ""));
}

namespace {

// Offset of value index in text (index must be valid).
size_t ValueOffset(const std::string& text, int index)
{
    // Value n starts right after the n-th NUL: in "a", NUL, "bc", value 1 is at offset 2.
    size_t offset = 0;
    for (int i = 0; i < index; ++i)
        offset = text.find('\0', offset) + 1;
    return offset;
}

}  // namespace

// The pointer leads into mText, so it holds only until the field is next changed. An index out of
// range gives "".
const char* CardEntryFieldClass::GetValue(int index) const
{
    if (index < 0 || index >= mNumValues)
        return "";
    return index == 0 ? mText.c_str() : mText.c_str() + ValueOffset(mText, index);
}

int CardEntryFieldClass::GetValueLength(int index) const
{
    if (index < 0 || index >= mNumValues)
        return 0;
    // A single value fills mText, so its length needs no search.
    if (mNumValues == 1)
        return static_cast<int>(mText.size());
    const size_t offset = ValueOffset(mText, index);
    const size_t end = mText.find('\0', offset);
    return static_cast<int>((end == std::string::npos ? mText.size() : end) - offset);
}

void CardEntryFieldClass::SetFirstValue(const std::string& text)
{
    if (mNumValues == 0)
        return;
    const size_t end = mText.find('\0');
    // Only the text before the first NUL is exchanged, so later values keep their place. A find
    // that meets no NUL gives npos, which here means all of the new text.
    mText.replace(0, end == std::string::npos ? mText.size() : end, text, 0, text.find('\0'));
}

// Splits the first value only. Without a comma in it the field stays as it is; with one, Clear
// drops any further values too. Empty pieces count: "a,,b" becomes "a", "" and "b", and "a,"
// becomes "a" and "".
int CardEntryFieldClass::SplitCommaList()
{
    if (mNumValues == 0)
        return 0;
    // This must be a copy, because Clear empties the text that GetValue points into.
    std::string rest = GetValue(0);
    if (rest.find(',') == std::string::npos)
        return mNumValues;
    Clear();
    size_t comma;
    while ((comma = rest.find(',')) != std::string::npos) {
        AddValue(rest.substr(0, comma));
        rest.erase(0, comma + 1);
    }
    AddValue(rest);
    return mNumValues;
}

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
// Below this a request is left to the heap: a huge page for it would mostly lie unused.
constexpr size_t kLeastHugeRequest = size_t{256} << 10;
// The arena's first block, for the few cards of a small plug-in; the next ones are huge pages.
constexpr size_t kFirstArenaBlock = size_t{64} << 10;

// Counts mapped blocks at their rounded size and leaves out heap blocks. Being atomic, it stays
// right when several threads allocate and free.
std::atomic<size_t> gMappedBytes{0};

// Rounds up to whole 2 MiB pages: 1 byte gives 2 MiB, exactly 2 MiB stays so, and one byte more
// gives 4 MiB.
size_t HugePagesFor(size_t size)
{
    return (size + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

// The block must go back through FreeCardStorage with the same size, as the size alone tells there
// whether it came from the heap or from a mapping. Throws std::bad_alloc when there is no memory.
void* AllocateCardStorage(size_t size)
{
    if (size < kLeastHugeRequest)
        return ::operator new(size);
    // A mapping with room to align a run of whole huge pages inside it; the rest is given back.
    const size_t length = HugePagesFor(size);
    void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    char* const start = static_cast<char*>(mapped);
    // For 3 MiB, length is 4 MiB and 6 MiB are mapped. If start lies 1 MiB past a 2 MiB boundary,
    // aligned is 1 MiB further on, and 1 MiB is given back at each end. If start is already
    // aligned, the whole spare 2 MiB goes at the tail.
    char* const aligned =
        reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + kHugePage - 1) / kHugePage * kHugePage);
    if (aligned != start)
        munmap(start, static_cast<size_t>(aligned - start));
    char* const end = start + length + kHugePage;
    if (aligned + length != end)
        munmap(aligned + length, static_cast<size_t>(end - (aligned + length)));
    // Where the system allows it; without, the pages are ordinary ones.
    madvise(aligned, length, MADV_HUGEPAGE);
    gMappedBytes += length;
    return aligned;
}

void FreeCardStorage(void* block, size_t size)
{
    if (block == nullptr)
        return;
    if (size < kLeastHugeRequest)
        ::operator delete(block);
    else {
        // The mapping was trimmed to the rounded size, so that is what has to be unmapped and
        // taken off the count.
        munmap(block, HugePagesFor(size));
        gMappedBytes -= HugePagesFor(size);
    }
}

size_t CardStorageMappedBytes()
{
    return gMappedBytes;
}

// Hands out the next bytes of the last block, at an offset that is a multiple of the alignment.
// Blocks never move or grow, so earlier pointers stay good until Clear. The bytes are not zeroed.
char* CardTextArena::Allocate(size_t size)
{
    constexpr size_t kAlign = alignof(uint64_t);
    mUsed = (mUsed + kAlign - 1) / kAlign * kAlign;
    // What is left of the old block is not used again. A request larger than the usual block gets
    // a block of its own size.
    if (mBlocks.empty() || mUsed + size > mBlocks.back().size) {
        const size_t blockSize = std::max(mBlocks.empty() ? kFirstArenaBlock : kHugePage, size);
        mBlocks.push_back({static_cast<char*>(AllocateCardStorage(blockSize)), blockSize});
        mUsed = 0;
    }
    char* at = mBlocks.back().data + mUsed;
    mUsed += size;
    return at;
}

// Gives back everything from at onwards in the last block: with 100 bytes used and at 40 bytes in,
// 40 stay used. A pointer into an earlier block changes nothing.
void CardTextArena::ReleaseLast(const char* at)
{
    if (!mBlocks.empty() && at >= mBlocks.back().data && at <= mBlocks.back().data + mUsed)
        mUsed = static_cast<size_t>(at - mBlocks.back().data);
}

// Entries whose text still lies in the arena are left with dangling pointers, so they must be
// refilled or gone before they are next read.
void CardTextArena::Clear()
{
    for (const Block& block : mBlocks)
        FreeCardStorage(block.data, block.size);
    mBlocks.clear();
    mUsed = 0;
}

CardEntryClass::CardEntryClass(int numFields) : mNumFields(numFields > 0 ? numFields : 0)
{
    mText.resize(FieldTableSize());
    // A field without values has no bytes at all, so every start is the same: the end of the
    // table, which is also the end of the text.
    for (int i = 0; i < mNumFields; ++i)
        SetFieldEntry(i, {static_cast<uint32_t>(FieldTableSize()), 0});
}

// The column is not checked here; callers do that. The entry is copied out with memcpy, as the
// table is plain bytes within the text.
CardEntryClass::Field CardEntryClass::GetFieldEntry(int column) const
{
    Field field;
    std::memcpy(&field, Text() + static_cast<size_t>(column) * sizeof(Field), sizeof field);
    return field;
}

void CardEntryClass::SetFieldEntry(int column, Field field)
{
    // Arena bytes are never written through an entry: the text becomes the entry's own first.
    OwnText();
    std::memcpy(mText.data() + static_cast<size_t>(column) * sizeof(Field), &field, sizeof field);
}

// Afterwards mText is the only copy in use. The bytes in the arena are not given back; they stay
// taken until it is cleared.
void CardEntryClass::OwnText()
{
    if (mShared == nullptr)
        return;
    mText.assign(mShared, mSharedSize);
    mShared = nullptr;
    mSharedSize = 0;
}

bool CardEntryClass::IsValidFieldIndex(int column) const
{
    return column >= 0 && column < GetNumFields();
}

size_t CardEntryClass::FieldsSize(std::span<const std::string_view> texts) const
{
    // Each value is followed by a NUL.
    size_t length = texts.size() * sizeof(Field) + texts.size();
    for (std::string_view text : texts)
        length += text.size();
    return length;
}

void CardEntryClass::WriteFields(char* base, std::span<const std::string_view> texts) const
{
    // Fields that follow each other one separator apart, as a row's untrimmed fields do, are
    // copied in one piece and each separator then becomes the NUL: a copy per field cost more.
    const size_t tableSize = texts.size() * sizeof(Field);
    bool joined = !texts.empty() && texts[0].data() != nullptr;
    uintptr_t next = texts.empty() ? 0 : reinterpret_cast<uintptr_t>(texts[0].data());
    size_t length = 0;
    for (std::string_view text : texts) {
        // Addresses are compared as integers because the fields may come from unrelated buffers.
        // For "Ab", a tab and "C", the second field must begin 2 + 1 = 3 bytes after the first.
        joined &= reinterpret_cast<uintptr_t>(text.data()) == next;
        next = reinterpret_cast<uintptr_t>(text.data()) + text.size() + 1;
        length += text.size() + 1;
    }
    char* at = base + tableSize;
    // The separator after the last field is not read, since the row may end there; the loop below
    // writes that NUL like the others. In the example above, 4 of the 5 bytes are copied.
    if (joined)
        std::memcpy(at, texts[0].data(), length - 1);
    for (size_t i = 0; i < texts.size(); ++i) {
        const Field field{static_cast<uint32_t>(at - base), 1};
        std::memcpy(base + i * sizeof(Field), &field, sizeof field);
        if (!joined && !texts[i].empty())
            std::memcpy(at, texts[i].data(), texts[i].size());
        at += texts[i].size();
        *at++ = '\0';
    }
}

void CardEntryClass::SetFields(std::span<const std::string_view> texts)
{
    mShared = nullptr;
    mSharedSize = 0;
    mNumFields = static_cast<int32_t>(texts.size());
    const size_t length = FieldsSize(texts);
    // Built aside and swapped in last, so texts may be views into the present mText.
    std::string text(length, '\0');
    WriteFields(text.data(), texts);
    mText.swap(text);
}

void CardEntryClass::SetFields(std::span<const std::string_view> texts, CardTextArena& arena)
{
    mText.clear();
    mNumFields = static_cast<int32_t>(texts.size());
    const size_t length = FieldsSize(texts);
    char* base = arena.Allocate(length);
    WriteFields(base, texts);
    mShared = base;
    mSharedSize = static_cast<uint32_t>(length);
}

// With one field "Ab" and a table entry of S bytes, the value moves from S to 2S and ends at 2S +
// 3 with its NUL, which is where the new field starts.
void CardEntryClass::AppendField(std::string_view text)
{
    OwnText();
    // The table grows by one entry, and the values move up by its size.
    mText.insert(FieldTableSize(), sizeof(Field), '\0');
    ++mNumFields;
    for (int i = 0; i + 1 < mNumFields; ++i) {
        Field field = GetFieldEntry(i);
        field.start += sizeof(Field);
        SetFieldEntry(i, field);
    }
    SetFieldEntry(mNumFields - 1, {static_cast<uint32_t>(mText.size()), 1});
    mText.append(text);
    mText.push_back('\0');
}

// Works because values lie in column order without gaps; every change to the text has to keep
// that. A field without values ends where it starts.
size_t CardEntryClass::FieldEnd(int column) const
{
    const int next = column + 1;
    return next < mNumFields ? GetFieldEntry(next).start : TextSize();
}

// Replaces the bytes from from up to to, which must lie within the column's values, and moves the
// starts of later columns. The column's own start stays right, but its value count is left for the
// caller to set.
void CardEntryClass::ReplaceFieldText(int column, size_t from, size_t to, std::string_view text)
{
    OwnText();
    const size_t size = mText.size() - (to - from) + text.size();
    if (size > mText.capacity()) {
        // Grown to the size it needs and no more: cards are seldom changed once read, and each
        // byte counts up to 20000 times.
        std::string grown;
        grown.reserve(size);
        grown.append(mText, 0, from).append(text).append(mText, to, std::string::npos);
        mText.swap(grown);
    } else
        mText.replace(from, to - from, text);
    // Unsigned arithmetic: a shrink wraps round to the right offsets.
    const uint32_t shift = static_cast<uint32_t>(text.size()) - static_cast<uint32_t>(to - from);
    for (int f = column + 1; f < mNumFields; ++f) {
        Field field = GetFieldEntry(f);
        field.start += shift;
        SetFieldEntry(f, field);
    }
}

// A field that has values gets only its first one replaced. One without gets its first value here,
// closing NUL included, and even an empty text then counts as one value.
void CardEntryClass::SetField(int column, std::string_view text)
{
    if (!IsValidFieldIndex(column))
        return;
    Field field = GetFieldEntry(column);
    if (field.numValues > 0) {
        SetFieldString(column, text);
        return;
    }
    text = text.substr(0, text.find('\0'));
    std::string value(text);
    value.push_back('\0');
    ReplaceFieldText(column, field.start, field.start, value);
    field.numValues = 1;
    SetFieldEntry(column, field);
}

// Unlike SetField, leaves a field without values alone. The new text brings no NUL, as the one
// already there goes on closing the value.
void CardEntryClass::SetFieldString(int column, std::string_view text)
{
    if (GetNumFieldValues(column) == 0)
        return;
    const size_t start = GetFieldEntry(column).start;
    ReplaceFieldText(column, start, start + static_cast<size_t>(GetFieldTextLength(column)),
                     text.substr(0, text.find('\0')));
}

// Steps over one NUL-closed value at a time. An invalid column counts as having no values, so it
// gives "" as well.
const char* CardEntryClass::GetFieldValue(int column, int value) const
{
    if (value < 0 || value >= GetNumFieldValues(column))
        return "";
    const char* text = Text() + GetFieldEntry(column).start;
    for (int i = 0; i < value; ++i)
        text += std::strlen(text) + 1;
    return text;
}

// The last value is measured without a scan: with the field ending at 30 and the value starting at
// 26, its length is 30 - 1 - 26 = 3.
int CardEntryClass::GetFieldValueLength(int column, int value) const
{
    if (value < 0 || value >= GetNumFieldValues(column))
        return 0;
    // The last value ends right before the field's end.
    if (value == GetNumFieldValues(column) - 1)
        return static_cast<int>(Text() + FieldEnd(column) - 1 - GetFieldValue(column, value));
    return static_cast<int>(std::strlen(GetFieldValue(column, value)));
}

int CardEntryClass::GetNumFieldValues(int column) const
{
    return IsValidFieldIndex(column) ? static_cast<int>(GetFieldEntry(column).numValues) : 0;
}

int CardEntryClass::SplitFieldCommaList(int column)
{
    const int numValues = GetNumFieldValues(column);
    if (numValues == 0 || std::strchr(GetFieldText(column), ',') == nullptr)
        return numValues;
    CardEntryFieldClass split;
    split.AddValue(GetFieldText(column));
    const int count = split.SplitCommaList();
    std::string values;
    for (int i = 0; i < count; ++i) {
        values += split.GetValue(i);
        values.push_back('\0');
    }
    Field field = GetFieldEntry(column);
    // The whole field is exchanged, not just its first value. "A,B" and its NUL take 4 bytes, and
    // so do "A" and "B" with a NUL each, so later columns need not move in that case.
    ReplaceFieldText(column, field.start, FieldEnd(column), values);
    field.numValues = static_cast<uint32_t>(count);
    SetFieldEntry(column, field);
    return count;
}

namespace {

// The rule kinds that RuleMatches knows; any other number, 1 included, matches nothing.
constexpr int kEvalContains = 0;
constexpr int kEvalBeginsWith = 2;
constexpr int kEvalIs = 3;

// Lowers A to Z only, whatever the locale, so the bytes of UTF-8 letters beyond ASCII pass
// unchanged.
std::string Lowered(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Case is ignored for ASCII letters. Empty rule data matches every text under "contains" and
// "begins with", but only an empty text under "is".
bool RuleMatches(const CardSoundEntry& rule, const std::string& text)
{
    const std::string have = Lowered(text);
    const std::string want = Lowered(rule.data);
    switch (rule.eval) {
    case kEvalContains:
        return have.find(want) != std::string::npos;
    case kEvalBeginsWith:
        return have.compare(0, want.size(), want) == 0;
    case kEvalIs:
        return have == want;
    default:
        return false;
    }
}

}  // namespace

// A sound the card already has is kept. Otherwise rules are tried in order and the first match
// ends the search, so earlier rules take precedence; rules naming a column the card lacks are
// skipped.
void CardEntryClass::AssignCardSound(int soundColumn, const SoundColumnRecordClass& entries)
{
    if (!IsValidFieldIndex(soundColumn) || GetFieldTextLength(soundColumn) > 0)
        return;
    for (int i = 0; i < entries.GetNumEntries(); ++i) {
        const CardSoundEntry& rule = *entries.GetEntry(i);
        if (!IsValidFieldIndex(rule.column) || !RuleMatches(rule, GetFieldText(rule.column)))
            continue;
        SetField(soundColumn, rule.soundFile);
        return;
    }
}

// An image number out of range reads as -1 here and as 0 failures below, and the setters ignore
// it, so callers need no check of their own.
int CardEntryClass::GetImageSlot(int image) const
{
    return image >= 0 && image < kNumImageSlots ? mImageSlots[image] : -1;
}

void CardEntryClass::SetImageSlot(int image, int slot)
{
    if (image >= 0 && image < kNumImageSlots)
        mImageSlots[image] = slot;
}

int CardEntryClass::GetImageFailures(int image) const
{
    return image >= 0 && image < kNumImageSlots ? mImageFailures[image] : 0;
}

void CardEntryClass::SetImageFailures(int image, int count)
{
    if (image >= 0 && image < kNumImageSlots)
        mImageFailures[image] = count;
}
