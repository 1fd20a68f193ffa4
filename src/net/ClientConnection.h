// The client side of a connection: its own peer, one server reached by its WAN, LAN or loopback
// address, and the time the server was last heard from.
#pragma once

#include "net/ConnectionBase.h"

#include <cstdint>
#include <string>

// Base of the game client and the lobby client, which supply the receive loop, the join request
// and the reactions; they also choose the next address after a failed attempt.
class NetClientClass : public NetClass
{
public:
    // Not a host, two connections, connect mode 0.
    NetClientClass();

    // Replaces any old peer by a new one and begins the first attempt: to the loopback address
    // when use-loopback is set, else to the WAN address. Returns 0 when the peer started (whether
    // or not the attempt could begin), -1 when it did not.
    int Start() override;
    // Closes the connection to the server with a notice and destroys the peer.
    void Disconnect() override;
    // Only prints its name; the derived clients poll.
    int CheckForMessages() override;
    // Writes nothing.
    void Log(const char* text) override;

    // Hooks of the derived clients; the base does nothing (or prints its name).
    virtual void ReceiveUserEntry(const Packet* packet);
    virtual void SendJoinRequest();
    virtual void OnUserAdded();
    virtual void OnUserRemoved();
    virtual void RemovePlayerByMessage(const Packet* packet);
    virtual void OnDisconnect();
    virtual void DisconnectNotice(const Packet* packet);
    virtual void BannedConnection(const Packet* packet);
    virtual void LogNumber(const char* text, int number);

    // Begin one attempt to the WAN address, the LAN address or "127.0.0.1", at the connection's
    // port with its password; each sets the connect mode (1, 2, 3). True when the attempt began;
    // its end arrives as a packet (16 accepted, or 17, 18, 20, 23, 24).
    bool ConnectWithWANiP();
    bool ConnectWithLANiP();
    bool ConnectWithLoopbackIP();

    // Sends one program message with id and text to the server (sub-type 0, sender, addressee and
    // value -1, not broadcast); nothing while not connected.
    void SendStringMessage(const char* text, unsigned char messageId);
    void SendStringMessageString(const std::string& text, unsigned char messageId);

    // How long each attempt may go unanswered before it fails: the peer's own time
    // (Peer::kConnectAttemptMs) unless a test sets a shorter one.
    unsigned GetConnectAttemptMs() const { return mConnectAttemptMs; }
    void SetConnectAttemptMs(unsigned ms) { mConnectAttemptMs = ms; }

    bool GetUseLoopback() const { return mUseLoopback; }
    void SetUseLoopback(bool useLoopback) { mUseLoopback = useLoopback; }
    // When the server was last heard from; -1 none.
    int64_t GetLastTrafficTime() const { return mLastTrafficTime; }
    void SetLastTrafficTime(int64_t time) { mLastTrafficTime = time; }
    // The server's address, taken from the connection-accepted packet.
    const SystemAddress& GetServerAddress() const { return mServerAddress; }
    // This side's address as the server sees it, taken at the same moment.
    const SystemAddress& GetOwnExternalAddress() const { return mOwnExternalAddress; }

protected:
    // Takes the server's address from a connection-accepted packet and this side's address as
    // the server sees it.
    void TakeServerAddress(const Packet* packet);

    SystemAddress mServerAddress;
    SystemAddress mOwnExternalAddress;
    bool mUseLoopback = false;
    int64_t mLastTrafficTime = -1;

private:
    unsigned mConnectAttemptMs = Peer::kConnectAttemptMs;

    bool ConnectTo(const char* ip, int mode, const char* logName);
};
