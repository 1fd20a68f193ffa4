// NetHostServerClass: the lobby server's listener.
#include "server/LobbyListener.h"

#include "core/LogWriters.h"
#include "net/Ports.h"
#include "ui/Redraw.h"

NetHostServerClass::NetHostServerClass()
{
    SetPort(kDefaultLobbyPort);
    SetMaxConnections(static_cast<int>(kMaxListedConnections));
}

void NetHostServerClass::Disconnect()
{
    DestroyPeer(500);
}

void NetHostServerClass::Log(const char* text)
{
    LogToServerLog(text);
}

void NetHostServerClass::LogToServerLog(const char* text)
{
    WriteServerLog(text);
    SetNeedsRedraw();
}

int NetHostServerClass::GetNumConnections()
{
    if (!IsConnected())
        return 0;
    size_t count = mPeer->GetConnectionList().size();
    return static_cast<int>(count < kMaxListedConnections ? count : kMaxListedConnections);
}
