// The client side of a connection: its own peer, one server reached by its WAN, LAN or loopback
// address, and the time the server was last heard from.
#include "net/ClientConnection.h"

#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/Random.h"
#include "core/State.h"

#include <cstdio>
#include <cstring>

namespace {

// Connections the client's peer may hold; the client uses one.
constexpr unsigned kClientPeerConnections = 8;

}  // namespace

NetClientClass::NetClientClass()
{
    mIsHost = false;
    mMaxConnections = 2;
    mConnectMode = 0;
}

int NetClientClass::Start()
{
    mDisconnectPending = false;
    mLastTrafficTime = -1;
    DestroyPeer(500);
    // The peer takes a host's reply only from the address it asked, and keeps its links alive
    // with pings of its own.
    mPeer = Peer::GetInstance();
    if (!mPeer->Startup(kClientPeerConnections, 0)) {
        Log(GetEditionTraits().badConnectionText);
        return -1;
    }
    // Only the lobby server's own client connects over loopback; every other connection begins
    // with the WAN address (and in the legacy program tries nothing else).
    if (mUseLoopback)
        ConnectWithLoopbackIP();
    else
        ConnectWithWANiP();
    return 0;
}

void NetClientClass::Disconnect()
{
    if (!IsConnected() || mPeer == nullptr)
        return;
    mPeer->CloseConnection(mServerAddress, true);
    // Destroying the peer still lets the notice leave behind what was sent before it.
    Peer::DestroyInstance(mPeer);
    mPeer = nullptr;
}

int NetClientClass::CheckForMessages()
{
    PrintLog("NetClientClass--CheckForMessages() DUMMY");
    return 0;
}

void NetClientClass::Log(const char* text) {}

void NetClientClass::ReceiveUserEntry(const Packet* packet) {}

void NetClientClass::SendJoinRequest()
{
    PrintLog("SendJoinRequest ERRZ");
}

void NetClientClass::OnUserAdded() {}

void NetClientClass::OnUserRemoved() {}

void NetClientClass::RemovePlayerByMessage(const Packet* packet) {}

void NetClientClass::OnDisconnect() {}

void NetClientClass::DisconnectNotice(const Packet* packet)
{
    PrintLog("NetClientClass::DisconnectNotice DUMMY");
}

void NetClientClass::BannedConnection(const Packet* packet)
{
    PrintLog("NetClientClass::BannedConnection DUMMY");
}

void NetClientClass::LogNumber(const char* text, int number) {}

bool NetClientClass::ConnectWithWANiP()
{
    return ConnectTo(mWanIp.c_str(), 1, "ConnectWithWANiP");
}

bool NetClientClass::ConnectWithLANiP()
{
    return ConnectTo(mLanIp.c_str(), 2, "ConnectWithLANiP");
}

bool NetClientClass::ConnectWithLoopbackIP()
{
    return ConnectTo("127.0.0.1", 3, "ConnectWithLoopbackIP");
}

bool NetClientClass::ConnectTo(const char* ip, int mode, const char* logName)
{
    if (gState->GetIsDeveloper()) {
        char line[160];
        std::snprintf(line, sizeof line, "%s:%.64s Port:%i", logName, ip, mPort);
        WriteGameLog(line);
    }
    mConnectMode = mode;
    return mPeer != nullptr && mPeer->Connect(ip, mPort, mPassword, mConnectAttemptMs);
}

void NetClientClass::SendStringMessage(const char* text, unsigned char messageId)
{
    if (text == nullptr)
        text = "";
    BitStream stream;
    EncodeProgramMessage(stream, text, static_cast<uint32_t>(std::strlen(text)) + 1, messageId, 0, -1, -1, -1, false);
    if (IsConnected())
        SendBitStream(stream, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, mServerAddress, false);
}

void NetClientClass::SendStringMessageString(const std::string& text, unsigned char messageId)
{
    SendStringMessage(text.c_str(), messageId);
}

void NetClientClass::TakeServerAddress(const Packet* packet)
{
    if (packet == nullptr || mPeer == nullptr)
        return;
    mServerAddress = packet->systemAddress;
    mOwnExternalAddress = mPeer->GetExternalID(mServerAddress);
}
