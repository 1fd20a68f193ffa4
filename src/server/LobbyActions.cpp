// The user-side actions of the lobby.
#include "server/LobbyActions.h"

#include "core/CoreHooks.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/NumberText.h"
#include "core/PayloadLines.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "server/LobbyLink.h"
#include "server/Server.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Redraw.h"

#include <SDL/SDL.h>

#include <cstdio>

namespace {

constexpr int kMaxLobbyUsers = 500;

void WriteProxyGameLeftLines()
{
    WriteGameLog("You have been disconnected from your proxy game.");
    WriteGameLog("Proxy games require each player in that game to remain on the server while playing.");
    WriteGameLog("You may resume your autosaved game when all players reconnect.");
}

bool IsConnectedProxyGame(GameClass& game)
{
    return game.GetNetworkMode() == 1 && game.GetIsConnected();
}

}  // namespace

void StartHostingServer(int port)
{
    ServerClass& server = gState->GetServer();
    char today[16] = {};
    GetDateText(today);
    gState->SetLastBanExpiryDate(today);

    server.SetPort(static_cast<unsigned short>(port));
    server.SetIsHost(true);
    server.SetNetworkMode(0);
    server.GetListenerClientList().Clear();
    server.GetClientList().Clear();

    NetHostServerClass& listener = server.GetListener();
    listener.SetMaxConnections(kMaxLobbyUsers);
    server.GetLobbyClient().SetUseLoopback(true);
    server.GetLobbyClient().SetPort(static_cast<unsigned short>(port));
    listener.SetPort(static_cast<unsigned short>(port));

    char line[300];
    snprintf(line, sizeof line, "You are hosting at %s:%i...", listener.GetWanIp(), port);
    WriteServerLog(line);

    listener.Start();
    gCoreHooks.SetMainWindowView(kLobbyView);
}

bool IsHostingLobbyServer()
{
    return gState->GetServer().GetIsHost();
}

void ConnectLobbyClient(const char* wanIp, const char* lanIp, int port)
{
    gState->GetGame().SetIsHost(false);
    NetClientServerClass& client = gState->GetServer().GetLobbyClient();
    client.SetWanIp(wanIp);
    client.SetLanIp(lanIp);
    client.SetPort(static_cast<unsigned short>(port));
    client.SetUseLoopback(false);
    client.Start();
}

void DisconnectFromProxyGame()
{
    GameClass& game = gState->GetGame();
    ServerClass& server = gState->GetServer();
    if (IsConnectedProxyGame(game)) {
        LeaveGameAndResetTable();
        WriteProxyGameLeftLines();
    }
    if (!server.IsActive())
        return;
    if (server.GetIsHost()) {
        server.GetListener().ServerToClientsSendGeneric("", 0, GENERICSERVERCLOSESERVER, server.GetYourClientId(),
                                                        server.GetClientList().GetYourId(), true);
    } else {
        std::string payload;
        AppendIntLine(payload, server.GetYourClientId());
        server.GetLobbyClient().SendStringMessageString(payload, ID_SERVER_PLAYER_REMOVE_TO_HOST);
    }
    SDL_Delay(500);
    LeaveLobby();
}

void DisconnectFromProxyGameAction()
{
    DisconnectFromProxyGame();
}

void LeaveLobby()
{
    GameClass& game = gState->GetGame();
    ServerClass& server = gState->GetServer();
    if (IsConnectedProxyGame(game)) {
        ResetToOfflineGame();
        WriteProxyGameLeftLines();
    }
    server.GetLobbyClient().Disconnect();
    server.GetListenerClientList().Clear();
    server.GetClientList().Clear();
    server.GetGameList().Clear();
    server.SetNetworkMode(0);
    WriteServerLog("You are now disconnected from the server.");
    SetNeedsRedraw();
}

void SendBanListToPeer()
{
    ServerClass& server = gState->GetServer();
    if (!server.GetIsHost() || !server.GetListener().IsConnected())
        return;
    WriteServerLog("Updating the ban list...");
    SetNeedsRedraw();
}

void HostProxyTestFailure()
{
    gState->SetProxyTestResultType(2);
    GameClass& game = gState->GetGame();
    ShowProxyTestOutcome(false, IsLobbyConnected() && !game.GetHost().IsConnected());
    WriteServerLog("The proxy need test completed and you need to use the proxy server to host with your "
                   "current network settings.");
    gState->GetServer().SetProxyRelayFlag(false);
}

void ShowProxyTestOutcome(bool succeeded, bool isTestButtonEnabled)
{
    HostJoinWidgets& widgets = gState->GetWidgets().hostJoin;
    if (widgets.proxyToggle != nullptr)
        widgets.proxyToggle->SetToggleState(!succeeded);
    if (widgets.proxyTestNote != nullptr)
        widgets.proxyTestNote->SetText(succeeded
                                           ? "Test Result: You are able to host a normal game (without proxy server)."
                                           : "Test Result: You cannot host games without the proxy server.");
    if (widgets.hostButton != nullptr)
        widgets.hostButton->SetIsEnabled(true);
    if (widgets.proxyTestButton != nullptr)
        widgets.proxyTestButton->SetIsEnabled(isTestButtonEnabled);
    SetNeedsRedraw();
}
