// The network peer: one UDP endpoint over ENet that connects, listens, sends and receives packets.
#pragma once

#include "net/BitStream.h"
#include "net/PeerAddress.h"
#include "net/PeerPacket.h"
#include "net/RefusalLog.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

struct _ENetEvent;
struct _ENetHost;
struct _ENetPacket;
struct _ENetPeer;
class NetLog;

// Milliseconds of the layer's clock (never going backwards); the time written into program messages.
uint64_t NetGetTime();

// A peer is one socket that may hold connections both ways. Every connection goes through the
// layer's handshake (ban list, password, free slots, GUID and address exchange) before it is
// reported with ID_CONNECTION_REQUEST_ACCEPTED or ID_NEW_INCOMING_CONNECTION; every end of a
// reported connection is reported too (21 or 22). All data travels reliable and ordered.
// Call a peer from one thread only; it moves data only inside its own calls (each Receive services
// the socket, each Send flushes unless sends are held), so poll Receive once a main-loop pass at
// least.
class Peer
{
public:
    // How long an outgoing attempt may take before it is reported as failed.
    static constexpr unsigned kConnectAttemptMs = 6000;
    // Silence after which a connection is reported lost, unless SetTimeoutTime says otherwise.
    static constexpr unsigned kDefaultTimeoutMs = 50000;
    // Longest ban list.
    static constexpr size_t kMaxBans = 10000;
    // Time a live client needs at most to answer the challenge; a crowd from one address that
    // leaves it unanswered longer loses the handshakes past its share of the slots.
    static constexpr unsigned kAnswerGraceMs = 1000;

    // Has a bare ENet host put on and check on every datagram the sum our peers do, keyed by the
    // connection's random ID, so that it can speak to them (tests and benchmarks make such hosts).
    static void UseDatagramSums(_ENetHost* host);
    // The sum of a datagram's length bytes, with the connection's ID (0 for a request to connect)
    // already in the sum's place after the header: its CRC-32C in network byte order, as it travels.
    static uint32_t DatagramSum(const unsigned char* data, size_t length);

    // A new peer on the heap; free it with DestroyInstance.
    static Peer* GetInstance();
    // Destroys a peer from GetInstance (nothing for null).
    static void DestroyInstance(Peer* peer);

    Peer();
    // Destroying an active peer drops its open connections without a notice, as a crash would (the
    // other sides report them lost after their time-out); connections already closed with a notice
    // are given up to 500 ms to finish.
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Opens the socket on port (0 for any free port) on all local addresses, or only on the dotted
    // IPv4 address bindIp when one is given, for up to maxConnections connections both ways (1 to
    // 4000). Returns false when the port is taken, the address is not this machine's or no address,
    // the limit is out of range or the peer is already active.
    bool Startup(unsigned maxConnections, unsigned short port, const char* bindIp = nullptr);

    // Closes every connection and the socket. With a wait, each open connection gets a notice that
    // follows every packet already sent to it, and the peer keeps moving data for up to waitMs until
    // the other sides have taken them; with 0 the notices leave once, unconfirmed. Packets not yet
    // received are dropped. The peer may be started again.
    void Shutdown(unsigned waitMs);

    // True between Startup and Shutdown.
    bool IsActive() const { return mHost != nullptr; }

    // Begins an attempt to connect to the dotted IPv4 address host at port with password. The result
    // comes as a packet: ID_CONNECTION_REQUEST_ACCEPTED, or one of 17, 18, 20, 23 and 24 (17 when
    // nothing answers within attemptMs). Returns false, reporting nothing, when no attempt begins:
    // not active, a bad address, already connected or connecting there, or no free connection.
    bool Connect(const char* host, unsigned short port, std::string_view password,
                 unsigned attemptMs = kConnectAttemptMs);

    // The password that incoming attempts must bring ("" by default).
    void SetIncomingPassword(std::string_view password);

    // How many incoming connections the peer admits (0 by default: it only connects out).
    void SetMaximumIncomingConnections(unsigned count);

    // Silence after which a connection is reported lost: for the connection to target, or, when
    // target is unassigned, for every connection now and later. Values below 1 ms count as 1 ms.
    void SetTimeoutTime(unsigned timeMs, const SystemAddress& target);

    // Adds an exact dotted IPv4 text to the ban list; connection attempts from it are refused with
    // ID_CONNECTION_BANNED. Returns false for another text or a full list (kMaxBans).
    bool AddToBanList(const char* ip);
    void ClearBanList();
    bool IsBanned(const char* ip) const;

