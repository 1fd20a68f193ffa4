// The status lines of the game and of the lobby, shown as the Game and Server tabs' captions.
#include "screens/gamewindow/StatusLines.h"

#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/Game.h"
#include "server/Server.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/Tab.h"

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

// The line last shown, kept for a rebuilt menu bar and for the callers that read it back.
std::string& GameStatusText()
{
    static std::string text;
    return text;
}

// The Game and Server view tabs carry the two status lines as their captions.
void ShowOnViewTab(int view, const std::string& text)
{
    if (TabClass* tab = GetWidgets().mainMenuBar.viewTabs[view])
        tab->SetText(text);
    SetNeedsRedraw();
}

}  // namespace

void SetGameStatusLine(int numPlayers)
{
    SetGameStatusText(FormatGameStatusLine(numPlayers, gState->GetGame().GetIsHost()).c_str());
}

void SetGameStatusText(const char* text)
{
    GameStatusText() = text != nullptr ? text : "";
    ShowOnViewTab(kGameTableView, GameStatusText());
}

const std::string& GetGameStatusText()
{
    return GameStatusText();
}

void SetServerStatusLine(int numUsers)
{
    ServerClass& server = gState->GetServer();
    ShowOnViewTab(kLobbyView, FormatServerStatusLine(numUsers, server.IsActive(), server.GetIsHost()));
}
