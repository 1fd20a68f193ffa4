// The network peer over ENet: the handshake, connections, sends, receives and closes.
#include "net/Peer.h"

#include "net/NetLog.h"
#include "net/PeerDigest.h"
#include "net/PeerHandshake.h"
#include "platform/Clock.h"
#include "platform/HostAddress.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>

namespace {

// An address as one number, for sets of addresses.
uint64_t AddressKey(const SystemAddress& address)
{
    return (static_cast<uint64_t>(address.ip) << 16) | address.port;
}

// ENet slots beyond the connection limit, so that a full peer can still refuse with a reason.
constexpr unsigned kSpareSlots = 16;
constexpr unsigned kMaxConnectionLimit = 4000;
// An incoming connection that leaves its challenge unanswered this long is dropped.
constexpr uint64_t kChallengeWaitMs = 10000;
// ENet events one service takes at most: far more than a lobby's crowd brings in one main-loop
// pass, yet a flood still leaves the pass to the rest of the frame.
constexpr unsigned kEventsPerService = 4096;
// Handshakes one address may keep waiting past kAnswerGraceMs: a quarter of the connection limit,
// and at least this many.
constexpr size_t kMinWaitingPerAddress = 8;
constexpr uint64_t kAnswerGraceMs = Peer::kAnswerGraceMs;
// Attempts that one address may keep unanswered (ENet's answer, or the challenge) while newcomers
// find no free slot: past these, the address's oldest gives its slot up to each newcomer.
constexpr size_t kUnansweredPerAddress = 4;
// A service walks every connection, so a peer that woke only for its connections' own traffic
// (acknowledgements, pings) waits this long per open connection before it is woken again: a
// crowd's acknowledgements of one message are then taken many at a time rather than a few a wake
// (a lobby of 500 waits 5 ms, well within its pass), while a peer of a few connections is woken
// at once as before.
constexpr std::chrono::microseconds kQuietGapPerConnection(10);
// How long destroying a peer keeps moving data for connections closed with a notice.
constexpr unsigned kDestroyWaitMs = 500;
// Bytes a connection may have unacknowledged, and the socket buffers that hold them: a joining
// seat's whole game state, or a file of a few megabytes, leaves in one or two windows instead of
// a window per answer from the other side.
constexpr enet_uint32 kSendWindowBytes = 2 * 1024 * 1024;
constexpr int kSocketBufferBytes = 4 * 1024 * 1024;
// Fragments a streamed message is handed to ENet in at once, and so read at once.
constexpr size_t kStreamChunkFragments = 48;

// What the crowd was told in one pause goes to each connection as one bundle of at most this many
// messages and bytes (well below a spooled message), rather than as a packet each: ENet then
// queues, sends and has acknowledged one command per connection, not one per message.
constexpr size_t kMaxBundledMessages = kPeerBundleMaxParts;
constexpr size_t kMaxBundleBytes = 16 * 1024;
static_assert(kMaxBundleBytes <= kPeerBundlePartMax && kMaxBundleBytes < Peer::kSpoolMinBytes);
static_assert(kMaxBundledMessages <= 64, "a group's messages are bits of one 64-bit word");

// Spooled messages one connection may have arriving at once; an honest peer streams one at a time.
constexpr size_t kMaxSpooledPerLink = 4;

// The peer whose ENet host is being serviced on this thread: ENet's intercept hook is told only
// the host.
thread_local Peer* tServicedPeer = nullptr;

class ServicingPeer
{
public:
    explicit ServicingPeer(Peer* peer) : mOuter(tServicedPeer) { tServicedPeer = peer; }
    ~ServicingPeer() { tServicedPeer = mOuter; }

private:
    Peer* mOuter;
};

uint16_t GetBig16(const unsigned char* in)
{
    return static_cast<uint16_t>((in[0] << 8) | in[1]);
}

uint32_t GetBig32(const unsigned char* in)
{
    return (uint32_t{in[0]} << 24) | (uint32_t{in[1]} << 16) | (uint32_t{in[2]} << 8) | uint32_t{in[3]};
}

void PutBig16(unsigned char* out, uint32_t value)
{
    out[0] = static_cast<unsigned char>(value >> 8);
    out[1] = static_cast<unsigned char>(value);
}

void PutBig32(unsigned char* out, uint32_t value)
{
    out[0] = static_cast<unsigned char>(value >> 24);
    out[1] = static_cast<unsigned char>(value >> 16);
    out[2] = static_cast<unsigned char>(value >> 8);
    out[3] = static_cast<unsigned char>(value);
}

// Whether ENet takes a fragment of the message that starts at startSequence into its assembly
// now: the same window test as its own, so that a fragment it ignores never reaches a spool.
bool IsInReceiveWindow(const ENetChannel& channel, uint16_t startSequence)
{
    uint16_t startWindow = startSequence / ENET_PEER_RELIABLE_WINDOW_SIZE;
    const uint16_t currentWindow = channel.incomingReliableSequenceNumber / ENET_PEER_RELIABLE_WINDOW_SIZE;
    if (startSequence < channel.incomingReliableSequenceNumber)
        startWindow += ENET_PEER_RELIABLE_WINDOWS;
    return startWindow >= currentWindow && startWindow < currentWindow + ENET_PEER_FREE_RELIABLE_WINDOWS - 1;
}

// The bytes of data that follow a command of ENet's protocol (number, at command).
size_t CommandDataLength(const unsigned char* command, unsigned number)
{
    switch (number) {
    case ENET_PROTOCOL_COMMAND_SEND_RELIABLE:
        return GetBig16(command + offsetof(ENetProtocolSendReliable, dataLength));
    case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE:
        return GetBig16(command + offsetof(ENetProtocolSendUnreliable, dataLength));
    case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED:
        return GetBig16(command + offsetof(ENetProtocolSendUnsequenced, dataLength));
    case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
    case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT:
        return GetBig16(command + offsetof(ENetProtocolSendFragment, dataLength));
    default:
        return 0;
    }
}

// Where a datagram's sum lies, by its header's flags: after the peer field and the send time.
size_t SumAt(unsigned flags)
{
    return (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader)
                                                              : offsetof(ENetProtocolHeader, sentTime);
}

// Where a datagram's first command starts, by its header's flags.
size_t FirstCommandAt(unsigned flags)
{
    return SumAt(flags) + sizeof(enet_uint32);
}

// ENet's checksum hook: a CRC, as ENet's own enet_crc32, so that the connection's ID in the sum's
// place changes the whole sum; but CRC-32C, which the processor takes eight bytes at a time where
// enet_crc32 looks up a table for each byte, which added a microsecond to a round trip.
enet_uint32 ENET_CALLBACK SumBuffers(const ENetBuffer* buffers, size_t count)
{
    uint32_t crc = 0;
    for (size_t i = 0; i < count; ++i)
        crc = PeerCrc32c(crc, static_cast<const unsigned char*>(buffers[i].data), buffers[i].dataLength);
    return ENET_HOST_TO_NET_32(crc);
}

// The sum of the datagram of size bytes at data as ENet takes it on receipt: with the
// connection's ID (seed, 0 for one that opens a connection) in the sum's place.
enet_uint32 SumWithSeed(unsigned char* data, size_t size, size_t sumAt, enet_uint32 seed)
{
    enet_uint32 carried = 0;
    std::memcpy(&carried, data + sumAt, sizeof carried);
    std::memcpy(data + sumAt, &seed, sizeof seed);
    const enet_uint32 sum = Peer::DatagramSum(data, size);
    std::memcpy(data + sumAt, &carried, sizeof carried);
    return sum;
}

bool SumHolds(unsigned char* data, size_t size, size_t sumAt, enet_uint32 seed)
{
    enet_uint32 carried = 0;
    std::memcpy(&carried, data + sumAt, sizeof carried);
    return SumWithSeed(data, size, sumAt, seed) == carried;
}

// A streamed message's chunk is freed once ENet has every fragment of it acknowledged (or its
// connection is reset): what the message holds shrinks by its bytes.
void ReleaseStreamChunk(ENetPacket* packet)
{
    auto* held = static_cast<std::shared_ptr<size_t>*>(packet->userData);
    **held -= packet->dataLength;
    delete held;
}

// Set again at each send: ENet puts the window back to its own size whenever the other side
// reports its bandwidth, and its throttle, which scales the window, drifts down with the jitter of
// a busy main loop, after which a file waits a round trip for every slice.
void OpenSendWindow(ENetPeer* peer)
{
    peer->windowSize = std::max(peer->windowSize, kSendWindowBytes);
    peer->packetThrottle = ENET_PEER_PACKET_THROTTLE_SCALE;
}

// Bytes of one fragment: ENet's own size for the connection's MTU, whose datagrams carry a sum.
size_t FragmentBytes(const ENetPeer* peer)
{
    return peer->mtu - sizeof(ENetProtocolHeader) - sizeof(enet_uint32) - sizeof(ENetProtocolSendFragment);
}

bool InitializeEnet()
{
    static std::once_flag once;
    static bool initialized = false;
    std::call_once(once, [] { initialized = enet_initialize() == 0; });
    return initialized;
}

// The kernel's random bits, read at once: a std::random_device made for each draw opens and
// closes a device, several microseconds that a crowd's burst of attempts, each drawing its own
// connection ID, added up to milliseconds.
uint64_t RandomBits()
{
    uint64_t bits = 0;
    if (getentropy(&bits, sizeof bits) == 0)
        return bits;
    std::random_device device;
    return (uint64_t(device()) << 32) | device();
}

SystemAddress FromEnet(const ENetAddress& address)
{
    SystemAddress result;
    result.ip = address.host;
    result.port = address.port;
    return result;
}

// Reasons a host gives, in its disconnect data, for refusing an attempt.
bool IsRefusal(uint32_t reason)
{
    return reason == ID_ALREADY_CONNECTED || reason == ID_NO_FREE_INCOMING_CONNECTIONS ||
           reason == ID_CONNECTION_BANNED || reason == ID_INVALID_PASSWORD;
}

}  // namespace

