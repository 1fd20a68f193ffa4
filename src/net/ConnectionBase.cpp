// The connection base: NetClass owns one peer and gives every connection of the program (game
// host, game client, lobby listener, lobby client) its settings, sending and message dispatch.
#include "net/ConnectionBase.h"

#include "core/Files.h"
#include "core/Random.h"
#include "core/State.h"

#include <cstdlib>
#include <vector>

namespace {

// A peer that was let go: it still carries its last notices until due (the layer's clock).
struct ClosingPeer
{
    Peer* peer;
    // Compared with NetGetTime() in ServiceClosingPeers, so it has to be set from that same clock.
    uint64_t due;
};

void DestroyClosedPeer(Peer* peer)
{
    // No further wait is asked for here: a retired peer has its time through due, and
    // ServiceClosingPeers should not be held up.
    peer->Shutdown(0);
    Peer::DestroyInstance(peer);
}

// The peers let go, each destroyed when its time is up or else when the program ends.
struct ClosingPeerList
{
    std::vector<ClosingPeer> peers;

    // Runs when static objects are destroyed and ends the peers still listed, even those whose
    // time is not up.
    ~ClosingPeerList()
    {
        for (const ClosingPeer& closing : peers)
            DestroyClosedPeer(closing.peer);
    }
};

std::vector<ClosingPeer>& ClosingPeers()
{
    // Built on the first call and returned by reference, so RetirePeer and ServiceClosingPeers
    // work on one list shared by all connections.
    static ClosingPeerList list;
    return list.peers;
}

}  // namespace

NetClass::NetClass() = default;

NetClass::~NetClass()
{
    DestroyPeer(300);
}

int NetClass::Start()
{
    // Only state is reset; the base makes no peer, so a derived Start has to supply mPeer.
    mTimer = -1;
    mDisconnectPending = false;
    return 0;
}

void NetClass::Disconnect()
{
    PrintLog("NetClass::Disconnect()");
    // The peer is shut down but stays in mPeer; DestroyPeer is what frees it and clears the
    // pointer.
    if (mPeer != nullptr)
        mPeer->Shutdown(500);
}

int NetClass::CheckForMessages()
{
    PrintLog("NetClass--CheckForMessages() DUMMY");
    return 0;
}

bool NetClass::IsConnected()
{
    // Asks about the peer as a whole, not about one remote address. The send methods rely on the
    // null test here before they use mPeer.
    return mPeer != nullptr && mPeer->IsActive();
}

void NetClass::OnConnectionSuccess()
{
    PrintLog("NetClass::OnConnectionSuccess");
}

void NetClass::OnConnectionFailure()
{
    PrintLog("NetClass::OnConnectionFailure");
}

void NetClass::SendMessage(const char* text)
{
    PrintString(std::string("NetClass::SendMessage {") + (text != nullptr ? text : "") + "}");
}

void NetClass::DoHostGameHandler(const Packet* packet) {}

void NetClass::DoClientGameHandler(const Packet* packet) {}

void NetClass::DoHostServerHandler(const Packet* packet) {}

void NetClass::DoClientServerHandler(const Packet* packet) {}

// Picks one of four handlers from two flags: a game client, with mIsGame set and mIsHost clear,
// reaches DoClientGameHandler. The handlers of this base ignore the packet.
void NetClass::DispatchMessage(const Packet* packet)
{
    if (mIsGame && mIsHost)
        DoHostGameHandler(packet);
    else if (mIsGame)
        DoClientGameHandler(packet);
    else if (mIsHost)
        DoHostServerHandler(packet);
    else
        DoClientServerHandler(packet);
}

void NetClass::Log(const char* text)
{
    PrintString(std::string("NetClass::Log(char StringToSay[]):") + (text != nullptr ? text : ""));
}

unsigned NetClass::SendBitStream(const BitStream& stream, PacketPriority priority, PacketReliability reliability,
                                 char orderingChannel, const SystemAddress& target, bool broadcast)
{
    if (gState->GetIsPrintingNetMessages())
        DebugLog(broadcast ? "\tsend broadcast= 1" : "\tsend broadcast= 0");
    // With no active peer nothing is queued for later: the message is dropped and the caller gets
    // 0.
    if (!IsConnected())
        return 0;
    // The peer carries everything reliable and in order on one channel.
    return mPeer->Send(stream, target, broadcast);
}

unsigned NetClass::SendStreamed(size_t length, Peer::StreamSource source, const SystemAddress& target)
{
    if (!IsConnected())
        return 0;
    return mPeer->SendStreamed(length, std::move(source), target);
}

unsigned NetClass::SendBitStreamToEach(const BitStream& stream, const std::vector<SystemAddress>& targets)
{
    if (gState->GetIsPrintingNetMessages())
        DebugLog("\tsend to each");
    if (!IsConnected())
        return 0;
    return mPeer->SendToEach(stream, targets);
}

void NetClass::HoldCrowdSends()
{
    if (mPeer != nullptr)
        mPeer->HoldCrowdSends();
}

