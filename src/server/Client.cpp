// The lobby's user entries and their list.
#include "server/Client.h"

#include <cstdio>

int ClientRecordClass::GetNumEntries() const
{
    return static_cast<int>(mEntries.size());
}

void ClientRecordClass::Clear()
{
    mEntries.clear();
}

ClientClass* ClientRecordClass::GetEntry(int index)
{
    return IsValidIndex(index) ? &mEntries[static_cast<size_t>(index)] : nullptr;
}

int ClientRecordClass::AddOrReplace(const ClientClass& entry)
{
    return ReplaceOrAppendRecordEntry(*this, mEntries, entry,
                                      [&](const ClientClass& other) { return other.GetId() == entry.GetId(); });
}

void ClientRecordClass::RemoveAt(int index)
{
    RemoveRecordEntryAt(mEntries, index);
}

int ClientRecordClass::FindIndexById(int id) const
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].GetId() == id)
            return static_cast<int>(i);
    return -1;
}

const char* ClientRecordClass::GetNameById(int id) const
{
    const int index = FindIndexById(id);
    return index >= 0 ? mEntries[static_cast<size_t>(index)].GetName() : "Unknown";
}

// Stand-ins until the text forms land.
ClientClass::ClientClass() = default;
int ClientClass::Serialise(std::string& out) const { out.clear(); return 0; }
bool ClientClass::Parse(const char*) { return true; }
bool ClientClass::Parse(const std::string& text) { return Parse(text.c_str()); }
void ClientClass::Print() const {}
void ClientRecordClass::Print() {}
const ClientClass* ClientRecordClass::GetEntry(int index) const
{
    return IsValidIndex(index) ? &mEntries[static_cast<size_t>(index)] : nullptr;
}
void ClientRecordClass::RemoveById(int id) { RemoveAt(FindIndexById(id)); }
void ClientRecordClass::RemoveBySystemAddress(const SystemAddress& address) { RemoveAt(FindIndexBySystemAddress(address)); }
int ClientRecordClass::FindIndexBySystemAddress(const SystemAddress&) const { return -1; }
int ClientRecordClass::FindIndexByName(const char*) const { return -1; }
int ClientRecordClass::FindUniqueByNamePrefix(const char*) const { return -1; }
void ClientRecordClass::CopyNameById(char* buffer, size_t size, int id) const { snprintf(buffer, size, "%s", GetNameById(id)); }
int ClientRecordClass::CountBots() const { return 0; }
void ClientRecordClass::CopyFrom(const ClientRecordClass&) {}
int ClientRecordClass::Serialise(std::string& out) const { out.clear(); return 0; }
bool ClientRecordClass::Parse(const char*) { return true; }
bool ClientRecordClass::Parse(const std::string& text) { return Parse(text.c_str()); }