uint64_t NetGetTime()
{
    return PlatformGetMilliseconds();
}

// ENet's packets carry nothing a stranger off the path could not guess (peer numbers, two bits of
// session, sequence numbers): a goodbye forged from the other side's address would end the
// connection. The sum over each datagram takes in the connection's random ID, which only the two
// ends know.
void Peer::UseDatagramSums(ENetHost* host)
{
    host->checksum = SumBuffers;
}

uint32_t Peer::DatagramSum(const unsigned char* data, size_t length)
{
    ENetBuffer buffer{};
    buffer.data = const_cast<unsigned char*>(data);
    buffer.dataLength = length;
    return SumBuffers(&buffer, 1);
}

Peer* Peer::GetInstance()
{
    return new Peer();
}

void Peer::DestroyInstance(Peer* peer)
{
    delete peer;
}

Peer::Peer()
{
    do
        mMyGuid.g = RandomBits();
    while (mMyGuid.IsUnassigned());
}

Peer::~Peer()
{
    if (mHost == nullptr)
        return;
    mShuttingDown = true;
    WaitForClosings(kDestroyWaitMs);
    // Resets every ENet peer without a word on the wire.
    enet_host_destroy(mHost);
}

bool Peer::Startup(unsigned maxConnections, unsigned short port, const char* bindIp)
{
    if (mHost != nullptr || maxConnections == 0 || maxConnections > kMaxConnectionLimit || !InitializeEnet())
        return false;
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    if (bindIp != nullptr) {
        in_addr parsed{};
        if (inet_pton(AF_INET, bindIp, &parsed) != 1)
            return false;
        address.host = parsed.s_addr;
    }
    mHost = enet_host_create(&address, maxConnections + kSpareSlots, 1, 0, 0);
    if (mHost == nullptr)
        return false;
    mHost->intercept = InterceptDatagram;
    UseDatagramSums(mHost);
    enet_socket_set_option(mHost->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
    enet_socket_set_option(mHost->socket, ENET_SOCKOPT_SNDBUF, kSocketBufferBytes);
    ENetAddress bound{};
    mBoundPort = enet_socket_get_address(mHost->socket, &bound) == 0 ? bound.port : port;
    mLinks.assign(mHost->peerCount, Link{});
    DropReceived();
    mMaxConnections = maxConnections;
    mShuttingDown = false;
    mServicedForLoop = false;
    mSendsWaiting = false;
    mOpenCount = 0;
    mFreeSlotHint = 0;
    mLocalAddresses.clear();
    PlatformGetLocalIpv4Addresses(mLocalAddresses);
    if (mLocalAddresses.empty())
        mLocalAddresses.push_back("127.0.0.1");
    return true;
}

void Peer::Shutdown(unsigned waitMs)
{
    if (mHost == nullptr)
        return;
    mShuttingDown = true;
    mCrowdHolds = 0;
    HandOverKeptSends(nullptr);
    for (size_t i = 0; i < mLinks.size(); ++i) {
        Link& link = mLinks[i];
        if (link.state == LinkState::kOpen) {
            SendGoodbye(EnetPeerAt(i), link);
        } else if (link.state == LinkState::kConnecting || link.state == LinkState::kChallenged) {
            enet_peer_disconnect_now(EnetPeerAt(i), 0);
            link = Link{};
        }
    }
    enet_host_flush(mHost);
    WaitForClosings(waitMs);
    enet_host_destroy(mHost);
    mHost = nullptr;
    mLinks.clear();
    DropReceived();
    mShuttingDown = false;
    mSendHolds = 0;
}

bool Peer::Connect(const char* host, unsigned short port, std::string_view password, unsigned attemptMs)
{
    in_addr parsed{};
    if (mHost == nullptr || mShuttingDown || port == 0 || host == nullptr || inet_pton(AF_INET, host, &parsed) != 1)
        return false;
    if (parsed.s_addr == htonl(INADDR_ANY) || parsed.s_addr == htonl(INADDR_BROADCAST))
        return false;
    SystemAddress target;
    target.ip = parsed.s_addr;
    target.port = port;
    if (FindLink(target, true) >= 0)
        return false;
    size_t active = 0;
    for (const Link& link : mLinks)
        active += link.state != LinkState::kIdle && link.state != LinkState::kClosing;
    if (active >= mMaxConnections)
        return false;

    ENetAddress address{};
    address.host = target.ip;
    address.port = port;
    // ENet numbers the attempt's connection ID on from the host's seed, which it draws from the
    // clock and a heap address: a seed no one can guess makes an ID no one can.
    mHost->randomSeed = static_cast<enet_uint32>(RandomBits());
    ENetPeer* enetPeer = enet_host_connect(mHost, &address, 1, kPeerConnectMagic);
    if (enetPeer == nullptr)
        return false;
    Link& link = mLinks[static_cast<size_t>(enetPeer - mHost->peers)];
    link = Link{};
    link.state = LinkState::kConnecting;
    link.outgoing = true;
    link.address = target;
    link.password = password;
    link.deadline = NetGetTime() + attemptMs;
    ApplyTimeout(enetPeer, mTimeoutMs);
    enet_host_flush(mHost);
    return true;
}

void Peer::SetIncomingPassword(std::string_view password)
{
    mIncomingPassword = password;
}

void Peer::SetMaximumIncomingConnections(unsigned count)
{
    mMaxIncoming = count;
}

void Peer::SetTimeoutTime(unsigned timeMs, const SystemAddress& target)
{
    timeMs = std::max(timeMs, 1u);
    if (target.IsUnassigned())
        mTimeoutMs = timeMs;
    for (size_t i = 0; i < mLinks.size(); ++i) {
        const Link& link = mLinks[i];
        if (link.state != LinkState::kIdle && (target.IsUnassigned() || link.address == target))
            ApplyTimeout(EnetPeerAt(i), timeMs);
    }
}

bool Peer::AddToBanList(const char* ip)
{
    in_addr parsed{};
    if (ip == nullptr || inet_pton(AF_INET, ip, &parsed) != 1)
        return false;
    if (mBans.size() >= kMaxBans && mBans.count(ip) == 0)
        return false;
    mBans.insert(ip);
    return true;
}

void Peer::ClearBanList()
{
    mBans.clear();
}

bool Peer::IsBanned(const char* ip) const
{
    return ip != nullptr && mBans.count(ip) != 0;
}

std::unique_ptr<Packet> Peer::Receive()
{
    if (mHost == nullptr)
        return nullptr;
    if (mReceived.empty()) {
        // Once a receive loop has taken what its service brought, it ends: packets that keep
        // arriving wait for the next loop instead of holding this one.
        if (mServicedForLoop) {
            mServicedForLoop = false;
            return nullptr;
        }
        Service();
        mServicedForLoop = !mReceived.empty();
    }
    if (mReceived.empty())
        return nullptr;
    std::unique_ptr<Packet> packet;
    const Packet& front = *mReceived.front();
    if (front.data[0] == kPeerBundleId) {
        // A bundle's parts are copied out one per call, so what it costs is its own bytes and the
        // part the caller holds, however many parts it has.
        packet = std::make_unique<Packet>();
        packet->systemAddress = front.systemAddress;
        packet->guid = front.guid;
        const PeerBundlePart part = PeerNextBundlePart(front.data.data(), &mBundleAt);
        packet->data.assign(front.data.begin() + static_cast<ptrdiff_t>(part.offset),
                            front.data.begin() + static_cast<ptrdiff_t>(part.offset + part.length));
        if (mBundleAt >= front.data.size()) {
            mReceived.pop_front();
            mBundleAt = 1;
        }
    } else {
        packet = std::move(mReceived.front());
        mReceived.pop_front();
    }
    if (mLog != nullptr)
        mLog->LogPacket("rcv", packet->data.data(), packet->data.size(), packet->systemAddress);
    return packet;
}

unsigned Peer::Send(const unsigned char* data, size_t length, const SystemAddress& target, bool broadcast)
{
    if (!broadcast && target.IsUnassigned())
        return 0;
    // What was kept back for a connection goes before what is sent to it now.
    HandOverKeptSends(broadcast ? nullptr : &target);
    return SendToLinks(
        data, length, [&](const SystemAddress& address) { return (address == target) != broadcast; }, !broadcast,
        broadcast ? "bcast" : "snd", target);
}

unsigned Peer::SendToLinks(const unsigned char* data, size_t length,
                           const std::function<bool(const SystemAddress&)>& chosen, bool onlyOne, const char* logLabel,
                           const SystemAddress& logTarget)
{
    if (mHost == nullptr || !PeerIsProgramPacket(data, length))
        return 0;
    ENetPacket* packet = enet_packet_create(data, length, ENET_PACKET_FLAG_RELIABLE);
    if (packet == nullptr)
        return 0;
    unsigned count = 0;
    for (size_t i = 0; i < mLinks.size(); ++i) {
        const Link& link = mLinks[i];
        if (link.state != LinkState::kOpen || !chosen(link.address))
            continue;
        OpenSendWindow(EnetPeerAt(i));
        if (QueueOnLink(i, packet))
            ++count;
        if (onlyOne)
            break;
    }
    // ENet counts the connections that hold the packet; none took it when the count is still 0.
    if (packet->referenceCount == 0)
        enet_packet_destroy(packet);
    if (count > 0) {
        mBytesSent += static_cast<uint64_t>(length) * count;
        if (mSendHolds == 0)
            enet_host_flush(mHost);
        if (mLog != nullptr)
            mLog->LogPacket(logLabel, data, length, logTarget);
    }
    return count;
}

void Peer::ReleaseSends()
{
    if (mSendHolds > 0)
        --mSendHolds;
    if (mSendHolds == 0 && mHost != nullptr)
        enet_host_flush(mHost);
}

void Peer::ReleaseCrowdSends()
{
    if (mCrowdHolds > 0)
        --mCrowdHolds;
    if (mCrowdHolds > 0 || mKeptCount == 0)
        return;
    HoldSends();
    HandOverKeptSends(nullptr);
    ReleaseSends();
}

void Peer::HandOverKeptSends(const SystemAddress* only)
{
    if (mKeptCount == 0)
        return;
    // Queued, not flushed: the caller's send or release flushes once for all of them.
    ++mSendHolds;
    const uint64_t onlyKey = only != nullptr ? AddressKey(*only) : 0;
    for (size_t k = 0; k < mKeptCount; ++k) {
        KeptSend& kept = mKeptSends[k];
        if (only == nullptr) {
            // In groups that each fit one bundle, in order.
            size_t end = k + 1;
            for (size_t bytes = 1 + 2 + kept.bytes.size(); end < mKeptCount && end - k < kMaxBundledMessages; ++end) {
                bytes += 2 + mKeptSends[end].bytes.size();
                if (bytes > kMaxBundleBytes)
                    break;
            }
            HandOverKeptGroup(k, end);
            k = end - 1;
            continue;
        }
        const auto at = std::lower_bound(kept.targets.begin(), kept.targets.end(), onlyKey);
        if (at == kept.targets.end() || *at != onlyKey)
            continue;
        kept.targets.erase(at);
        SendToLinks(
            kept.bytes.data(), kept.bytes.size(), [&](const SystemAddress& address) { return address == *only; }, true,
            "bcast", *only);
    }
    --mSendHolds;
    // The emptied entries move behind the others, whose order stays; they keep their lists' room
    // for the next messages kept.
    size_t live = 0;
    for (size_t k = 0; k < mKeptCount; ++k) {
        if (mKeptSends[k].targets.empty())
            continue;
        if (k != live)
            std::swap(mKeptSends[k], mKeptSends[live]);
        ++live;
    }
    mKeptCount = live;
}

void Peer::HandOverKeptGroup(size_t first, size_t end)
{
    if (end - first == 1) {
        KeptSend& kept = mKeptSends[first];
        SendToLinks(
            kept.bytes.data(), kept.bytes.size(),
            [&](const SystemAddress& address) {
                return std::binary_search(kept.targets.begin(), kept.targets.end(), AddressKey(address));
            },
            false, "bcast", kUnassignedSystemAddress);
        kept.targets.clear();
        return;
    }
    unsigned reached[kMaxBundledMessages] = {};
    mGroupPackets.clear();
    for (size_t i = 0; i < mLinks.size(); ++i) {
        const Link& link = mLinks[i];
        if (link.state != LinkState::kOpen)
            continue;
        const uint64_t key = AddressKey(link.address);
        uint64_t messages = 0;
        for (size_t k = first; k < end; ++k)
            if (std::binary_search(mKeptSends[k].targets.begin(), mKeptSends[k].targets.end(), key))
                messages |= uint64_t{1} << (k - first);
        if (messages == 0)
            continue;
        // A crowd mostly shares one set of messages: those who said a line lack only their own.
        auto made = std::find_if(mGroupPackets.begin(), mGroupPackets.end(),
                                 [messages](const GroupPacket& group) { return group.messages == messages; });
        if (made == mGroupPackets.end()) {
            ENetPacket* packet = nullptr;
            if ((messages & (messages - 1)) == 0) {
                const KeptSend& alone = mKeptSends[first + static_cast<size_t>(__builtin_ctzll(messages))];
                packet = enet_packet_create(alone.bytes.data(), alone.bytes.size(), ENET_PACKET_FLAG_RELIABLE);
            } else {
                mBundle.clear();
                for (size_t k = first; k < end; ++k)
                    if ((messages >> (k - first)) & 1)
                        PeerAppendToBundle(mBundle, mKeptSends[k].bytes.data(), mKeptSends[k].bytes.size());
                packet = enet_packet_create(mBundle.data(), mBundle.size(), ENET_PACKET_FLAG_RELIABLE);
            }
            if (packet == nullptr)
                continue;
            mGroupPackets.push_back({messages, packet});
            made = mGroupPackets.end() - 1;
        }
        OpenSendWindow(EnetPeerAt(i));
        if (QueueOnLink(i, made->packet))
            for (size_t k = first; k < end; ++k)
                reached[k - first] += (messages >> (k - first)) & 1;
    }
    // ENet counts the connections that hold a packet; none took it when the count is still 0.
    for (const GroupPacket& group : mGroupPackets)
        if (group.packet->referenceCount == 0)
            enet_packet_destroy(group.packet);
    mGroupPackets.clear();
    for (size_t k = first; k < end; ++k) {
        KeptSend& kept = mKeptSends[k];
        kept.targets.clear();
        if (reached[k - first] == 0)
            continue;
        mBytesSent += static_cast<uint64_t>(kept.bytes.size()) * reached[k - first];
        if (mLog != nullptr)
            mLog->LogPacket("bcast", kept.bytes.data(), kept.bytes.size(), kUnassignedSystemAddress);
    }
}

unsigned Peer::Send(const BitStream& stream, const SystemAddress& target, bool broadcast)
{
    return Send(stream.GetData(), stream.GetNumberOfBytesUsed(), target, broadcast);
}

unsigned Peer::SendToEach(const BitStream& stream, const std::vector<SystemAddress>& targets)
{
    if (targets.empty())
        return 0;
    // One sorted array rather than a set: a lobby's broadcast lists every client, and a set would
    // allocate a node for each, for every line said. It is filled in the first entry of the kept
    // list not in use, whose room an earlier message left: an array of a crowd's size is a large
    // allocation, and each one made the allocator sweep up the small blocks ENet's sends free.
    if (mKeptCount == mKeptSends.size())
        mKeptSends.emplace_back();
    KeptSend& entry = mKeptSends[mKeptCount];
    std::vector<uint64_t>& wanted = entry.targets;
    wanted.clear();
    for (const SystemAddress& target : targets)
        wanted.push_back(AddressKey(target));
    std::sort(wanted.begin(), wanted.end());
    if (mCrowdHolds > 0 && mHost != nullptr && PeerIsProgramPacket(stream.GetData(), stream.GetNumberOfBytesUsed())) {
        const unsigned reached =
            static_cast<unsigned>(std::count_if(mLinks.begin(), mLinks.end(), [&](const Link& link) {
                return link.state == LinkState::kOpen &&
                       std::binary_search(wanted.begin(), wanted.end(), AddressKey(link.address));
            }));
        if (reached > 0) {
            entry.bytes.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
            ++mKeptCount;
        } else {
            wanted.clear();
        }
        return reached;
    }
    const unsigned reached = SendToLinks(
        stream.GetData(), stream.GetNumberOfBytesUsed(),
        [&](const SystemAddress& address) {
            return std::binary_search(wanted.begin(), wanted.end(), AddressKey(address));
        },
        false, "bcast", kUnassignedSystemAddress);
    wanted.clear();
    return reached;
}

void Peer::CloseConnection(const SystemAddress& target, bool sendDisconnectionNotification)
{
    if (mHost == nullptr)
        return;
    const int index = FindLink(target, true);
    if (index < 0)
        return;
    Link& link = mLinks[static_cast<size_t>(index)];
    ENetPeer* enetPeer = EnetPeerAt(static_cast<size_t>(index));
    if (!sendDisconnectionNotification) {
        enet_peer_reset(enetPeer);
        link = Link{};
        return;
    }
    if (link.state == LinkState::kOpen) {
        // The goodbye follows everything sent before it.
        HandOverKeptSends(&target);
        SendGoodbye(enetPeer, link);
    } else {
        enet_peer_disconnect(enetPeer, 0);
        link.state = LinkState::kClosing;
    }
    enet_host_flush(mHost);
}

std::vector<SystemAddress> Peer::GetConnectionList() const
{
    std::vector<SystemAddress> addresses;
    for (const Link& link : mLinks)
        if (link.state == LinkState::kOpen)
            addresses.push_back(link.address);
    return addresses;
}

NetGuid Peer::GetGuidFromSystemAddress(const SystemAddress& address) const
{
    if (address.IsUnassigned())
        return mMyGuid;
    for (const Link& link : mLinks)
        if (link.state == LinkState::kOpen && link.address == address)
            return link.guid;
    for (const Link& link : mLinks)
        if (link.state == LinkState::kOpen && link.external == address)
            return mMyGuid;
    return kUnassignedGuid;
}

SystemAddress Peer::GetSystemAddressFromGuid(NetGuid guid) const
{
    if (guid == mMyGuid)
        return GetMyBoundAddress();
    for (const Link& link : mLinks)
        if (link.state == LinkState::kOpen && link.guid == guid)
            return link.address;
    return kUnassignedSystemAddress;
}

SystemAddress Peer::GetExternalID(const SystemAddress& target) const
{
    for (const Link& link : mLinks)
        if (link.state == LinkState::kOpen && (target.IsUnassigned() || link.address == target))
            return link.external;
    return kUnassignedSystemAddress;
}

SystemAddress Peer::GetMyBoundAddress() const
{
    SystemAddress address;
    if (mHost == nullptr || mLocalAddresses.empty() || !address.FromString(mLocalAddresses[0].c_str()))
        return kUnassignedSystemAddress;
    address.port = mBoundPort;
    return address;
}

std::string Peer::GetLocalIP(unsigned index) const
{
    return index < mLocalAddresses.size() ? mLocalAddresses[index] : std::string();
}

// Takes ENet's events until the socket has nothing more (or the budget is spent), then ends
// handshakes that ran out of time. ENet stops reading the socket at each connect or disconnect, so
// it is serviced again after every event; else a crowd would be read one connect per pass.
void Peer::Service()
{
    const ServicingPeer servicing(this);
    ENetEvent event;
    for (unsigned count = 0; count < kEventsPerService && enet_host_service(mHost, &event, 0) > 0; ++count)
        HandleEvent(event);
    CheckDeadlines();
    PumpStreams();
}

bool Peer::ServiceBringsArrival()
{
    const size_t waiting = mReceived.size();
    Service();
    // The receive loop that takes what came starts from this service instead of walking every
    // connection again.
    mServicedForLoop = true;
    return mReceived.size() > waiting;
}

void Peer::HandleEvent(const ENetEvent& event)
{
    Link& link = mLinks[static_cast<size_t>(event.peer - mHost->peers)];
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
        // An outgoing link is already in its handshake and waits for the host's challenge.
        if (link.state == LinkState::kIdle)
            HandleIncomingConnect(event.peer, link, event.data);
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        HandlePacket(event.peer, link, event.packet->data, event.packet->dataLength);
        enet_packet_destroy(event.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        HandleDisconnect(link, event.data);
        break;
    default:
        break;
    }
}

void Peer::HandleIncomingConnect(ENetPeer* enetPeer, Link& link, uint32_t data)
{
    if (mShuttingDown || data != kPeerConnectMagic) {
        enet_peer_disconnect_now(enetPeer, 0);
        return;
    }
    link = Link{};
    link.address = FromEnet(enetPeer->address);
    ApplyTimeout(enetPeer, mTimeoutMs);
    if (IsBanned(link.address.ToString(false).c_str())) {
        Refuse(enetPeer, link, ID_CONNECTION_BANNED);
        return;
    }
    link.state = LinkState::kChallenged;
    link.nonce = RandomBits();
    link.deadline = NetGetTime() + kChallengeWaitMs;
    SendInternal(enetPeer, link, PeerWriteChallenge(PeerChallenge{link.nonce}));
}

void Peer::HandlePacket(ENetPeer* enetPeer, Link& link, const unsigned char* bytes, size_t length)
{
    switch (link.state) {
    case LinkState::kOpen:
        if (SpooledReceive taken;
            !link.spooled.empty() && TakeSpooled(static_cast<size_t>(enetPeer - mHost->peers), bytes, length, taken)) {
            auto packet = std::make_unique<Packet>();
            packet->systemAddress = link.address;
            packet->guid = link.guid;
            packet->data = std::move(taken.head);
            packet->spool = std::move(taken.spool);
            mReceived.push_back(std::move(packet));
        } else if (PeerIsGoodbye(bytes, length)) {
            // Every packet sent before the goodbye has been taken; later ones are dropped.
            Report(ID_DISCONNECTION_NOTIFICATION, link);
            AnswerGoodbye(enetPeer, link);
        } else if (PeerIsProgramPacket(bytes, length)) {
            auto packet = std::make_unique<Packet>();
            packet->systemAddress = link.address;
            packet->guid = link.guid;
            packet->data.assign(bytes, bytes + length);
            mReceived.push_back(std::move(packet));
        } else if (length > 0 && bytes[0] == kPeerBundleId) {
            TakeBundle(static_cast<size_t>(enetPeer - mHost->peers), bytes, length);
        }
        break;
    case LinkState::kConnecting:
        if (!HandleHostReply(enetPeer, link, bytes, length)) {
            Report(ID_CONNECTION_ATTEMPT_FAILED, link);
            enet_peer_disconnect(enetPeer, 0);
            link.state = LinkState::kClosing;
        }
        break;
    case LinkState::kChallenged:
        HandleHello(enetPeer, link, bytes, length);
        break;
    case LinkState::kClosing:
        // Both sides closed at once: answer the other's goodbye so that both ends finish.
        if (PeerIsGoodbye(bytes, length))
            AnswerGoodbye(enetPeer, link);
        break;
    case LinkState::kIdle:
        break;
    }
}

void Peer::TakeBundle(size_t index, const unsigned char* bytes, size_t length)
{
    const Link& link = mLinks[index];
    std::string why;
    if (!link.outgoing) {
        why = "bundles come only from the host or server this side connected to";
    } else {
        switch (PeerCheckBundle(bytes, length)) {
        case PeerBundleCheck::kWhole:
            break;
        case PeerBundleCheck::kMalformed:
            why = "its parts do not fill it, or one is not a program message";
            break;
        case PeerBundleCheck::kTooManyParts:
            why = "it holds more than " + std::to_string(kPeerBundleMaxParts) + " parts";
            break;
        }
    }
    if (!why.empty()) {
        const std::string line = "refused a bundled packet of " + std::to_string(length) + " bytes from " +
                                 link.address.ToString() + ": " + why;
        mRefusals.Write(static_cast<int>(index), line.c_str(), static_cast<int64_t>(NetGetTime()));
        return;
    }
    // Kept whole; Receive hands its parts out one at a time.
    auto packet = std::make_unique<Packet>();
    packet->systemAddress = link.address;
    packet->guid = link.guid;
    packet->data.assign(bytes, bytes + length);
    mReceived.push_back(std::move(packet));
}

void Peer::DropReceived()
{
    mReceived.clear();
    mBundleAt = 1;
}

size_t Peer::SpoolAheadBytes()
{
    return kSendWindowBytes;
}

int Peer::SocketBufferBytes()
{
    return kSocketBufferBytes;
}

bool Peer::IsStreaming() const
{
    const uint64_t now = NetGetTime();
    return std::any_of(mLinks.begin(), mLinks.end(), [now](const Link& link) {
        const bool spooling = std::any_of(link.spooled.begin(), link.spooled.end(), [](const SpooledReceive& receive) {
            return receive.spool != nullptr && !receive.refused;
        });
        const bool unacknowledged = link.unacknowledged != nullptr && *link.unacknowledged > 0;
        return link.state == LinkState::kOpen && (spooling || !link.waiting.empty() || unacknowledged) &&
               now - link.streamedAt < kStreamStallMs;
    });
}

int Peer::InterceptDatagram(ENetHost* host, ENetEvent* event)
{
    (void)event;
    Peer* peer = tServicedPeer;
    if (peer == nullptr || peer->mHost != host)
        return 0;
    // 1: ENet goes on with the next datagram without reading this one.
    if (peer->mDatagramTaker &&
        peer->mDatagramTaker(FromEnet(host->receivedAddress), host->receivedData, host->receivedDataLength))
        return 1;
    if (host->receivedData != nullptr && host->receivedDataLength >= 2 &&
        (GetBig16(host->receivedData) & ENET_PROTOCOL_MAXIMUM_PEER_ID) == ENET_PROTOCOL_MAXIMUM_PEER_ID)
        peer->MakeRoomForAttempt();
    else if (peer->mSpoolOpener)
        peer->SpoolDatagram();
    return 0;
}

bool Peer::SendDatagram(const SystemAddress& target, const unsigned char* data, size_t length)
{
    if (mHost == nullptr)
        return false;
    ENetAddress address{};
    address.host = target.ip;
    address.port = target.port;
    ENetBuffer buffer{};
    buffer.data = const_cast<unsigned char*>(data);
    buffer.dataLength = length;
    return enet_socket_send(mHost->socket, &address, &buffer, 1) == static_cast<int>(length);
}

// A stranger that sends connection requests and never acknowledges ENet's answers would hold a
// slot with each until ENet gives up on it (up to half a minute), and a few dozen fill a host; one
// that acknowledges them and leaves the challenge unanswered holds each until its deadline, within
// its address's share, and a few addresses fill a host. An honest client answers both at once, so
// such attempts cost honest ones nothing: they are taken back only when a newcomer finds no free
// slot, and only from an address holding more than a few (a crowd behind one address that connects
// at once, while there is room, loses nobody). The address's oldest goes first, so that a newcomer
// behind the same address outlasts the stranger's.
void Peer::MakeRoomForAttempt()
{
    unsigned char* data = mHost->receivedData;
    const size_t size = mHost->receivedDataLength;
    const unsigned flags = GetBig16(data) & ENET_PROTOCOL_HEADER_FLAG_MASK;
    const size_t at = FirstCommandAt(flags);
    if ((flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0 || size < at + sizeof(ENetProtocolConnect) ||
        (data[at] & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT)
        return;
    // A crowd's burst of attempts finds a free slot at or just past the last one found: walking
    // every slot for each attempt made a burst of 500 several milliseconds slower.
    for (size_t step = 0; step < mHost->peerCount; ++step) {
        const size_t i = (mFreeSlotHint + step) % mHost->peerCount;
        if (mHost->peers[i].state == ENET_PEER_STATE_DISCONNECTED) {
            mFreeSlotHint = i;
            return;
        }
    }
    if (!SumHolds(data, size, SumAt(flags), 0))
        return;
    // Kept as it travels, as ENet keeps it.
    enet_uint32 connectId = 0;
    std::memcpy(&connectId, data + at + offsetof(ENetProtocolConnect, connectID), sizeof connectId);
    const ENetAddress& from = mHost->receivedAddress;
    const enet_uint32 now = enet_time_get();
    const uint64_t challengedBy = NetGetTime() + kChallengeWaitMs;
    mUnanswered.clear();
    for (size_t i = 0; i < mHost->peerCount; ++i) {
        const ENetPeer& enetPeer = mHost->peers[i];
        // The same attempt once more: ENet leaves it alone.
        if (enetPeer.address.host == from.host && enetPeer.address.port == from.port && enetPeer.connectID == connectId)
            return;
        // ENet notes when it first sent an answer it has had to send again; one not sent again yet
        // is younger than that.
        if (enetPeer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT)
            mUnanswered.push_back(
                {enetPeer.address.host, enetPeer.earliestTimeout != 0 ? now - enetPeer.earliestTimeout : 0, i});
        else if (mLinks[i].state == LinkState::kChallenged)
            mUnanswered.push_back({enetPeer.address.host, static_cast<uint32_t>(challengedBy - mLinks[i].deadline), i});
    }
    std::sort(mUnanswered.begin(), mUnanswered.end(),
              [](const Unanswered& a, const Unanswered& b) { return a.ip != b.ip ? a.ip < b.ip : a.ageMs > b.ageMs; });
    size_t oldest = 0, most = 0;
    for (size_t first = 0; first < mUnanswered.size();) {
        size_t end = first;
        while (end < mUnanswered.size() && mUnanswered[end].ip == mUnanswered[first].ip)
            ++end;
        if (end - first > most) {
            most = end - first;
            oldest = first;
        }
        first = end;
    }
    if (most > kUnansweredPerAddress) {
        const size_t index = mUnanswered[oldest].index;
        enet_peer_reset(&mHost->peers[index]);
        mLinks[index] = Link{};
    }
}

// Walks the datagram's commands as ENet will, and rewrites it in place: a fragment of a spooled
// message keeps one byte and is renumbered into a message of a byte per fragment, or is left out.
// What ENet would not read from this sender (another address or session, compressed data) stays
// as it is, and ENet drops it.
void Peer::SpoolDatagram()
{
    unsigned char* data = mHost->receivedData;
    const size_t size = mHost->receivedDataLength;
    if (data == nullptr || size < 2)
        return;
    const uint16_t peerField = GetBig16(data);
    const unsigned flags = peerField & ENET_PROTOCOL_HEADER_FLAG_MASK;
    const unsigned session = (peerField & ENET_PROTOCOL_HEADER_SESSION_MASK) >> ENET_PROTOCOL_HEADER_SESSION_SHIFT;
    const size_t index = peerField & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    if ((flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0 || index >= mHost->peerCount ||
        size < FirstCommandAt(flags))
        return;
    const ENetPeer& enetPeer = mHost->peers[index];
    if (enetPeer.state != ENET_PEER_STATE_CONNECTED || mHost->receivedAddress.host != enetPeer.address.host ||
        mHost->receivedAddress.port != enetPeer.address.port ||
        (enetPeer.outgoingPeerID < ENET_PROTOCOL_MAXIMUM_PEER_ID && session != enetPeer.incomingSessionID) ||
        mLinks[index].state != LinkState::kOpen)
        return;

    size_t read = FirstCommandAt(flags);
    size_t write = read;
    bool summed = false;
    while (read + sizeof(ENetProtocolCommandHeader) <= size) {
        const unsigned char* command = data + read;
        const unsigned number = command[0] & ENET_PROTOCOL_COMMAND_MASK;
        if (number >= ENET_PROTOCOL_COMMAND_COUNT)
            break;
        const size_t commandSize = enet_protocol_command_size(static_cast<enet_uint8>(number));
        if (commandSize == 0 || read + commandSize > size)
            break;
        const size_t dataLength = CommandDataLength(command, number);
        if (read + commandSize + dataLength > size)
            break;
        FragmentFate fate = FragmentFate::kKeep;
        if (number == ENET_PROTOCOL_COMMAND_SEND_FRAGMENT && command[1] == 0 &&
            GetBig32(command + offsetof(ENetProtocolSendFragment, totalLength)) >= kSpoolMinBytes) {
            // Nothing reaches a spool from a datagram whose sum fails, which ENet then drops; the
            // datagram is still as it came until the first fragment is cut.
            if (!summed && !SumHolds(data, size, SumAt(flags), enetPeer.connectID))
                return;
            summed = true;
            fate = SpoolFragment(index, GetBig16(command + offsetof(ENetProtocolSendFragment, startSequenceNumber)),
                                 GetBig32(command + offsetof(ENetProtocolSendFragment, fragmentCount)),
                                 GetBig32(command + offsetof(ENetProtocolSendFragment, fragmentNumber)),
                                 GetBig32(command + offsetof(ENetProtocolSendFragment, totalLength)),
                                 GetBig32(command + offsetof(ENetProtocolSendFragment, fragmentOffset)),
                                 command + commandSize, dataLength);
        }
        if (fate == FragmentFate::kKeep) {
            std::memmove(data + write, command, commandSize + dataLength);
            write += commandSize + dataLength;
        } else if (fate == FragmentFate::kCut) {
            // The fragment's number becomes its place, and the message as many bytes as it has
            // fragments, so that ENet's own checks and acknowledgements go on as before.
            std::memmove(data + write, command, commandSize);
            unsigned char* cut = data + write;
            const uint32_t fragmentNumber = GetBig32(cut + offsetof(ENetProtocolSendFragment, fragmentNumber));
            PutBig16(cut + offsetof(ENetProtocolSendFragment, dataLength), 1);
            std::memcpy(cut + offsetof(ENetProtocolSendFragment, totalLength),
                        cut + offsetof(ENetProtocolSendFragment, fragmentCount), 4);
            PutBig32(cut + offsetof(ENetProtocolSendFragment, fragmentOffset), fragmentNumber);
            cut[commandSize] = kPeerSpooledId;
            write += commandSize + 1;
        }
        read += commandSize + dataLength;
    }
    if (write == read)
        return;
    // What could not be walked goes to ENet as it came, and the sum is made again for what ENet
    // now reads.
    std::memmove(data + write, data + read, size - read);
    mHost->receivedDataLength = write + (size - read);
    const enet_uint32 sum = SumWithSeed(data, mHost->receivedDataLength, SumAt(flags), enetPeer.connectID);
    std::memcpy(data + SumAt(flags), &sum, sizeof sum);
}

Peer::FragmentFate Peer::SpoolFragment(size_t index, uint16_t startSequence, uint32_t fragmentCount,
                                       uint32_t fragmentNumber, uint32_t totalLength, uint32_t offset,
                                       const unsigned char* bytes, size_t length)
{
    Link& link = mLinks[index];
    const ENetPeer* enetPeer = EnetPeerAt(index);
    // A fragment that ENet refuses or ignores stays its to refuse or ignore.
    if (enetPeer->channelCount == 0 || fragmentCount > ENET_PROTOCOL_MAXIMUM_FRAGMENT_COUNT ||
        fragmentNumber >= fragmentCount || totalLength > mHost->maximumPacketSize || offset >= totalLength ||
        length > totalLength - offset || !IsInReceiveWindow(enetPeer->channels[0], startSequence))
        return FragmentFate::kKeep;
    auto receive = std::find_if(link.spooled.begin(), link.spooled.end(), [&](const SpooledReceive& candidate) {
        return candidate.startSequence == startSequence;
    });
    if (receive == link.spooled.end()) {
        // The first fragment decides where the message goes; until it comes, ENet gets none of
        // the others, so that a message it assembles whole is one it has every byte of.
        if (fragmentNumber != 0 || link.spooled.size() >= kMaxSpooledPerLink)
            return FragmentFate::kLeaveOut;
        SpooledReceive added;
        added.startSequence = startSequence;
        added.fragmentCount = fragmentCount;
        added.totalLength = totalLength;
        if (offset == 0)
            added.spool = mSpoolOpener(link.address, bytes, length, totalLength);
        if (added.spool != nullptr)
            added.head.assign(bytes, bytes + length);
        link.spooled.push_back(std::move(added));
        receive = link.spooled.end() - 1;
    }
    if (receive->spool == nullptr || receive->fragmentCount != fragmentCount || receive->totalLength != totalLength)
        return FragmentFate::kKeep;
    // What came ahead of a missing fragment waits, up to the window; past it, it is sent again.
    if (offset > receive->next &&
        (offset + length - receive->next > SpoolAheadBytes() || receive->aheadBytes + length > SpoolAheadBytes()))
        return FragmentFate::kLeaveOut;
    FeedSpool(*receive, offset, bytes, length);
    link.streamedAt = NetGetTime();
    return FragmentFate::kCut;
}

void Peer::FeedSpool(SpooledReceive& receive, size_t offset, const unsigned char* bytes, size_t length)
{
    if (receive.refused)
        return;
    if (offset > receive.next) {
        if (receive.ahead.emplace(offset, std::vector<unsigned char>(bytes, bytes + length)).second)
            receive.aheadBytes += length;
        return;
    }
    auto give = [&receive](size_t at, const unsigned char* from, size_t count) {
        if (at + count <= receive.next)
            return;
        const size_t skip = receive.next - at;
        receive.refused = !receive.spool->Take(from + skip, count - skip);
        receive.next = at + count;
    };
    give(offset, bytes, length);
    while (!receive.refused && !receive.ahead.empty() && receive.ahead.begin()->first <= receive.next) {
        auto node = receive.ahead.extract(receive.ahead.begin());
        receive.aheadBytes -= node.mapped().size();
        give(node.key(), node.mapped().data(), node.mapped().size());
    }
    if (receive.refused) {
        receive.ahead.clear();
        receive.aheadBytes = 0;
    }
}

bool Peer::TakeSpooled(size_t index, const unsigned char* bytes, size_t length, SpooledReceive& taken)
{
    Link& link = mLinks[index];
    const uint16_t delivered = EnetPeerAt(index)->channels[0].incomingReliableSequenceNumber;
    // How far behind what ENet has delivered a message starts; those still ahead lie far "behind".
    auto behind = [delivered](const SpooledReceive& receive) {
        return static_cast<uint16_t>(delivered - receive.startSequence);
    };
    constexpr uint16_t kAhead = 0x8000;
    // ENet delivers in order: the packet is the earliest spooled message it has passed.
    auto found = link.spooled.end();
    if (length > 0 && bytes[0] == kPeerSpooledId) {
        for (auto it = link.spooled.begin(); it != link.spooled.end(); ++it)
            if (it->spool != nullptr && it->fragmentCount == length && behind(*it) < kAhead &&
                (found == link.spooled.end() || behind(*it) > behind(*found)))
                found = it;
    }
    const bool isSpooled = found != link.spooled.end();
    if (isSpooled) {
        taken = std::move(*found);
        link.spooled.erase(found);
    }
    // A declined message ENet has passed is delivered whole.
    std::erase_if(link.spooled,
                  [&](const SpooledReceive& receive) { return receive.spool == nullptr && behind(receive) < kAhead; });
    return isSpooled;
}

// The client's side of the handshake: the challenge, then the acceptance. False when the host's
// packet is not the one expected.
bool Peer::HandleHostReply(ENetPeer* enetPeer, Link& link, const unsigned char* bytes, size_t length)
{
    if (!link.helloSent) {
        PeerChallenge challenge;
        if (!PeerReadChallenge(bytes, length, &challenge))
            return false;
        PeerHello hello;
        hello.guid = mMyGuid;
        hello.hostAddress = link.address;
        hello.proof = PeerMakeProof(challenge.nonce, link.password);
        link.password.clear();
        link.helloSent = true;
        SendInternal(enetPeer, link, PeerWriteHello(hello));
        return true;
    }
    PeerAccept accept;
    if (!PeerReadAccept(bytes, length, &accept))
        return false;
    link.state = LinkState::kOpen;
    link.guid = accept.guid;
    link.external = accept.seenAddress;
    Report(ID_CONNECTION_REQUEST_ACCEPTED, link);
    return true;
}

void Peer::HandleHello(ENetPeer* enetPeer, Link& link, const unsigned char* bytes, size_t length)
{
    PeerHello hello;
    if (!PeerReadHello(bytes, length, &hello)) {
        enet_peer_disconnect(enetPeer, 0);
        link.state = LinkState::kClosing;
        return;
    }
    bool duplicate = FindLink(link.address, false) >= 0;
    for (const Link& other : mLinks)
        duplicate = duplicate || (other.state == LinkState::kOpen && other.guid == hello.guid);
    if (hello.proof != PeerMakeProof(link.nonce, mIncomingPassword)) {
        Refuse(enetPeer, link, ID_INVALID_PASSWORD);
    } else if (duplicate) {
        Refuse(enetPeer, link, ID_ALREADY_CONNECTED);
    } else if (CountOpen(true) >= mMaxIncoming || CountOpen(false) >= mMaxConnections) {
        Refuse(enetPeer, link, ID_NO_FREE_INCOMING_CONNECTIONS);
    } else {
        link.state = LinkState::kOpen;
        link.guid = hello.guid;
        link.external = hello.hostAddress;
        SendInternal(enetPeer, link, PeerWriteAccept(PeerAccept{mMyGuid, link.address}));
        Report(ID_NEW_INCOMING_CONNECTION, link);
    }
}

void Peer::HandleDisconnect(Link& link, uint32_t data)
{
    if (link.state == LinkState::kConnecting)
        Report(IsRefusal(data) ? static_cast<unsigned char>(data)
                               : static_cast<unsigned char>(ID_CONNECTION_ATTEMPT_FAILED),
               link);
    else if (link.state == LinkState::kOpen)
        Report(data == ID_DISCONNECTION_NOTIFICATION ? ID_DISCONNECTION_NOTIFICATION : ID_CONNECTION_LOST, link);
    link = Link{};
}

void Peer::CheckDeadlines()
{
    if (mHost == nullptr)
        return;
    const uint64_t now = NetGetTime();
    mRefusals.Flush(static_cast<int64_t>(now));
    // Read once: a lobby's crowd is checked at every service, and a clock read per connection
    // cost more than the check itself.
    const enet_uint32 enetNow = enet_time_get();
    size_t open = 0;
    size_t challenged = 0;
    for (size_t i = 0; i < mLinks.size(); ++i) {
        Link& link = mLinks[i];
        challenged += link.state == LinkState::kChallenged;
        if (link.state == LinkState::kOpen) {
            // ENet checks its time-out only when a resend falls due, and resends grow apart
            // exponentially, so a dead side would be noticed up to twice the time-out late: the
            // time since the oldest unanswered send decides here.
            ENetPeer* enetPeer = EnetPeerAt(i);
            const enet_uint32 unanswered = enetNow - enetPeer->earliestTimeout;
            if (enetPeer->earliestTimeout != 0 && unanswered < 0x80000000u && unanswered >= enetPeer->timeoutMaximum) {
                Report(ID_CONNECTION_LOST, link);
                enet_peer_reset(enetPeer);
                link = Link{};
            } else {
                ++open;
            }
            continue;
        }
        const bool handshake = link.state == LinkState::kConnecting || link.state == LinkState::kChallenged;
        if (!handshake || now < link.deadline)
            continue;
        if (link.state == LinkState::kConnecting)
            Report(ID_CONNECTION_ATTEMPT_FAILED, link);
        challenged -= link.state == LinkState::kChallenged;
        DropHandshake(i);
    }
    // Counted in this walk rather than in a walk of their own at every service or wake.
    mOpenCount = open;
    if (challenged > CrowdedHandshakeShare())
        DropCrowdedHandshakes(now);
}

// An address may keep only a share of the slots in handshakes that have had time to be answered.
// Those over its share are dropped, oldest first, once they have waited kAnswerGraceMs: a source
// that never answers then holds a slot a second at most, while a crowd behind one address (a NAT,
// or every client on loopback) that connects at once and answers at once loses nobody.
void Peer::DropCrowdedHandshakes(uint64_t now)
{
    struct Waiting
    {
        uint32_t ip;
        uint64_t deadline;
        size_t index;
    };
    const size_t share = CrowdedHandshakeShare();
    std::vector<Waiting> waiting;
    for (size_t i = 0; i < mLinks.size(); ++i)
        if (mLinks[i].state == LinkState::kChallenged)
            waiting.push_back({mLinks[i].address.ip, mLinks[i].deadline, i});
    if (waiting.size() <= share)
        return;
    std::sort(waiting.begin(), waiting.end(),
              [](const Waiting& a, const Waiting& b) { return a.ip != b.ip ? a.ip < b.ip : a.deadline < b.deadline; });
    // A handshake whose deadline lies this early was challenged at least kAnswerGraceMs ago.
    const uint64_t answerableBy = now + kChallengeWaitMs - kAnswerGraceMs;
    for (size_t first = 0; first < waiting.size();) {
        size_t end = first;
        while (end < waiting.size() && waiting[end].ip == waiting[first].ip)
            ++end;
        for (size_t i = first; i + share < end && waiting[i].deadline <= answerableBy; ++i)
            DropHandshake(waiting[i].index);
        first = end;
    }
}

size_t Peer::CrowdedHandshakeShare() const
{
    return std::max<size_t>(mMaxConnections / 4, kMinWaitingPerAddress);
}

void Peer::DropHandshake(size_t index)
{
    enet_peer_disconnect_now(EnetPeerAt(index), 0);
    mLinks[index] = Link{};
}

// The reason travels as ENet's disconnect data; nothing else is sent on a refused connection.
void Peer::Refuse(ENetPeer* enetPeer, Link& link, unsigned char reason)
{
    if (mLog != nullptr)
        mLog->LogPacket("snd", &reason, 1, link.address);
    enet_peer_disconnect(enetPeer, reason);
    link.state = LinkState::kClosing;
    link.notifying = true;
}

// The side that said goodbye is leaving and may already be gone: it hears the disconnect once,
// which ends its wait at once, and the connection is forgotten here. A disconnect waiting for its
// acknowledgement would be sent again to that address for the whole time-out, and a new attempt
// from the same port (a client behind the same NAT, or another one given the port) takes it for
// an answer to itself and fails.
void Peer::AnswerGoodbye(ENetPeer* enetPeer, Link& link)
{
    enet_peer_disconnect_now(enetPeer, ID_DISCONNECTION_NOTIFICATION);
    link = Link{};
}

// The goodbye travels in order behind the data; ENet's own disconnect would drop queued data.
void Peer::SendGoodbye(ENetPeer* enetPeer, Link& link)
{
    SendInternal(enetPeer, link, PeerWriteGoodbye());
    link.state = LinkState::kClosing;
    link.notifying = true;
}

void Peer::SendInternal(ENetPeer* enetPeer, Link& link, const std::vector<unsigned char>& bytes)
{
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    // Refused, or copied to wait behind a streamed message: no connection holds the packet.
    if (packet != nullptr) {
        QueueOnLink(static_cast<size_t>(enetPeer - mHost->peers), packet);
        if (packet->referenceCount == 0)
            enet_packet_destroy(packet);
    }
    if (mLog != nullptr)
        mLog->LogPacket("snd", bytes.data(), bytes.size(), link.address);
}

bool Peer::QueueOnLink(size_t index, ENetPacket* packet)
{
    Link& link = mLinks[index];
    if (link.waiting.empty())
        return enet_peer_send(EnetPeerAt(index), 0, packet) == 0;
    // A streamed message holds the channel's sequence numbers until its last fragment is queued.
    link.waiting.push_back({nullptr, std::vector<unsigned char>(packet->data, packet->data + packet->dataLength)});
    mSendsWaiting = true;
    return true;
}

size_t Peer::StreamAheadBytes()
{
    return kSendWindowBytes + kStreamChunkFragments * ENET_PROTOCOL_MAXIMUM_MTU;
}

unsigned Peer::SendStreamed(size_t length, StreamSource source, const SystemAddress& target)
{
    const int index = mHost != nullptr ? FindLink(target, false) : -1;
    if (index < 0 || length == 0 || length > mHost->maximumPacketSize)
        return 0;
    ENetPeer* enetPeer = EnetPeerAt(static_cast<size_t>(index));
    HandOverKeptSends(&target);
    auto send = std::make_shared<StreamedSend>();
    send->length = length;
    send->source = std::move(source);
    const size_t fragment = FragmentBytes(enetPeer);
    send->first.resize(std::min(length, fragment * kStreamChunkFragments));
    send->source(send->first.data(), send->first.size());
    if (!PeerIsProgramPacket(send->first.data(), send->first.size()))
        return 0;
    if (length <= fragment) {
        // One datagram: ENet sends it whole, as any other message.
        const unsigned sent = SendToLinks(
            send->first.data(), length, [&](const SystemAddress& address) { return address == target; }, true, "snd",
            target);
        return sent;
    }
    if ((length + fragment - 1) / fragment > ENET_PROTOCOL_MAXIMUM_FRAGMENT_COUNT)
        return 0;
    Link& link = mLinks[static_cast<size_t>(index)];
    link.waiting.push_back({send, {}});
    mSendsWaiting = true;
    OpenSendWindow(enetPeer);
    mBytesSent += length;
    if (mLog != nullptr)
        mLog->LogPacket("snd", send->first.data(), length, target);
    if (link.waiting.size() == 1 && PumpLink(static_cast<size_t>(index)) && mSendHolds == 0)
        enet_host_flush(mHost);
    return 1;
}

void Peer::PumpStreams()
{
    // Most services find nothing waiting: a lobby's crowd is then not walked at every wake.
    if (!mSendsWaiting)
        return;
    bool moved = false;
    mSendsWaiting = false;
    for (size_t i = 0; i < mLinks.size(); ++i) {
        if (!mLinks[i].waiting.empty())
            moved = PumpLink(i) || moved;
        mSendsWaiting = mSendsWaiting || !mLinks[i].waiting.empty();
    }
    if (moved && mSendHolds == 0)
        enet_host_flush(mHost);
}

bool Peer::PumpLink(size_t index)
{
    Link& link = mLinks[index];
    ENetPeer* enetPeer = EnetPeerAt(index);
    bool moved = false;
    while (!link.waiting.empty()) {
        if (enetPeer->state != ENET_PEER_STATE_CONNECTED) {
            link.waiting.clear();
            break;
        }
        WaitingSend& front = link.waiting.front();
        if (front.stream == nullptr) {
            ENetPacket* packet = enet_packet_create(front.bytes.data(), front.bytes.size(), ENET_PACKET_FLAG_RELIABLE);
            if (packet != nullptr && enet_peer_send(enetPeer, 0, packet) != 0)
                enet_packet_destroy(packet);
            link.waiting.pop_front();
            moved = true;
            continue;
        }
        StreamedSend& send = *front.stream;
        OpenSendWindow(enetPeer);
        while (send.queued < send.length && *send.held < kSendWindowBytes) {
            QueueStreamChunk(enetPeer, send);
            moved = true;
            link.streamedAt = NetGetTime();
            // Each chunk leaves as soon as it is read: the other side takes the first while the
            // rest of the window is read.
            if (mSendHolds == 0)
                enet_host_flush(mHost);
        }
        if (send.queued < send.length)
            break;
        link.unacknowledged = send.held;
        link.waiting.pop_front();
    }
    return moved;
}

// The fragments are those enet_peer_send makes of the whole message, numbered and placed in it
// alike, so the other side cannot tell the two apart; each chunk is one packet of ours that its
// fragments point into.
void Peer::QueueStreamChunk(ENetPeer* enetPeer, StreamedSend& send)
{
    const size_t fragment = FragmentBytes(enetPeer);
    const size_t bytes = std::min(fragment * kStreamChunkFragments, send.length - send.queued);
    ENetPacket* chunk = enet_packet_create(nullptr, bytes, ENET_PACKET_FLAG_RELIABLE);
    if (send.queued == 0) {
        std::memcpy(chunk->data, send.first.data(), bytes);
        send.first = {};
        send.startSequence = static_cast<uint16_t>(enetPeer->channels[0].outgoingReliableSequenceNumber + 1);
    } else {
        send.source(chunk->data, bytes);
    }
    chunk->userData = new std::shared_ptr<size_t>(send.held);
    chunk->freeCallback = ReleaseStreamChunk;
    *send.held += bytes;
    const uint32_t count = static_cast<uint32_t>((send.length + fragment - 1) / fragment);
    for (size_t offset = 0; offset < bytes; offset += fragment) {
        auto* command = static_cast<ENetOutgoingCommand*>(enet_malloc(sizeof(ENetOutgoingCommand)));
        const size_t length = std::min(fragment, bytes - offset);
        command->fragmentOffset = static_cast<enet_uint32>(offset);
        command->fragmentLength = static_cast<enet_uint16>(length);
        command->packet = chunk;
        command->command.header.command =
            static_cast<enet_uint8>(ENET_PROTOCOL_COMMAND_SEND_FRAGMENT) | ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE;
        command->command.header.channelID = 0;
        command->command.sendFragment.startSequenceNumber = ENET_HOST_TO_NET_16(send.startSequence);
        command->command.sendFragment.dataLength = ENET_HOST_TO_NET_16(static_cast<enet_uint16>(length));
        command->command.sendFragment.fragmentCount = ENET_HOST_TO_NET_32(count);
        command->command.sendFragment.fragmentNumber = ENET_HOST_TO_NET_32(send.fragments);
        command->command.sendFragment.totalLength = ENET_HOST_TO_NET_32(static_cast<enet_uint32>(send.length));
        command->command.sendFragment.fragmentOffset =
            ENET_HOST_TO_NET_32(static_cast<enet_uint32>(send.queued + offset));
        ++chunk->referenceCount;
        ++send.fragments;
        enet_peer_setup_outgoing_command(enetPeer, command);
    }
    send.queued += bytes;
}

void Peer::Report(unsigned char id, const Link& link)
{
    auto packet = std::make_unique<Packet>();
    packet->systemAddress = link.address;
    packet->guid = link.guid;
    packet->data.push_back(id);
    mReceived.push_back(std::move(packet));
}

bool Peer::WaitForTraffic(const std::vector<Peer*>& peers, unsigned waitMs)
{
    return Wait(peers, waitMs, false) != Arrival::kNoActivePeer;
}

Peer::Arrival Peer::WaitForArrival(const std::vector<Peer*>& peers, unsigned waitMs)
{
    return Wait(peers, waitMs, true);
}

Peer::Arrival Peer::Wait(const std::vector<Peer*>& peers, unsigned waitMs, bool untilArrival)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(waitMs);
    // Until when each peer's socket is left out of the wait after a service that brought only the
    // connections' own traffic.
    std::vector<Clock::time_point> quietUntil(peers.size());
    Arrival result = Arrival::kNoActivePeer;
    for (Clock::time_point now = Clock::now();; now = Clock::now()) {
        fd_set readable;
        FD_ZERO(&readable);
        int highest = -1;
        bool active = false;
        Clock::time_point wake = end;
        for (size_t i = 0; i < peers.size(); ++i) {
            const Peer* peer = peers[i];
            if (peer == nullptr || peer->mHost == nullptr)
                continue;
            active = true;
            if (quietUntil[i] > now) {
                wake = std::min(wake, quietUntil[i]);
                continue;
            }
            FD_SET(peer->mHost->socket, &readable);
            highest = std::max(highest, static_cast<int>(peer->mHost->socket));
        }
        if (!active)
            return result;
        if (now >= end) {
            // Every active peer serviced once more, readable or not: a resend or ping that fell due
            // while its socket was quiet goes out now rather than at the next pass.
            bool arrived = false;
            for (Peer* peer : peers) {
                if (peer != nullptr && peer->mHost != nullptr)
                    arrived = peer->ServiceBringsArrival() || arrived;
            }
            return untilArrival && arrived ? Arrival::kArrived : result;
        }
        result = Arrival::kTimeUp;
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(wake - now).count();
        timeval timeout{static_cast<time_t>(micros / 1000000), static_cast<suseconds_t>(micros % 1000000)};
        const int ready = select(highest + 1, &readable, nullptr, nullptr, &timeout);
        if (ready < 0)
            return result;
        bool arrived = false;
        for (size_t i = 0; i < peers.size(); ++i) {
            Peer* peer = peers[i];
            if (ready == 0 || peer == nullptr || peer->mHost == nullptr || !FD_ISSET(peer->mHost->socket, &readable))
                continue;
            if (peer->ServiceBringsArrival())
                arrived = true;
            else
                quietUntil[i] = Clock::now() + peer->QuietGap();
        }
        if (untilArrival && arrived)
            return Arrival::kArrived;
    }
}

// Keeps moving data until every goodbye and refusal has been taken or waitMs have passed.
void Peer::WaitForClosings(unsigned waitMs)
{
    const uint64_t end = NetGetTime() + waitMs;
    auto anyClosing = [this] {
        return std::any_of(mLinks.begin(), mLinks.end(),
                           [](const Link& link) { return link.state == LinkState::kClosing && link.notifying; });
    };
    const ServicingPeer servicing(this);
    while (anyClosing() && NetGetTime() < end) {
        ENetEvent event;
        const int result = enet_host_service(mHost, &event, 1);
        if (result < 0)
            break;
        if (result > 0)
            HandleEvent(event);
        PumpStreams();
    }
}

std::chrono::microseconds Peer::QuietGap() const
{
    return kQuietGapPerConnection * static_cast<long>(mOpenCount);
}

int Peer::FindLink(const SystemAddress& address, bool includeHandshakes) const
{
    for (size_t i = 0; i < mLinks.size(); ++i) {
        const Link& link = mLinks[i];
        const bool handshake = link.state == LinkState::kConnecting || link.state == LinkState::kChallenged;
        if (link.address == address && (link.state == LinkState::kOpen || (includeHandshakes && handshake)))
            return static_cast<int>(i);
    }
    return -1;
}

size_t Peer::CountOpen(bool incomingOnly) const
{
    return static_cast<size_t>(std::count_if(mLinks.begin(), mLinks.end(), [incomingOnly](const Link& link) {
        return link.state == LinkState::kOpen && !(incomingOnly && link.outgoing);
    }));
}

void Peer::ApplyTimeout(ENetPeer* enetPeer, unsigned timeMs)
{
    enet_peer_timeout(enetPeer, ENET_PEER_TIMEOUT_LIMIT, timeMs, timeMs);
}

ENetPeer* Peer::EnetPeerAt(size_t index) const
{
    return &mHost->peers[index];
}
