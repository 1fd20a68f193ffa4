// The lobby state: its connections, the lobby's users and its game list.
#include "server/Server.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "platform/Launch.h"

#include <cstdio>

bool ServerClass::IsActive()
{
    return mLobbyClient.IsConnected();
}

void RefreshGameListSpreadsheet()
{
    // Least form: the lobby panel is built with the screens; until then there is no list to refill.
}

void RefreshLobbyPlayerList()
{
    // Least form: the lobby panel is built with the screens; until then there is no list to refill.
}

ServerClass::ServerClass()
{
    mListener.SetIsHost(false);
}

bool ServerClass::GetIsConnected()
{
    return mLobbyClient.IsConnected();
}

bool ServerClass::GetIsHost()
{
    return mListener.IsHost();
}

void ServerClass::SetIsHost(bool isHost)
{
    NetworkClass::SetIsHost(isHost);
    mListener.SetIsHost(isHost);
}

// Least form: there are no bots yet.
void ServerClass::ManageBots() {}

void RebootServer()
{
    WriteServerLog("Attempting to reboot server...");
    PlatformRelaunchProgram();
}

void SetLobbyPacketLog(bool on, const char* fileName)
{
    gState->GetServer().GetListener().SetPacketLogging(on, fileName);
}

// Stand-ins until the lobby's handlers are built.
int ServerClass::GetYourClientIndex()
{
    return mClients.FindIndexById(GetYourClientId());
}
int ServerClass::GetYourAccountType()
{
    return 0;
}
void ServerClass::LogToClientConnection(const char* text)
{
    mLobbyClient.Log(text);
}
void ServerClass::SendChat(const char*, char, int) {}
void ServerClass::SendGameInfoUpdate(const GameInfoClass&, int, int, bool) {}
void ServerClass::RequestProxyGame(const GameInfoClass&) {}
void ServerClass::ReceiveClientList(const Packet*) {}
void ServerClass::ReceiveGameList(const Packet*) {}
void ServerClass::ReceiveClientDeparture(const Packet*) {}
void ServerClass::ReceiveGameRemoval(const Packet*) {}
void ServerClass::ReceiveChat(const Packet*) {}
void ServerClass::ReceiveGameInfoUpdate(const Packet*) {}
void ServerClass::ReceiveProxyGameGrant(const Packet*) {}
void ServerClass::ReceiveJoinDenied(const Packet*) {}
void ServerClass::RemoveDepartedClient(int) {}
void ServerClass::RemoveGame(int) {}
void ServerClass::ToggleIgnore(int) {}
int ServerClass::CountProxyGames()
{
    return 0;
}
void ServerClass::ReceiveGameAdvertisement(const Packet*, int) {}
void ServerClass::HandleProxyGameRequest(const Packet*, int) {}
