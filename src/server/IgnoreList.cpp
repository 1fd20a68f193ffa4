// The user's ignore list.
#include "server/IgnoreList.h"

// Stand-ins until the ignore list's file lands.
IgnoreRecordClass::IgnoreRecordClass() { SetMaxNumEntries(kMaxNames); }
int IgnoreRecordClass::GetNumEntries() const { return static_cast<int>(mEntries.size()); }
void IgnoreRecordClass::Clear() { mEntries.clear(); }
void IgnoreRecordClass::Print() {}
const char* IgnoreRecordClass::GetEntry(int index) const
{
    return IsValidIndex(index) ? mEntries[static_cast<size_t>(index)].c_str() : nullptr;
}
int IgnoreRecordClass::FindIndexByName(const char*) const { return -1; }
int IgnoreRecordClass::AddOrReplace(const char*) { return -1; }
void IgnoreRecordClass::RemoveAt(int) {}
void IgnoreRecordClass::Save() {}
void IgnoreRecordClass::Load() {}
