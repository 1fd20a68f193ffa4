// The lobby's user entries, their list and their text forms.
#include "server/Client.h"

#include "core/PayloadLines.h"
#include "core/Random.h"
#include "core/TextHelpers.h"
#include "server/Accounts.h"
#include "server/LobbyListText.h"

#include <cstdio>
#include <string_view>

// Converts lobby users to and from a text with one field per line, and keeps the list of them,
// searched by id, address or name. The list's Serialise writes a count and then embeds each
// entry's own text; its Parse empties the list and rebuilds it, parsing one entry at a time and
// storing it through AddOrReplace, which matches on id alone. Removals look up an index first and
// pass it on, even when it is -1. The entry's Serialise and Parse share no field table, so their
// order has to be kept equal by hand.
ClientClass::ClientClass() = default;

int ClientClass::Serialise(std::string& out) const
{
    out.clear();
    AppendTextLine(out, GetName());
    AppendTextLine(out, GetAvatar());
    AppendTextLine(out, GetPluginName());
    AppendTextLine(out, GetVersion());
    AppendTextLine(out, GetWanIp());
    AppendTextLine(out, GetLanIp());
    AppendStringLine(out, mEmail);
    AppendStringLine(out, mNote);
    AppendStringLine(out, GetGuidText());
    AppendIntLine(out, GetId());
    AppendIntLine(out, GetPort());
    AppendIntLine(out, GetAccountType());
    AppendIntLine(out, GetColor());
    return static_cast<int>(out.size());
}

// Uses up a copy of the text, so the caller's string stays as it was. Text that ends after the
// GUID, the ninth line, returns true with name to GUID replaced, while id, port, account type and
// colour keep their former values. A new field needs the same place here and in Serialise, and a
// higher kNumTextLines.
bool ClientClass::Parse(const std::string& text)
{
    std::string rest = text;
    std::string line;
    int value = 0;
    if (ReadTextLine(line, rest))
        return true;
    SetName(line);
    if (ReadTextLine(line, rest))
        return true;
    SetAvatarName(line);
    if (ReadTextLine(line, rest))
        return true;
    SetPluginName(line);
    if (ReadTextLine(line, rest))
        return true;
    SetVersion(line);
    if (ReadTextLine(line, rest))
        return true;
    SetWanIp(line);
    if (ReadTextLine(line, rest))
        return true;
    SetLanIp(line);
    if (ReadTextLine(line, rest))
        return true;
    mEmail = line;
    if (ReadTextLine(line, rest))
        return true;
    mNote = line;
    if (ReadTextLine(line, rest))
        return true;
    NetGuid guid;
    guid.FromString(line.c_str());
    SetGuid(guid);
    if (ReadIntLine(value, rest))
        return true;
    SetId(value);
    if (ReadIntLine(value, rest))
        return true;
    // The cast keeps 16 bits, so a number above 65535 wraps: 70000 becomes 4464.
    SetPort(static_cast<unsigned short>(value));
    if (ReadIntLine(value, rest))
        return true;
    SetAccountType(value);
    if (ReadIntLine(value, rest))
        return true;
    SetColor(value);
    return false;
}

bool ClientClass::Parse(const char* text)
{
    // A std::string must not be built from a null pointer, so null is read as empty text.
    return Parse(std::string(text != nullptr ? text : ""));
}

void ClientClass::Print() const
{
    PrintString(std::string("Client Name:") + GetName() + " Id:" + std::to_string(GetId()) + " GUID:" + GetGuidText() +
                " Address:" + GetSystemAddressText() + " GUID:" + GetGuidText());
    PrintString(std::string(" WANIP:") + GetWanIp() + " LANIP:" + GetLanIp() + " Port:" + std::to_string(GetPort()));
}

void ClientRecordClass::Print()
{
    PrintString("ClientRecordClass::Print: # clients:" + std::to_string(GetNumEntries()));
    for (const ClientClass& client : mEntries)
        client.Print();
}