void NetClass::ReleaseCrowdSends()
{
    if (mPeer != nullptr)
        mPeer->ReleaseCrowdSends();
}

unsigned char NetClass::GetPacketId(const Packet* packet)
{
    // 255 is the answer for a packet that carries no id, here and for a timestamped one that is
    // too short.
    if (packet == nullptr || packet->data.empty())
        return 255;
    if (packet->data[0] != ID_TIMESTAMP)
        return ProgramMessageIdFromWire(packet->data[0]);
    // After a leading ID_TIMESTAMP the id sits at index 9, so a packet of 9 bytes gives 255 and
    // one of 10 bytes is the shortest that has an id.
    return packet->data.size() > 9 ? ProgramMessageIdFromWire(packet->data[9]) : 255;
}

int NetClass::GetAddressIp(const SystemAddress& address, std::string& ip)
{
    const std::string text = address.ToString();
    // The text is split at the bar: "host|6000" gives ip "host" and returns 6000. Without a bar
    // the whole text becomes ip and the port is 0.
    const size_t delimiter = text.find('|');
    if (delimiter == std::string::npos) {
        ip = text;
        return 0;
    }
    ip = text.substr(0, delimiter);
    return std::atoi(text.c_str() + delimiter + 1);
}

bool NetClass::GetAddressIpAndPort(const SystemAddress& address, std::string& ip, unsigned short& port) const
{
    // Without a peer both outputs keep their old values, although the address itself is read
    // without the peer's help.
    if (mPeer == nullptr)
        return false;
    port = static_cast<unsigned short>(GetAddressIp(address, ip));
    return true;
}

void NetClass::PrintLocalIps()
{
    if (!IsConnected()) {
        PrintLog("not connected");
        return;
    }
    const unsigned count = mPeer->GetNumberOfAddresses();
    PrintLabelAndInt("#IPs:", static_cast<int>(count));
    for (unsigned i = 0; i < count; ++i)
        PrintString(std::to_string(i) + "[" + mPeer->GetLocalIP(i) + "]");
}

std::unique_ptr<Packet> NetClass::ReceivePacket()
{
    return mPeer != nullptr ? mPeer->Receive() : nullptr;
}

void NetClass::DestroyPeer(unsigned waitMs)
{
    if (mPeer == nullptr)
        return;
    mPeer->Shutdown(waitMs);
    Peer::DestroyInstance(mPeer);
    // Clearing the pointer makes a second call, such as the one from the destructor, return at
    // once.
    mPeer = nullptr;
}

void NetClass::SetPacketLogging(bool on, const char* fileName)
{
    if (on) {
        // The log is opened before the peer gets the logger, and below it is detached before the
        // log is closed, so the peer is not attached to a log that is not open.
        mPacketLogger.StartLog(fileName);
        if (mPeer != nullptr)
            mPeer->AttachLogger(&mPacketLogger);
        return;
    }
    if (mPeer != nullptr)
        mPeer->DetachLogger();
    mPacketLogger.StopLog();
}

void NetClass::RetirePeer(unsigned delayMs)
{
    if (mPeer == nullptr)
        return;
    // Every remote side gets its closing notice now, while the peer itself is parked to deliver
    // it. With the clock at 5000 and a delay of 300 it is due at 5300, and ServiceClosingPeers has
    // to be called for it to go before the program ends.
    for (const SystemAddress& address : mPeer->GetConnectionList())
        mPeer->CloseConnection(address, true);
    // The peer outlives this connection, and with it the packet log.
    mPeer->DetachLogger();
    ClosingPeers().push_back({mPeer, NetGetTime() + delayMs});
    // Ownership has passed to the closing list; keeping the pointer would let DestroyPeer destroy
    // the same peer a second time.
    mPeer = nullptr;
}

Peer::Arrival NetClass::WaitForArrival(std::span<NetClass* const> connections, unsigned waitMs)
{
    // Null entries and connections without an active peer are left out, so the list given to the
    // peer layer may be empty.
    std::vector<Peer*> peers;
    for (NetClass* connection : connections)
        if (connection != nullptr && connection->IsConnected())
            peers.push_back(connection->mPeer);
    return Peer::WaitForArrival(peers, waitMs);
}

void NetClass::ServiceClosingPeers()
{
    std::vector<ClosingPeer>& peers = ClosingPeers();
    // Read once, so all peers in this pass are judged against the same moment.
    const uint64_t now = NetGetTime();
    for (size_t i = 0; i < peers.size();) {
        // What still arrives is dropped; receiving moves the data.
        while (peers[i].peer->Receive() != nullptr) {}
        // A peer is kept only while now is below due; at equality it is destroyed. The index
        // advances only for a kept peer, because erase moves the next one into the current slot.
        if (now < peers[i].due) {
            ++i;
            continue;
        }
        DestroyClosedPeer(peers[i].peer);
        peers.erase(peers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool NetClass::AddToBanList(const char* ip)
{
    return mPeer != nullptr && mPeer->AddToBanList(ip);
}
