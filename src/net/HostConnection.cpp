// The listening side of a connection: a peer on a port with a connection limit and a password,
// one receive loop for all connected systems, and hooks for their arrivals and departures.
#include "net/HostConnection.h"

#include "core/LogWriters.h"
#include "core/Random.h"
#include "net/Ports.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <vector>

NetHostClass::NetHostClass()
{
    mIsHost = true;
    mMaxConnections = 500;
    mPort = kDefaultGamePort;
}

int NetHostClass::Start()
{
    mDisconnectPending = false;
    mLastPulseTime = -1;
    DestroyPeer(500);
    mPeer = Peer::GetInstance();
    if (mPeer == nullptr) {
        PrintLog("can't start server, sucka!");
        return -1;
    }
    mPeer->SetIncomingPassword(mPassword);
    mPeer->SetTimeoutTime(kLostConnectionMs, kUnassignedSystemAddress);
    const unsigned limit = static_cast<unsigned>(std::max(mMaxConnections, 0));
    const bool started = mPeer->Startup(limit, mPort);
    mPeer->SetMaximumIncomingConnections(limit);
    if (!started) {
        Log("You were unable to start hosting. Maybe it's because you suck.");
        OnConnectionFailure();
        Disconnect();
        return -1;
    }
    Log("You have successfully started hosting. Waiting for people to join...");
    mOwnGuid = mPeer->GetGuidFromSystemAddress(kUnassignedSystemAddress);
    if (mIsHost)
        OnConnectionSuccess();
    SetNeedsRedraw();
    return 0;
}

void NetHostClass::Disconnect()
{
    PrintLog("NetHostClass::Disconnect DUMMY");
}

int NetHostClass::CheckForMessages()
{
    if (mPeer == nullptr)
        return 0;
    // What the handlers send leaves when the loop ends, one datagram per client: a relay that
    // flushed each message would send every client a datagram per message, and the crowd's
    // acknowledgements of them would swamp the host.
    Peer* const held = mPeer;
    held->HoldSends();
    // The packets are ours, not the peer's: a handler may end the peer, and the loop then stops.
    while (std::unique_ptr<Packet> packet = ReceivePacket()) {
        const unsigned char id = GetPacketId(packet.get());
        switch (id) {
        case ID_NEW_INCOMING_CONNECTION:
            NewIncomingConnection(packet.get());
            break;
        case ID_DISCONNECTION_NOTIFICATION:
            DisconnectNotice(packet.get());
            break;
        case ID_CONNECTION_LOST:
            ConnectionLostNotice(packet.get());
            break;
        case ID_DOWNLOAD_PROGRESS:
            PrintLog("host ID_DOWNLOAD_PROGRESS");
            break;
        default:
            if (IsProgramMessageId(id))
                DispatchMessage(packet.get());
            break;
        }
    }
    // A handler that ended the peer took its hold with it.
    if (mPeer == held)
        held->ReleaseSends();
    if (mDisconnectPending)
        Disconnect();
    return 0;
}

void NetHostClass::SendMessage(const char* text)
{
    PrintLog("NetHostClass::SendMessage DUMMY");
    if (IsConnected())
        return;
    Log("Error: Can't send message because your server isn't online.");
    PrintString(std::string("Error!: no connection. Can't send: ") + (text != nullptr ? text : ""));
}

void NetHostClass::Log(const char* text)
{
    PrintLog("NetHostClass::Disconnect Log");
    WriteServerLog(text);
}

void NetHostClass::DisconnectNotice(const Packet* packet) {}

void NetHostClass::ConnectionLostNotice(const Packet* packet) {}

void NetHostClass::NewIncomingConnection(const Packet* packet) {}

int NetHostClass::ServerToClientsSendGeneric(const char* text, uint32_t length, unsigned char subType, int sender,
                                             int addressee, bool broadcast)
{
    PrintLog("NetHostClass::ServerToClientsSendGeneric DUMMY");
    return 0;
}

UnknownConnectionSweep gUnknownConnectionSweep = nullptr;

std::vector<SystemAddress> NetHostClass::GetConnectedAddresses() const
{
    if (mPeer == nullptr || !mPeer->IsActive())
        return {};
    std::vector<SystemAddress> systems = mPeer->GetConnectionList();
    if (systems.size() > kMaxListedConnections)
        systems.resize(kMaxListedConnections);
    return systems;
}

void NetHostClass::CloseConnectionWithNotice(const SystemAddress& address)
{
    if (mPeer != nullptr)
        mPeer->CloseConnection(address, true);
}

void NetHostClass::SweepUnknownConnections()
{
    if (gUnknownConnectionSweep != nullptr)
        gUnknownConnectionSweep(*this);
}

void NetHostClass::PrintConnections()
{
    if (!IsConnected())
        return;
    PrintLocalIps();
    std::vector<SystemAddress> systems = mPeer->GetConnectionList();
    if (systems.size() > kMaxListedConnections)
        systems.resize(kMaxListedConnections);
    PrintLabelAndInt("PrintConnections got #", static_cast<int>(systems.size()));
    for (size_t i = 0; i < systems.size(); ++i)
        PrintString(std::to_string(i) + ".. " + systems[i].ToString());
}