int ClientRecordClass::AddOrReplace(const ClientClass& entry)
{
    const int index =
        ReplaceOrAppendEntry(entry, [&](const ClientClass& other) { return other.GetId() == entry.GetId(); });
    // Callers learn only whether the entry was stored; its index is dropped.
    return index >= 0 ? 0 : -1;
}

void ClientRecordClass::RemoveAt(int index)
{
    RemoveEntryAt(index);
}

void ClientRecordClass::RemoveById(int id)
{
    // An unknown id gives -1, which RemoveAt ignores, so no check is needed here.
    RemoveAt(FindIndexById(id));
}

void ClientRecordClass::RemoveBySystemAddress(const SystemAddress& address)
{
    RemoveAt(FindIndexBySystemAddress(address));
}

int ClientRecordClass::FindIndexById(int id) const
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].GetId() == id)
            return static_cast<int>(i);
    return -1;
}

int ClientRecordClass::FindIndexBySystemAddress(const SystemAddress& address) const
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].GetSystemAddress() == address)
            return static_cast<int>(i);
    return -1;
}

int ClientRecordClass::FindIndexByName(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].GetName() == std::string_view(name))
            return static_cast<int>(i);
    return -1;
}

int ClientRecordClass::FindUniqueByNamePrefix(const char* prefix) const
{
    if (prefix == nullptr)
        return -1;
    int found = -1;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (!StartsWithNoCase(mEntries[i].GetName(), prefix))
            continue;
        // A second match ends the search. With "Anna" and "Andy" in the list, "an" gives -1 and
        // "ann" gives Anna's index. A complete name gets no preference: with "Ann" and "Anna",
        // "ann" gives -1.
        if (found >= 0)
            return -1;
        found = static_cast<int>(i);
    }
    return found;
}

const char* ClientRecordClass::GetNameById(int id) const
{
    const int index = FindIndexById(id);
    return index >= 0 ? mEntries[static_cast<size_t>(index)].GetName() : "Unknown";
}

void ClientRecordClass::CopyNameById(char* buffer, size_t size, int id) const
{
    // snprintf cuts a long name to fit: "Unknown" in a buffer of 4 bytes becomes "Unk". A size of
    // 0 leaves no room for the terminator, so nothing is written.
    if (buffer != nullptr && size > 0)
        snprintf(buffer, size, "%s", GetNameById(id));
}

int ClientRecordClass::CountBots() const
{
    int count = 0;
    for (const ClientClass& client : mEntries)
        if (client.GetAccountType() == kAccountBot)
            ++count;
    return count;
}

void ClientRecordClass::CopyFrom(const ClientRecordClass& other)
{
    // Without this test, copying a list onto itself would clear the source before the loop reads
    // it.
    if (&other == this)
        return;
    Clear();
    for (const ClientClass& client : other.mEntries)
        AddOrReplace(client);
}

int ClientRecordClass::Serialise(std::string& out) const
{
    out.clear();
    AppendLobbyListCount(out, GetNumEntries());
    std::string entry;
    for (const ClientClass& client : mEntries) {
        // The entry's Serialise clears the buffer first, so one string can serve the whole loop.
        client.Serialise(entry);
        AppendLobbyListEntry(out, entry);
    }
    return static_cast<int>(out.size());
}

bool ClientRecordClass::Parse(const std::string& text)
{
    Clear();
    return ReadLobbyListText(text, ClientClass::kNumTextLines, [&](const std::string& entry) {
        // A new object per entry keeps one user's fields from showing up in the next. Entries are
        // stored as they are read, which is why earlier ones remain after a failure; a repeated id
        // replaces the earlier entry.
        ClientClass client;
        client.Parse(entry);
        AddOrReplace(client);
    });
}

bool ClientRecordClass::Parse(const char* text)
{
    return Parse(std::string(text != nullptr ? text : ""));
}
