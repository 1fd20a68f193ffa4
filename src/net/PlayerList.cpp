// The list of player entries of a game: lookups and the text form. Like PlayerEntry.cpp it
// reaches nothing beyond the core; what needs the plug-in is in PlayerPluginStats.cpp.
#include "net/PlayerList.h"

#include <cstring>

// Keeps player entries in insertion order and finds them by linear scan, so the first match wins.
// The Find methods yield an index or -1; the getters hand that result to GetEntry and turn a null
// entry into their fallback: -1, "Unknown" or an empty string. Adding and parsing share one path
// that keys entries by id.
PlayerRecordClass::PlayerRecordClass()
{
    Reset();
}

void PlayerRecordClass::Reset()
{
    SetYourId(-1);
    Clear();
}

int PlayerRecordClass::AddOrUpdatePlayer(const PlayerClass& entry)
{
    // Searching by id first means a known player keeps its index and does not add a second entry.
    const int index = FindIndexById(entry.GetId());
    if (index >= 0) {
        mEntries[static_cast<size_t>(index)].CopyFrom(entry);
        return 0;
    }
    return AppendEntry(entry) < 0 ? -1 : 0;
}

void PlayerRecordClass::RemoveAt(int index)
{
    RemoveEntryAt(index);
}

int PlayerRecordClass::FindIndexByName(const char* name) const
{
    // strcmp must not be given a null pointer, so a null name counts as not found.
    if (name == nullptr)
        return -1;
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (std::strcmp(mEntries[i].GetName(), name) == 0)
            return static_cast<int>(i);
    return -1;
}

int PlayerRecordClass::FindIndexById(int id) const
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].GetId() == id)
            return static_cast<int>(i);
    return -1;
}

int PlayerRecordClass::GetIdByName(const char* name) const
{
    const PlayerClass* entry = GetEntry(FindIndexByName(name));
    return entry != nullptr ? entry->GetId() : -1;
}

const char* PlayerRecordClass::GetNameById(int id) const
{
    const PlayerClass* entry = GetEntry(FindIndexById(id));
    return entry != nullptr ? entry->GetName() : "Unknown";
}

const char* PlayerRecordClass::GetYourName() const
{
    const PlayerClass* entry = GetEntry(FindIndexById(GetYourId()));
    return entry != nullptr ? entry->GetName() : "";
}

size_t PlayerRecordClass::SerialiseAll(std::string& out, int numStats) const
{
    // The list text is appended, so out must start empty for its size to be the length of this
    // list alone.
    out.clear();
    AppendPlayerListText(out, mEntries, numStats);
    return out.size();
}

int PlayerRecordClass::ParseAll(const std::string& text, int numStats)
{
    Clear();
    // Going through AddOrUpdatePlayer merges repeated ids: text with ids 3, 5, 3 leaves two
    // entries, the last one copied over index 0.
    return ParsePlayerListText(text, numStats, [this](const PlayerClass& entry) { AddOrUpdatePlayer(entry); });
}