    // The next packet in the order it arrived, or null when none is waiting. When none is waiting
    // it services the socket first, once per receive loop, unless a wait (WaitForTraffic,
    // WaitForArrival) has serviced it since the last loop: after the packets that service brought
    // it returns null once, so a loop until null ends even while packets keep coming. The packet
    // belongs to the caller.
    std::unique_ptr<Packet> Receive();

    // Keeps the active peers among peers moving data for waitMs: sleeps on their sockets and wakes
    // at each arrival to answer it (acknowledgements, the next window of what waits to go out),
    // queuing what came for Receive. A main loop calls it in place of its pause, so that a large
    // transfer does not wait a pass for each window. False, without waiting, when none is active.
    static bool WaitForTraffic(const std::vector<Peer*>& peers, unsigned waitMs);

    // How WaitForArrival ended.
    enum class Arrival { kNoActivePeer, kTimeUp, kArrived };
    // WaitForTraffic that ends early, with kArrived, once the wait has brought something for
    // Receive (a program packet or a connection report) to one of the peers: a main loop handles it
    // at once and waits on for the rest of its pause. kNoActivePeer, without waiting, when none is
    // active.
    static Arrival WaitForArrival(const std::vector<Peer*>& peers, unsigned waitMs);

    // Sends length bytes reliable and ordered to the open connection at target, or, with broadcast,
    // to every open connection except target (to all when target is unassigned), and flushes them at
    // once (while sends are held, at the release). Only program packets go out: a program
    // identifier first, or the time-stamp marker, 8 time bytes and a program identifier. Returns the
    // number of connections the bytes went to.
    unsigned Send(const unsigned char* data, size_t length, const SystemAddress& target, bool broadcast);
    // The same for the bytes of a stream.
    unsigned Send(const BitStream& stream, const SystemAddress& target, bool broadcast);
    // Fills out with the next length bytes of a streamed message; called in order.
    using StreamSource = std::function<void(unsigned char* out, size_t length)>;
    // Sends length bytes reliable and ordered to the open connection at target as one message, as
    // Send does, but asks source for them only as the connection's window drains: a message of
    // any length holds at most StreamAheadBytes at once. The other side receives the very packet
    // that Send would give it, and what is sent to target meanwhile follows it. Returns 1 when it
    // goes, 0 when there is no such connection, its first bytes are no program packet's or it is
    // longer than a packet may be.
    unsigned SendStreamed(size_t length, StreamSource source, const SystemAddress& target);
    // Most bytes of one streamed message held at once: the send window and one chunk of fragments.
    static size_t StreamAheadBytes();

    // Decides, from a large message's first bytes (head, headLength of them; at least one fragment's
    // worth), whether its bytes go to a spool as they arrive rather than into memory: a spool, or
    // null to receive it whole as any other. from is the connection it comes on; totalLength its
    // length.
    using SpoolOpener = std::function<std::shared_ptr<PacketSpool>(const SystemAddress& from, const unsigned char* head,
                                                                   size_t headLength, size_t totalLength)>;
    // Asks opener about every message of at least kSpoolMinBytes that comes on an open connection.
    // A spooled message arrives as a Packet with the spool (PeerPacket.h), in its place among the
    // others; the bytes held for it meanwhile are at most SpoolAheadBytes, whatever its length.
    // An empty opener spools nothing.
    void SetSpoolOpener(SpoolOpener opener) { mSpoolOpener = std::move(opener); }
    static constexpr size_t kSpoolMinBytes = 64 * 1024;
    // Most bytes of one spooled message held at once: those that came ahead of a missing fragment.
    static size_t SpoolAheadBytes();
    // The size asked for the socket's receive and send buffers: a crowd's datagrams of a whole pass.
    static int SocketBufferBytes();
    // True while a streamed message still has bytes to hand to ENet or to see acknowledged, or a
    // spooled one has begun to arrive and is not yet whole, on an open connection whose transfer
    // moved in the last kStreamStallMs: a transfer that servicing moves on. One the other side let
    // stall is not.
    bool IsStreaming() const;
    static constexpr uint64_t kStreamStallMs = 500;

    // Sends the stream's bytes once to each open connection among targets and flushes once: the
    // same as a Send to each, without a flush per connection. Returns the number reached.
    unsigned SendToEach(const BitStream& stream, const std::vector<SystemAddress>& targets);

    // Holds the flush of every Send and SendToEach until the matching ReleaseSends, which flushes
    // what they queued: what a receive loop's handlers send to one connection then leaves in one
    // datagram, not one each. Holds nest; Shutdown ends them. Data still moves whenever the peer
    // is serviced (Receive, the waits).
    void HoldSends() { ++mSendHolds; }
    // Ends one hold; the last flushes. Without a hold it only flushes.
    void ReleaseSends();

