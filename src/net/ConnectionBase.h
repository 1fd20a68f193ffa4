// The connection base: NetClass owns one peer and gives every connection of the program (game
// host, game client, lobby listener, lobby client) its settings, sending and message dispatch.
#pragma once

#include "net/NetLog.h"
#include "net/Peer.h"
#include "net/Ports.h"
#include "net/ProgramMessage.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// How urgently a message leaves. The peer sends everything at once; the value is kept for the
// callers' intent.
enum PacketPriority { IMMEDIATE_PRIORITY, HIGH_PRIORITY, MEDIUM_PRIORITY, LOW_PRIORITY };

// How a message travels. The peer carries every message reliable and in order on one channel.
enum PacketReliability { UNRELIABLE, UNRELIABLE_SEQUENCED, RELIABLE, RELIABLE_ORDERED, RELIABLE_SEQUENCED };

// A connection. A derived class starts and ends its peer; the main loop polls CheckForMessages
// while IsConnected. Times are milliseconds of PlatformGetMilliseconds.
class NetClass
{
public:
    NetClass();
    // Shuts a remaining peer down (300 ms for the notices) and destroys it.
    virtual ~NetClass();
    NetClass(const NetClass&) = delete;
    NetClass& operator=(const NetClass&) = delete;

    // Timer -1 and the disconnect-pending flag cleared; returns 0.
    virtual int Start();
    // Shuts the peer down (500 ms for the notices) without destroying it.
    virtual void Disconnect();
    // Takes the waiting messages; the base only prints its name and returns 0.
    virtual int CheckForMessages();
    // True when a peer exists and is active.
    virtual bool IsConnected();
    virtual void OnConnectionSuccess();
    virtual void OnConnectionFailure();
    // The base prints the text.
    virtual void SendMessage(const char* text);
    // The handlers of program messages, by side and kind of connection; nothing in the base.
    virtual void DoHostGameHandler(const Packet* packet);
    virtual void DoClientGameHandler(const Packet* packet);
    virtual void DoHostServerHandler(const Packet* packet);
    virtual void DoClientServerHandler(const Packet* packet);
    // Hands a program message to the handler for this connection: host or client, game or lobby.
    virtual void DispatchMessage(const Packet* packet);
    // Where the connection writes its user-visible lines; the base prints them.
    virtual void Log(const char* text);
    // Sends the stream to target (with broadcast, to every connection but target) when connected;
    // returns the number of connections it went to, 0 when not connected.
    virtual unsigned SendBitStream(const BitStream& stream, PacketPriority priority, PacketReliability reliability,
                                   char orderingChannel, const SystemAddress& target, bool broadcast);

    // Sends one message of length bytes to target, taken from source as the connection's window
    // drains (Peer::SendStreamed); 0 when not connected.
    unsigned SendStreamed(size_t length, Peer::StreamSource source, const SystemAddress& target);

    // Sends the stream to each of targets with one flush (see Peer::SendToEach); 0 when not
    // connected.
    unsigned SendBitStreamToEach(const BitStream& stream, const std::vector<SystemAddress>& targets);
    // Keeps the streams sent to each of many targets back until the matching release, which sends
    // them (Peer::HoldCrowdSends); nothing without a peer.
    void HoldCrowdSends();
    void ReleaseCrowdSends();

