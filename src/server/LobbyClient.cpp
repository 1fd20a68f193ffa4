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

// Stand-in until the lobby client's transport is built.
void NetClientServerClass::SendGeneric(const char* text, uint32_t length, unsigned char kind, int sender,
                                       int addressee, bool broadcast)
{
    BitStream stream;
    EncodeProgramMessage(stream, text, length, ID_GENERIC, kind, sender, addressee, 0, broadcast);
    if (IsConnected())
        SendBitStream(stream, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, mServerAddress, false);
}