    // Keeps every SendToEach back until the matching ReleaseCrowdSends, which hands them over in
    // the order they were sent and flushes: what a crowd says while a main loop pauses leaves
    // together, one datagram per connection, as what it says in one receive loop does. What was
    // kept for a connection goes to it as one packet, which the receiving peer takes apart: the
    // program receives each message on its own, as sent. A Send to
    // one connection (or its goodbye) still leaves at once, after what was kept back for that
    // connection, so every connection gets its messages in the order they were sent. Holds nest;
    // Shutdown hands over what was kept before its goodbyes and ends them.
    void HoldCrowdSends() { ++mCrowdHolds; }
    void ReleaseCrowdSends();

    // Closes the connection at target (open or still in its handshake). With a notice the other side
    // reports ID_DISCONNECTION_NOTIFICATION after every packet sent before; without one it reports
    // ID_CONNECTION_LOST after its time-out. This side reports nothing and drops what still arrives.
    void CloseConnection(const SystemAddress& target, bool sendDisconnectionNotification);

    // Addresses of the open connections.
    std::vector<SystemAddress> GetConnectionList() const;

    // This peer's GUID.
    NetGuid GetMyGUID() const { return mMyGuid; }

    // The GUID of the open connection at address; this peer's own for the unassigned address or
    // for an address at which another side sees this one; else unassigned.
    NetGuid GetGuidFromSystemAddress(const SystemAddress& address) const;

    // The address of the open connection with guid; this peer's bound address for its own GUID;
    // else unassigned.
    SystemAddress GetSystemAddressFromGuid(NetGuid guid) const;

    // This side's address as the other side of the open connection at target sees it (for the
    // unassigned target, as the first open connection sees it); unassigned when there is none.
    SystemAddress GetExternalID(const SystemAddress& target) const;

    // The first local address with the bound port; unassigned while not active.
    SystemAddress GetMyBoundAddress() const;

    // This machine's IPv4 addresses as taken at Startup (non-loopback ones first, "127.0.0.1" when
    // there is no other); GetLocalIP gives "" for an index out of range.
    unsigned GetNumberOfAddresses() const { return static_cast<unsigned>(mLocalAddresses.size()); }
    std::string GetLocalIP(unsigned index) const;

    // Whether a datagram that came to the socket is the program's own rather than the connections':
    // one it takes never reaches them. from is its sender.
    using DatagramTaker = std::function<bool(const SystemAddress& from, const unsigned char* data, size_t length)>;
    // Offers every datagram that comes to the socket to taker before the connections see it (none
    // by default), so that another protocol may share the port.
    void SetDatagramTaker(DatagramTaker taker) { mDatagramTaker = std::move(taker); }
    // Sends length bytes as one datagram from the peer's socket to target, outside every connection
    // (one of a single byte, which ENet drops unread, opens a path through a NAT). False when the
    // peer is not active or the datagram did not leave.
    bool SendDatagram(const SystemAddress& target, const unsigned char* data, size_t length);

    // Program bytes handed to connections by Send since the peer was made, each copy counted.
    uint64_t GetBytesSent() const { return mBytesSent; }

    // Where the peer writes its lines about packets it refused (a bundle from a client, or one past
    // its limits): the net log (kNetLogFileName) of the working folder unless set.
    void SetRefusalLogPath(const std::string& path) { mRefusals.SetPath(path); }

    // Writes a line for every packet sent and handed out into log until detached. The log must
    // outlive its attachment.
    void AttachLogger(NetLog* log) { mLog = log; }
    void DetachLogger() { mLog = nullptr; }

private:
    enum class LinkState { kIdle, kConnecting, kChallenged, kOpen, kClosing };

    // A streamed message on its way: what is handed to ENet, by whole chunks of fragments, as the
    // chunks before it are acknowledged.
    struct StreamedSend
    {
        size_t length = 0;
        StreamSource source;
        std::vector<unsigned char> first;  // the first chunk, taken to check it
        size_t queued = 0;                 // bytes handed to ENet
        uint32_t fragments = 0;            // fragments handed to ENet
        uint16_t startSequence = 0;
        std::shared_ptr<size_t> held = std::make_shared<size_t>(0);  // bytes ENet still holds
    };
    // What waits for a connection behind a streamed message: the stream itself (first, while it
    // is handed over), or the bytes of a later message.
    struct WaitingSend
    {
        std::shared_ptr<StreamedSend> stream;
        std::vector<unsigned char> bytes;
    };

