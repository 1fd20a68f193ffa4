// The listening side of a connection: a peer on a port with a connection limit and a password,
// one receive loop for all connected systems, and hooks for their arrivals and departures.
#pragma once

#include "net/ConnectionBase.h"

#include <cstdint>
#include <vector>

class NetHostClass;

// Closes the connections a host keeps no client record for; the legacy program installs it
// (legacy/), and the hosts run it after the events that can leave such connections.
using UnknownConnectionSweep = void (*)(NetHostClass& host);
extern UnknownConnectionSweep gUnknownConnectionSweep;

// Base of the game host and the lobby listener, which replace the hooks and shut the peer down in
// their Disconnect.
class NetHostClass : public NetClass
{
public:
    // Silence after which a connected system is reported lost.
    static constexpr unsigned kLostConnectionMs = 50000;
    // Most connected systems PrintConnections lists.
    static constexpr unsigned kMaxListedConnections = 500;

    // A host with 500 connections on the default game port.
    NetHostClass();

    // Replaces any old peer by a new one listening on the port for up to the max-connections
    // field of systems that bring the password. Returns 0 when hosting started, -1 otherwise.
    int Start() override;
    // Only prints its name; the derived hosts shut the peer down.
    void Disconnect() override;
    // Takes every waiting packet: arrivals, departures and losses go to the hooks, program
    // messages to DispatchMessage; what the handlers send is flushed once, after the last. Ends
    // hosting afterwards when a handler asked for it. Returns 0.
    int CheckForMessages() override;
    // Prints its name; while not connected, also logs that the server is not online.
    void SendMessage(const char* text) override;
    // Prints a marker line, then writes the text to the server log.
    void Log(const char* text) override;

    // A client announced its disconnection (21); nothing in the base.
    virtual void DisconnectNotice(const Packet* packet);
    // A client's connection was lost (22); nothing in the base.
    virtual void ConnectionLostNotice(const Packet* packet);
    // A client connected (19); nothing in the base.
    virtual void NewIncomingConnection(const Packet* packet);
    // Sends a generic message to the clients; the base only prints its name and returns 0.
    virtual int ServerToClientsSendGeneric(const char* text, uint32_t length, unsigned char subType, int sender,
                                           int addressee, bool broadcast);

    // When the host last sent its pulse; -1 none.
    int64_t GetLastPulseTime() const { return mLastPulseTime; }
    void SetLastPulseTime(int64_t time) { mLastPulseTime = time; }
    // This host's GUID, taken when hosting starts.
    NetGuid GetOwnGuid() const { return mOwnGuid; }
    // Prints the local addresses and the connected systems to standard output.
    void PrintConnections();
    // The addresses of the open connections, the first kMaxListedConnections of them; none while
    // not connected.
    std::vector<SystemAddress> GetConnectedAddresses() const;
    // Closes the connection at address, with the disconnection notice.
    void CloseConnectionWithNotice(const SystemAddress& address);
    // Runs the installed sweep (gUnknownConnectionSweep); nothing without one.
    void SweepUnknownConnections();

protected:
    NetGuid mOwnGuid;
    int64_t mLastPulseTime = -1;
};
