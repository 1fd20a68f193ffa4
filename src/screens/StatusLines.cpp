// The status lines of the game and of the lobby, shown on the main window.
#include "screens/StatusLines.h"

#include "core/State.h"
#include "game/Game.h"
#include "server/Server.h"
#include "ui/Redraw.h"

std::string FormatGameStatusLine(int numPlayers, bool isHost)
{
    if (numPlayers == 0)
        return "Game: offline";
    return (isHost ? "Game: hosting " : "Game, players: ") + std::to_string(numPlayers);
}

std::string FormatServerStatusLine(int numUsers, bool isActive, bool isHost)
{
    if (!isActive)
        return "Server: disconnected";
    std::string line = "Server:";
    line += numUsers == 0 ? " no" : std::to_string(numUsers);
    line += isHost ? " hosted" : " people";
    return line;
}

namespace {

// Least form: the game status label comes with the main screens; until then its line is kept here.
std::string& GameStatusText()
{
    static std::string text;
    return text;
}

}  // namespace

void SetGameStatusLine(int numPlayers)
{
    SetGameStatusText(FormatGameStatusLine(numPlayers, gState->GetGame().GetIsHost()).c_str());
}

void SetGameStatusText(const char* text)
{
    GameStatusText() = text != nullptr ? text : "";
    SetNeedsRedraw();
}

const std::string& GetGameStatusText()
{
    return GameStatusText();
}

void SetServerStatusLine(int numUsers)
{
    ServerClass& server = gState->GetServer();
    const std::string line = FormatServerStatusLine(numUsers, server.IsActive(), server.GetIsHost());
    // Least form: the server status label comes with the main screens; it takes the line here.
    (void)line;
}
