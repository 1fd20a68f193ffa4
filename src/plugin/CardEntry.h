// One card of the card database (CardEntryClass) and a list of the value texts of one column
// (CardEntryFieldClass), with which a card's image column is split.
#pragma once

#include "core/Record.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The values of one column of one card: normally one text; the image column holds one text per
// image when the plug-in allows several card backs.
class CardEntryFieldClass : public RecordClass
{
public:
    CardEntryFieldClass() = default;
    CardEntryFieldClass(const CardEntryFieldClass& other);
    CardEntryFieldClass& operator=(const CardEntryFieldClass& other);

    // Empties the values.
    void Clear() override;
    // "CardEntryFieldClass::#" and the number of values, to standard output.
    void Print() override;
    // The number of values.
    int GetNumEntries() const override;

    // Appends text; returns the new number of values, or -1 (nothing added) when a limit is set
    // and reached.
    int AddValue(const char* text);
    int AddValue(const std::string& text);
    // Value index; "" when the index is not valid.
    const char* GetValue(int index) const;
    // Length of value index; 0 when the index is not valid.
    int GetValueLength(int index) const;
    // Replaces value 0 (nothing when there is none).
    void SetFirstValue(const std::string& text);
    // Splits value 0 at its commas into several values ("a,b," gives "a", "b" and ""); a value
    // without a comma stays as it is. Returns the number of values.
    int SplitCommaList();

private:
    // The values joined by NUL characters.
    std::string mText;
    int32_t mNumValues = 0;
};

class SoundColumnRecordClass;

// Storage for large arrays of the card database, in blocks of whole huge pages where the system
// gives them: a fresh process that reads thousands of cards spent most of its load in the faults of
// small pages. Smaller requests go to the ordinary heap.
void* AllocateCardStorage(size_t size);
void FreeCardStorage(void* block, size_t size);
// Bytes of that storage held outside the heap, which the heap's own figures do not count.
size_t CardStorageMappedBytes();

