// One card of the card database and the values of its columns.
#include "plugin/CardEntry.h"

#include "plugin/Plugin.h"

#include <iostream>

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

int CardEntryFieldClass::AddValue(const std::string& text)
{
    const int maximum = GetMaxNumEntries();
    if (maximum != -1 && mNumValues >= maximum)
        return -1;
    // A NUL inside a value would split it; the value ends there, as a C text would.
    const size_t length = text.find('\0');
    if (mNumValues > 0)
        mText.push_back('\0');
    mText.append(text, 0, length);
    return ++mNumValues;
}

int CardEntryFieldClass::AddValue(const char* text)
{
    return AddValue(std::string(text != nullptr ? text : ""));
}

namespace {

// Offset of value index in text (index must be valid).
size_t ValueOffset(const std::string& text, int index)
{
    size_t offset = 0;
    for (int i = 0; i < index; ++i)
        offset = text.find('\0', offset) + 1;
    return offset;
}

}  // namespace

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
    mText.replace(0, end == std::string::npos ? mText.size() : end, text, 0, text.find('\0'));
}

int CardEntryFieldClass::SplitCommaList()
{
    if (mNumValues == 0)
        return 0;
    std::string rest = GetValue(0);
    if (rest.find(',') == std::string::npos)
        return mNumValues;
    Clear();
    size_t comma;
    while ((comma = rest.find(',')) != std::string::npos)
    {
        AddValue(rest.substr(0, comma));
        rest.erase(0, comma + 1);
    }
    AddValue(rest);
    return mNumValues;
}

CardEntryClass::CardEntryClass(int numFields) : mFields(static_cast<size_t>(numFields > 0 ? numFields : 0))
{
}

bool CardEntryClass::IsValidFieldIndex(int column) const
{
    return column >= 0 && column < GetNumFields();
}

CardEntryFieldClass* CardEntryClass::GetField(int column)
{
    return IsValidFieldIndex(column) ? &mFields[static_cast<size_t>(column)] : nullptr;
}

const CardEntryFieldClass* CardEntryClass::GetField(int column) const
{
    return IsValidFieldIndex(column) ? &mFields[static_cast<size_t>(column)] : nullptr;
}

void CardEntryClass::SetField(int column, const std::string& text)
{
    CardEntryFieldClass* field = GetField(column);
    if (field == nullptr)
        return;
    if (field->GetNumEntries() > 0)
        field->SetFirstValue(text);
    else
        field->AddValue(text);
}

void CardEntryClass::SetFieldString(int column, const std::string& text)
{
    if (CardEntryFieldClass* field = GetField(column))
        field->SetFirstValue(text);
}

const char* CardEntryClass::GetFieldValue(int column, int value) const
{
    const CardEntryFieldClass* field = GetField(column);
    return field != nullptr ? field->GetValue(value) : "";
}

int CardEntryClass::GetFieldValueLength(int column, int value) const
{
    const CardEntryFieldClass* field = GetField(column);
    return field != nullptr ? field->GetValueLength(value) : 0;
}

namespace {

constexpr int kEvalContains = 0;
constexpr int kEvalBeginsWith = 2;
constexpr int kEvalIs = 3;

std::string Lowered(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool RuleMatches(const CardSoundEntry& rule, const std::string& text)
{
    const std::string have = Lowered(text);
    const std::string want = Lowered(rule.data);
    switch (rule.eval)
    {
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

void CardEntryClass::AssignCardSound(int soundColumn, const SoundColumnRecordClass& entries)
{
    if (!IsValidFieldIndex(soundColumn) || GetFieldTextLength(soundColumn) > 0)
        return;
    for (int i = 0; i < entries.GetNumEntries(); ++i)
    {
        const CardSoundEntry& rule = *entries.GetEntry(i);
        if (!IsValidFieldIndex(rule.column) || !RuleMatches(rule, GetFieldText(rule.column)))
            continue;
        SetField(soundColumn, rule.soundFile);
        return;
    }
}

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
