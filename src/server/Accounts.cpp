// The lobby server's accounts.
#include "server/Accounts.h"

// Stand-ins until the account file reader lands.
bool AccountClass::HasPasswordHash() const { return false; }
bool AccountClass::CheckPassword(const char*) const { return false; }
bool AccountClass::SetPassword(const char*) { return false; }
bool AccountClass::Parse(const std::string&) { return true; }
int AccountTypeFromText(const std::string&) { return kAccountNone; }

AccountRecordClass::AccountRecordClass() { SetMaxNumEntries(kMaxAccounts); }
int AccountRecordClass::GetNumEntries() const { return static_cast<int>(mEntries.size()); }
void AccountRecordClass::Clear() { mEntries.clear(); }
void AccountRecordClass::Print() {}
AccountClass* AccountRecordClass::GetEntry(int index)
{
    return IsValidIndex(index) ? &mEntries[static_cast<size_t>(index)] : nullptr;
}
const AccountClass* AccountRecordClass::GetEntry(int index) const
{
    return IsValidIndex(index) ? &mEntries[static_cast<size_t>(index)] : nullptr;
}
int AccountRecordClass::FindIndexByName(const char*) const { return -1; }
int AccountRecordClass::AddOrReplace(const AccountClass&) { return -1; }
void AccountRecordClass::Load() {}
