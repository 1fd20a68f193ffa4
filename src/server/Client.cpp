// The lobby's user entries and their list.
#include "server/Client.h"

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
