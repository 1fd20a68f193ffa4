// The speaker prefixes of lobby chat lines.
#include "server/LobbyChatPrefixes.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "server/Server.h"

namespace {

// The name of a member of the lobby ("Unknown" for an id it does not hold).
const char* LobbyMemberName(int id)
{
    return gState->GetServer().GetClientList().GetNameById(id);
}

void StoreCut(std::string& out, const std::string& line)
{
    out.assign(line, 0, line.size() < kMaxLogLineLength ? line.size() : kMaxLogLineLength);
}

// A lobby chat line cut to the log's length: "Name: text" for a public line (kind 'C'), the
// speaker's name and privateLink before the text for a private one ('P') while the lobby has
// given us an id, else the bare text.
void ComposeServerChat(const char* text, int speakerId, char kind, const std::string& privateLink, std::string& out)
{
    const char* body = text != nullptr ? text : "";
    const int ownId = gState->GetServer().GetYourClientId();
    std::string line;
    if (kind == 'C')
        line = std::string(LobbyMemberName(speakerId)) + ": " + body;
    else if (kind == 'P' && ownId >= 0)
        line = std::string(LobbyMemberName(speakerId)) + privateLink + body;
    else
        line = body;
    StoreCut(out, line);
}

}  // namespace

void ComposeServerChatPrefix(const char* text, int speakerId, int addresseeId, char kind, std::string& out)
{
    const int ownId = gState->GetServer().GetYourClientId();
    const std::string link =
        kind == 'P' && ownId >= 0
            ? std::string(" (to ") + (addresseeId == ownId ? "you" : LobbyMemberName(addresseeId)) + "): "
            : std::string();
    ComposeServerChat(text, speakerId, kind, link, out);
}

void ComposeServerChatPrefixReceived(const char* text, int speakerId, int, char kind, std::string& out)
{
    ComposeServerChat(text, speakerId, kind, " (on server):", out);
}