    // A large incoming message whose first fragment has come: its bytes go to the spool in order,
    // those ahead of a missing fragment wait in ahead; ENet assembles only a byte per fragment.
    struct SpooledReceive
    {
        uint16_t startSequence = 0;
        uint32_t fragmentCount = 0;
        uint32_t totalLength = 0;
        std::shared_ptr<PacketSpool> spool;  // null: declined, ENet assembles it whole
        std::vector<unsigned char> head;     // the first fragment's bytes
        size_t next = 0;                     // bytes handed to the spool
        bool refused = false;                // the spool took no more
        std::map<size_t, std::vector<unsigned char>> ahead;
        size_t aheadBytes = 0;
    };

    // What the peer knows of one ENet connection slot.
    struct Link
    {
        LinkState state = LinkState::kIdle;
        bool outgoing = false;
        bool helloSent = false;
        bool notifying = false;           // closing with a goodbye or a refusal the other side must still get
        SystemAddress address;            // the other side
        SystemAddress external;           // this side as the other side sees it
        NetGuid guid;                     // the other side's
        uint64_t nonce = 0;               // the challenge an incoming connection must answer
        std::string password;             // an outgoing attempt's, until it has answered the challenge
        uint64_t deadline = 0;            // end of the handshake
        std::deque<WaitingSend> waiting;  // a streamed message and what follows it
        std::vector<SpooledReceive> spooled;
        // When a streamed chunk last went out or a spooled fragment came.
        uint64_t streamedAt = 0;
        // Bytes ENet still holds of the last streamed message handed over whole: until they are
        // acknowledged its sender keeps servicing, else a frame leaves the acknowledgements waiting
        // and ENet, seeing none in time, sends them all again.
        std::shared_ptr<const size_t> unacknowledged;
    };

    void Service();
    // Service; true when it brought something for Receive.
    bool ServiceBringsArrival();
    static Arrival Wait(const std::vector<Peer*>& peers, unsigned waitMs, bool untilArrival);
    void HandleEvent(const _ENetEvent& event);
    // Queues the bytes on each open connection that chosen accepts (the first only, with onlyOne)
    // and flushes once unless held; the packet log gets one line under logLabel. Returns the number
    // reached.
    unsigned SendToLinks(const unsigned char* data, size_t length,
                         const std::function<bool(const SystemAddress&)>& chosen, bool onlyOne, const char* logLabel,
                         const SystemAddress& logTarget);
    // ENet's look at each datagram before it reads it: an attempt that finds the slots full may
    // take one from an address holding many unanswered (MakeRoomForAttempt), and the fragments of
    // spooled messages go to their spools and are cut down to a byte each (SpoolFragment).
    static int InterceptDatagram(_ENetHost* host, _ENetEvent* event);
    // For a datagram that opens a connection: when ENet has no free slot for it, resets the oldest
    // attempt of the address with the most not heard back from (ENet's answer or the challenge
    // unanswered), if that is more than a few.
    void MakeRoomForAttempt();
    void SpoolDatagram();
    // What becomes of one fragment of a message of at least kSpoolMinBytes: kept as it is, cut to a
    // byte after its bytes went to the spool, or left out (ENet neither takes nor acknowledges it,
    // so the other side sends it again).
    enum class FragmentFate { kKeep, kCut, kLeaveOut };
    FragmentFate SpoolFragment(size_t index, uint16_t startSequence, uint32_t fragmentCount, uint32_t fragmentNumber,
                               uint32_t totalLength, uint32_t offset, const unsigned char* bytes, size_t length);
    // Hands the spool what follows its bytes so far, from ahead too.
    static void FeedSpool(SpooledReceive& receive, size_t offset, const unsigned char* bytes, size_t length);
    // Whether the packet ENet has just delivered on the connection is a spooled message (a byte per
    // fragment); taken gets it off the link. Declined messages ENet has delivered are forgotten.
    bool TakeSpooled(size_t index, const unsigned char* bytes, size_t length, SpooledReceive& taken);
    void HandleIncomingConnect(_ENetPeer* enetPeer, Link& link, uint32_t data);
    void HandlePacket(_ENetPeer* enetPeer, Link& link, const unsigned char* bytes, size_t length);
    // A bundle on the connection in slot index: kept for Receive when it came from the side this
    // one connected to and passes its check, else refused with a line.
    void TakeBundle(size_t index, const unsigned char* bytes, size_t length);
    // Forgets what waits for Receive.
    void DropReceived();
    bool HandleHostReply(_ENetPeer* enetPeer, Link& link, const unsigned char* bytes, size_t length);
    void HandleHello(_ENetPeer* enetPeer, Link& link, const unsigned char* bytes, size_t length);
    void HandleDisconnect(Link& link, uint32_t data);
    void CheckDeadlines();
    void DropCrowdedHandshakes(uint64_t now);
    // Handshakes one address may keep waiting once they have had time to be answered.
    size_t CrowdedHandshakeShare() const;
    void DropHandshake(size_t index);
    void Refuse(_ENetPeer* enetPeer, Link& link, unsigned char reason);
    void SendGoodbye(_ENetPeer* enetPeer, Link& link);
    // Ends the connection whose other side said goodbye.
    void AnswerGoodbye(_ENetPeer* enetPeer, Link& link);
    void SendInternal(_ENetPeer* enetPeer, Link& link, const std::vector<unsigned char>& bytes);
    // Hands ENet one packet for the connection, or keeps its bytes behind a streamed message.
    bool QueueOnLink(size_t index, _ENetPacket* packet);
    // Hands ENet the next chunks of each connection's streamed message while the window allows,
    // then what waits behind it; flushes what went.
    void PumpStreams();
    // The same for one connection; true when anything was handed over.
    bool PumpLink(size_t index);
    void QueueStreamChunk(_ENetPeer* enetPeer, StreamedSend& send);
    // Queues what SendToEach kept back, in order, for the connection at only (for every
    // connection when null) and forgets it; the caller flushes.
    void HandOverKeptSends(const SystemAddress* only);
    // Queues kept messages first to end-1 on every connection they were kept for, in one packet
    // per connection: a bundle of the connection's messages, or the message itself when it has one.
    void HandOverKeptGroup(size_t first, size_t end);
    void Report(unsigned char id, const Link& link);
    void WaitForClosings(unsigned waitMs);
    int FindLink(const SystemAddress& address, bool includeHandshakes) const;
    size_t CountOpen(bool incomingOnly) const;
    // How long Wait leaves the socket out after a service that brought nothing to receive.
    std::chrono::microseconds QuietGap() const;
    void ApplyTimeout(_ENetPeer* enetPeer, unsigned timeMs);
    _ENetPeer* EnetPeerAt(size_t index) const;

