// ServerListRecordClass: the lobby server read from serverlist.txt.
#include "server/ServerListRecord.h"

// Stand-ins until the server list reader lands.
void ServerListEntryClass::SetOnlineSince(const std::string& text) { mOnlineSince = text.substr(0, kMaxOnlineSinceLength); }
void ServerListEntryClass::SetInfo(const std::string& text) { mInfo = text.substr(0, kMaxInfoLength); }
ServerListRecordClass::ServerListRecordClass() { SetMaxNumEntries(kMaxServers); }
int ServerListRecordClass::GetNumEntries() const { return static_cast<int>(mEntries.size()); }
void ServerListRecordClass::Clear() { mEntries.clear(); }
void ServerListRecordClass::Print() {}
ServerListEntryClass* ServerListRecordClass::GetEntry(int index)
{
    return IsValidIndex(index) ? &mEntries[static_cast<size_t>(index)] : nullptr;
}
int ServerListRecordClass::Add(const ServerListEntryClass&) { return -1; }
void ServerListRecordClass::LoadFromFile() {}