// An allocator for the database's card lists over that storage.
template <typename T>
struct CardStorageAllocator
{
    using value_type = T;
    CardStorageAllocator() = default;
    template <typename U>
    CardStorageAllocator(const CardStorageAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t n) { return static_cast<T*>(AllocateCardStorage(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { FreeCardStorage(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const CardStorageAllocator<U>&) const noexcept
    {
        return true;
    }
};

// The texts of many cards, carved one after another out of a few large blocks that live until
// Clear: the cards read from the card data files point into it instead of holding an allocation
// each.
class CardTextArena
{
public:
    CardTextArena() = default;
    ~CardTextArena() { Clear(); }
    CardTextArena(const CardTextArena&) = delete;
    CardTextArena& operator=(const CardTextArena&) = delete;

    // Room for size bytes, aligned for eight-byte values.
    char* Allocate(size_t size);
    // Gives back the room of the last Allocate, at, for the next; a short-lived table can so use
    // the pages the texts have already touched.
    void ReleaseLast(const char* at);
    // Frees every block: the cards that point into them must be gone.
    void Clear();

private:
    struct Block
    {
        char* data;
        size_t size;
    };
    std::vector<Block> mBlocks;
    size_t mUsed = 0;
};

// One card: the values of each of its columns, the image-table slots of its first two images and
// how often their downloads failed. A column holds one value, or one per image in the image column
// when the plug-in allows several card backs; a new column holds none.
class CardEntryClass
{
public:
    static constexpr int kNumImageSlots = 2;

    // No fields, slots -1, failure counts 0.
    CardEntryClass() = default;
    // numFields empty fields.
    explicit CardEntryClass(int numFields);

    int GetNumFields() const { return mNumFields; }
    // 0 <= column < GetNumFields().
    bool IsValidFieldIndex(int column) const;
    // The fields become texts, each holding no NUL, as their one value each; the text is
    // allocated once at its size.
    void SetFields(std::span<const std::string_view> texts);
    // The same with the text placed in arena, which must outlive the card and its copies; a change
    // of the card later copies the text into the card's own.
    void SetFields(std::span<const std::string_view> texts, CardTextArena& arena);
    // Adds a field after the others with text, which holds no NUL, as its one value.
    void AppendField(std::string_view text);
    // Value 0 of the column becomes text, or text is added as its first value; nothing for an
    // invalid column.
    void SetField(int column, std::string_view text);
    // Value 0 of a valid column that has one becomes text.
    void SetFieldString(int column, std::string_view text);
    // Text of one value of a column; "" when the column or the value is not valid.
    const char* GetFieldValue(int column, int value) const;
    int GetFieldValueLength(int column, int value) const;
    // Value 0 of a column; "" when not valid.
    // GetFieldValue(column, 0) read in place: card lookups compare it thousands of times a load.
    const char* GetFieldText(int column) const
    {
        if (column < 0 || column >= mNumFields)
            return "";
        Field field;
        std::memcpy(&field, Text() + static_cast<size_t>(column) * sizeof(Field), sizeof field);
        return field.numValues > 0 ? Text() + field.start : "";
    }
    int GetFieldTextLength(int column) const { return GetFieldValueLength(column, 0); }
    // Starts bringing the card's text into the cache, for a look-up about to read it.
    void PrefetchText() const { __builtin_prefetch(Text()); }
    // The number of values of a column; 0 when not valid.
    int GetNumFieldValues(int column) const;
    // Splits value 0 of a column at its commas as CardEntryFieldClass::SplitCommaList does; the
    // number of values (0 for an invalid column).
    int SplitFieldCommaList(int column);

    // Unless the sound column already holds a text, gives the card the sound file of the first
    // entry that matches (CONTAINS, BEGINSWITH or IS, case ignored; the others never match).
    void AssignCardSound(int soundColumn, const SoundColumnRecordClass& entries);

    // Image 0 or 1: its image-table slot (-1 none) and its download failure count; -1 and 0 for
    // another image number, whose setters do nothing.
    int GetImageSlot(int image) const;
    void SetImageSlot(int image, int slot);
    int GetImageFailures(int image) const;
    void SetImageFailures(int image, int count);

private:
    // Where a field's values begin in mText and how many there are; they end where the next
    // field's begin.
    struct Field
    {
        uint32_t start = 0;
        uint32_t numValues = 0;
    };
    // The table entry of a valid column, read and written as bytes of mText.
    Field GetFieldEntry(int column) const;
    void SetFieldEntry(int column, Field field);
    // Bytes of the field table at the start of mText.
    size_t FieldTableSize() const { return static_cast<size_t>(mNumFields) * sizeof(Field); }
    // Offset in mText of the end of a valid column's values.
    size_t FieldEnd(int column) const;
    // Replaces the bytes from..to of mText, within a valid column, by text; later fields move.
    void ReplaceFieldText(int column, size_t from, size_t to, std::string_view text);
    // The card's text, in mText or in an arena, and its length.
    const char* Text() const { return mShared != nullptr ? mShared : mText.c_str(); }
    size_t TextSize() const { return mShared != nullptr ? mSharedSize : mText.size(); }
    // Copies a text held in an arena into mText, before a change.
    void OwnText();
    // Bytes that texts take as fields, table included.
    size_t FieldsSize(std::span<const std::string_view> texts) const;
    // Writes the table and the values of texts to base, which has FieldsSize(texts) bytes.
    void WriteFields(char* base, std::span<const std::string_view> texts) const;

    // The table of the fields, then every value of every field, each followed by a NUL, field
    // after field: a card in one allocation (a plug-in holds up to 20000 cards of 40 columns).
    std::string mText;
    // The same text when it lies in an arena instead; mText is then empty.
    const char* mShared = nullptr;
    uint32_t mSharedSize = 0;
    int32_t mNumFields = 0;
    int32_t mImageSlots[kNumImageSlots] = {-1, -1};
    int32_t mImageFailures[kNumImageSlots] = {0, 0};
};
