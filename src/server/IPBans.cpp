// IPBanRecordClass: the lobby server's banned addresses.
#include "server/IPBans.h"

#include <cstdio>

// Stand-ins until the ban file lands.
IPBanRecordClass::IPBanRecordClass() { SetMaxNumEntries(kMaxBans); }
int IPBanRecordClass::GetNumEntries() const { return static_cast<int>(mEntries.size()); }
void IPBanRecordClass::Clear() { mEntries.clear(); }
void IPBanRecordClass::Print() { printf("IPBanRecordClass::Print #%d\n", GetNumEntries()); }
IPBanClass* IPBanRecordClass::GetEntry(int index)
{
    return IsValidIndex(index) ? &mEntries[static_cast<size_t>(index)] : nullptr;
}
const IPBanClass* IPBanRecordClass::GetEntry(int index) const
{
    return IsValidIndex(index) ? &mEntries[static_cast<size_t>(index)] : nullptr;
}
int IPBanRecordClass::FindIndexByIP(const char*) const { return -1; }
int IPBanRecordClass::AddOrReplace(const IPBanClass&) { return -1; }
void IPBanRecordClass::RemoveAt(int) {}
void IPBanRecordClass::Save() {}
int IPBanRecordClass::Load() { return 0; }
int IPBanRecordClass::UpdateExpiredBans() { return 0; }
int IPBanRecordClass::UpdateExpiredBans(const char*) { return 0; }
void IPBanRecordClass::PrintToServerLog() const {}