    // The message id of any received packet: byte 9 of a program message (255 when the message is
    // cut short before it), else byte 0; 255 for no packet. The program's own ids come back as
    // ProgramMessageId names them in either edition.
    static unsigned char GetPacketId(const Packet* packet);
    // The IP text of address (the whole text when it has no port); returns the port, 0 when none.
    static int GetAddressIp(const SystemAddress& address, std::string& ip);
    // GetAddressIp with both outputs; does nothing and returns false when there is no peer.
    bool GetAddressIpAndPort(const SystemAddress& address, std::string& ip, unsigned short& port) const;
    // The GUID of this side's peer; unassigned without a peer.
    NetGuid GetOwnGuid() const { return mPeer != nullptr ? mPeer->GetMyGUID() : kUnassignedGuid; }
    // Program bytes the peer has sent (0 without a peer).
    uint64_t GetBytesSent() const { return mPeer != nullptr ? mPeer->GetBytesSent() : 0; }
    // True while a large message moves in or out on the connection (Peer::IsStreaming).
    bool IsStreaming() const { return mPeer != nullptr && mPeer->IsStreaming(); }
    // Prints the peer's local addresses, or "not connected".
    void PrintLocalIps();
    // Adds an IPv4 text to the peer's ban list, checked when a system connects; false when it was
    // not added or there is no peer.
    bool AddToBanList(const char* ip);
    // Moves the data of the peers that RetirePeer let go and destroys those whose time is up. The
    // main loop calls it once a pass.
    static void ServiceClosingPeers();
    // Spends up to waitMs moving the data of the connections' peers in place of a plain pause, and
    // ends early once something has come for the connections to take (Peer::WaitForArrival).
    static Peer::Arrival WaitForArrival(std::span<NetClass* const> connections, unsigned waitMs);
    // The connection's network log (the packet log that "/netlog" opens).
    NetLog& GetPacketLogger() { return mPacketLogger; }
    // Opens the packet log in the file fileName and attaches it to the peer (on), or detaches and
    // closes it. A peer started later is not attached.
    void SetPacketLogging(bool on, const char* fileName);

    // ---- Settings ----
    const char* GetWanIp() const { return mWanIp.c_str(); }
    void SetWanIp(const char* ip) { mWanIp = ip != nullptr ? ip : ""; }
    const char* GetLanIp() const { return mLanIp.c_str(); }
    void SetLanIp(const char* ip) { mLanIp = ip != nullptr ? ip : ""; }
    // The remote port (client) or the listening port (host).
    unsigned short GetPort() const { return mPort; }
    void SetPort(unsigned short port) { mPort = port; }
    // The client's connection password, or the host's incoming password.
    const char* GetPassword() const { return mPassword.c_str(); }
    void SetPassword(const char* password) { mPassword = password != nullptr ? password : ""; }
    bool IsHost() const { return mIsHost; }
    void SetIsHost(bool isHost) { mIsHost = isHost; }
    bool IsGame() const { return mIsGame; }
    // 0 none, 1 WAN address, 2 LAN address, 3 loopback.
    int GetConnectMode() const { return mConnectMode; }
    void SetConnectMode(int mode) { mConnectMode = mode; }
    int GetMaxConnections() const { return mMaxConnections; }
    void SetMaxConnections(int count) { mMaxConnections = count; }
    // Time of the last connection success or test start; -1 none.
    int64_t GetTimer() const { return mTimer; }
    void SetTimer(int64_t time) { mTimer = time; }
    bool IsDisconnectPending() const { return mDisconnectPending; }
    void SetDisconnectPending(bool pending) { mDisconnectPending = pending; }
    bool IsTestConnection() const { return mIsTestConnection; }
    void SetIsTestConnection(bool test) { mIsTestConnection = test; }
    // The proxy-need-test mark: the same flag under the name the main loop uses.
    bool GetIsProxyTest() const { return mIsTestConnection; }
    void SetIsProxyTest(bool test) { mIsTestConnection = test; }

protected:
    // The next received packet, or null when none is waiting or there is no peer (any more). A
    // receive loop built on it stops by itself when a handler has ended the peer.
    std::unique_ptr<Packet> ReceivePacket();
    // Shuts the peer down with waitMs for the notices, destroys it and forgets it.
    void DestroyPeer(unsigned waitMs);
    // Forgets the peer without waiting: every connection is closed with a notice that follows what
    // was sent before it, and the peer goes on moving data for delayMs (ServiceClosingPeers) before
    // it is destroyed, at the latest when the program ends. It writes no more to the packet log.
    void RetirePeer(unsigned delayMs);

    void SetIsGame(bool isGame) { mIsGame = isGame; }

    Peer* mPeer = nullptr;
    NetLog mPacketLogger;
    std::string mWanIp;
    std::string mLanIp;
    unsigned short mPort = kDefaultLobbyPort;
    std::string mPassword;
    bool mIsHost = false;
    bool mIsGame = false;
    int mConnectMode = 0;
    int mMaxConnections = 1;
    int64_t mTimer = -1;
    bool mDisconnectPending = false;
    bool mIsTestConnection = false;
};
