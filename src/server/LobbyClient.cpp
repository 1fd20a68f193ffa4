// NetClientServerClass: this program's connection to a lobby server.
#include "server/LobbyClient.h"

#include "core/LogWriters.h"
#include "net/Ports.h"
#include "ui/Redraw.h"

NetClientServerClass::NetClientServerClass()
{
    SetPort(kDefaultLobbyPort);
}

// Least form: the lobby's messages arrive with the lobby server.
int NetClientServerClass::CheckForMessages()
{
    while (ReceivePacket() != nullptr) {}
    return 0;
}

void NetClientServerClass::Log(const char* text)
{
    LogToServerLog(text);
}

void NetClientServerClass::LogToServerLog(const char* text)
{
    WriteServerLog(text);
    SetNeedsRedraw();
}

// Least form: there are no users to write yet.
void NetClientServerClass::WriteServerUserLog() {}
