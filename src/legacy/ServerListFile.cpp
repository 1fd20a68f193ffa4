/*
 * Raises the list's capacity and saves its entries as text, building the whole file in memory
 * first so that it goes out in a single write with a single result to check.
 */
#include "legacy/ServerListFile.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "server/ServerListRecord.h"

#include <string>

void AllowLegacyServerList(ServerListRecordClass& servers)
{
    servers.SetMaxNumEntries(kLegacyMaxServers);
}

bool SaveServerListFile(ServerListRecordClass& servers)
{
    std::string text;
    for (int i = 0; i < servers.GetNumEntries(); ++i) {
        const ServerListEntryClass& entry = *servers.GetEntry(i);
        text += std::string("NAME:\t") + entry.GetName() + "\tWANIP:\t" + entry.GetWanIp() + "\tLANIP:\t" +
                entry.GetLanIp() + "\tPORT:\t" + std::to_string(entry.GetPort()) + "\tONLINESINCE:\t" +
                entry.GetOnlineSince() + "\tINFO:\t" + entry.GetInfo() + "\n";
    }
    // An empty list still gets here and asks for a file of zero bytes.
    if (!WriteBufferToFileQuietly(ServerListRecordClass::kFileName, static_cast<int64_t>(text.size()), text.data())) {
        WriteServerLog("There was an error making a local serverlist.txt file.");
        return false;
    }
    return true;
}
