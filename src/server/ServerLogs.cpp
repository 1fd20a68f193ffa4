// The lobby server's chat and activity logs: append-only lines under secure/.
#include "server/Server.h"

#include "core/DateText.h"
#include "core/Files.h"
#include "core/NumberText.h"
#include "server/LobbyListText.h"

#include <cstdio>
#include <string>

namespace {

// Appends the time stamp (date text, "@", hour:minute), a tab and text as one line to path. Peer
// text never holds a line end here, so no one can forge a line of the log. A file that cannot be
// opened loses the line.
void AppendStampedLine(const char* path, const std::string& text)
{
    char date[32] = {};
    GetDateText(date);
    const std::string line = std::string(date) + "@" + FormatTimestamp() + "\t" + CleanRecordField(text) + "\r\n";
    // The folder is made only when the file cannot be opened: a busy lobby logs many lines a
    // second, and making the folders each time cost more system calls than the line itself.
    FILE* file = OpenCFile(path, "ab");
    if (file == nullptr) {
        MakeDirectoriesForPath(path);
        file = OpenCFile(path, "ab");
    }
    if (file == nullptr)
        return;
    // The line goes out in one write: a stream buffer would be allocated for every line said, a
    // block large enough to make the allocator sweep up the small ones the crowd's sends free.
    setvbuf(file, nullptr, _IONBF, 0);
    fwrite(line.data(), 1, line.size(), file);
    fclose(file);
}

}  // namespace

void ServerClass::WriteServerChatLog(const char* text)
{
    AppendStampedLine("secure/ServerChatLog.txt", text != nullptr ? text : "");
}

bool ServerClass::WriteActivityLog(int type, int clientId, const char* text)
{
    if (!IsHosting())
        return false;
    const std::string given = text != nullptr ? text : "";
    std::string line;
    const ClientClass* client = mListenerClients.GetEntry(mListenerClients.FindIndexById(clientId));
    if (type == kActivityServerStarted)
        line = "Started server";
    else if (type == kActivityServerClosed)
        line = "Closed server";
    else if (type == kActivityClientConnected && client != nullptr)
        line = std::string("Connected:") + client->GetName() + " with IP:" + client->GetSystemAddressText();
    else if (type == kActivityBan)
        line = "Ban: " + given;
    else if (type == kActivityBroadcast)
        line = "Broadcast: " + given;
    else
        line = "unknown ServerLogType:" + std::to_string(type) + " " + std::to_string(clientId) + " " + given;
    AppendStampedLine("secure/ServerActivityLog.txt", line);
    return true;
}

bool ServerClass::WriteActivityLogEvent(int type, int clientId)
{
    return WriteActivityLog(type, clientId, "");
}
