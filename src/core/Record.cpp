// RecordClass: the common base of the program's record lists, list records and widgets.
#include "core/Record.h"

// Keeps a record's entry count, limit, add counter and name as plain stored values, none of them
// range-checked. GetNumEntries is virtual, so a list that returns its container's size ignores the
// count stored through SetNumEntries and the two step methods. AppendRecordEntry reads the limit
// and advances the add counter.
RecordClass::RecordClass() = default;

RecordClass::~RecordClass()
{
    mNumEntries = 0;
    mAddCount = 0;
    mMaxNumEntries = 0;
}

void RecordClass::DoNothing(int) {}

void RecordClass::Clear() {}

void RecordClass::Print() {}

int RecordClass::GetNumEntries() const
{
    return mNumEntries;
}

void RecordClass::SetNumEntries(int count)
{
    mNumEntries = count;
}

void RecordClass::IncrementNumEntries()
{
    ++mNumEntries;
}

void RecordClass::DecrementNumEntries()
{
    --mNumEntries;
}

void RecordClass::IncrementAddCount()
{
    ++mAddCount;
}

void RecordClass::SetEntryCounter(int count)
{
    mAddCount = count;
}

int RecordClass::GetEntryCounter() const
{
    return mAddCount;
}

int RecordClass::GetMaxNumEntries() const
{
    return mMaxNumEntries;
}

void RecordClass::SetMaxNumEntries(int maximum)
{
    mMaxNumEntries = maximum;
}

bool RecordClass::IsValidIndex(int index) const
{
    // Asks the virtual GetNumEntries rather than mNumEntries, so the bound is right for container
    // lists too.
    return index >= 0 && index < GetNumEntries();
}

void RecordClass::SetName(const char* name)
{
    mName = name ? name : "";
}

const char* RecordClass::GetName() const
{
    return mName.c_str();
}