    _ENetHost* mHost = nullptr;
    std::vector<Link> mLinks;  // one per ENet peer slot, by index
    // What waits for Receive; a bundle waits whole, and mBundleAt is where the next part of the
    // one in front starts.
    std::deque<std::unique_ptr<Packet>> mReceived;
    size_t mBundleAt = 1;
    NetGuid mMyGuid;
    unsigned short mBoundPort = 0;
    unsigned mMaxConnections = 0;
    unsigned mMaxIncoming = 0;
    unsigned mTimeoutMs = kDefaultTimeoutMs;
    bool mShuttingDown = false;
    bool mServicedForLoop = false;  // serviced since the last receive loop ended (by it or a wait)
    std::string mIncomingPassword;
    std::unordered_set<std::string> mBans;
    std::vector<std::string> mLocalAddresses;
    NetLog* mLog = nullptr;
    SpoolOpener mSpoolOpener;
    DatagramTaker mDatagramTaker;
    uint64_t mBytesSent = 0;
    unsigned mSendHolds = 0;
    bool mSendsWaiting = false;  // some connection may hold sends behind a streamed message
    size_t mOpenCount = 0;       // open connections at the last deadline check

    // A message for many connections kept back while crowd sends are held: its bytes and the
    // connections (address keys, sorted) it has not been handed to yet.
    struct KeptSend
    {
        std::vector<unsigned char> bytes;
        std::vector<uint64_t> targets;
    };
    // The first mKeptCount entries are kept back, in the order sent; those after them are spent,
    // with empty targets, and kept for their room.
    std::vector<KeptSend> mKeptSends;
    size_t mKeptCount = 0;
    // HandOverKeptGroup's packets, one per set of messages, and the bytes of the bundle it builds:
    // kept for their room.
    struct GroupPacket
    {
        uint64_t messages;  // a bit per message of the group
        _ENetPacket* packet;
    };
    std::vector<GroupPacket> mGroupPackets;
    std::vector<unsigned char> mBundle;
    // MakeRoomForAttempt's list of unanswered attempts, kept for its room, and where it last found
    // a free slot.
    struct Unanswered
    {
        uint32_t ip;
        uint32_t ageMs;
        size_t index;
    };
    std::vector<Unanswered> mUnanswered;
    size_t mFreeSlotHint = 0;
    RefusalLogClass mRefusals;
    unsigned mCrowdHolds = 0;
};
