// Received packets and the identifiers that start them.
#pragma once

#include "net/PeerAddress.h"

#include <cstddef>
#include <memory>
#include <vector>

// First byte of a packet that the peer hands to the program. 16 to 24 are the peer's own reports
// about connections; 27 starts every program message (a 64-bit time and the program's identifier
// follow it); the program's identifiers start at FirstProgramMessageId() (core/Edition.h).
enum PeerMessageId : unsigned char {
    ID_CONNECTION_REQUEST_ACCEPTED = 16,   // our attempt succeeded; the sender is the host
    ID_CONNECTION_ATTEMPT_FAILED = 17,     // no answer, a broken handshake, or the attempt timed out
    ID_ALREADY_CONNECTED = 18,             // the host already has a connection from this address or GUID
    ID_NEW_INCOMING_CONNECTION = 19,       // a client was admitted
    ID_NO_FREE_INCOMING_CONNECTIONS = 20,  // the host is full
    ID_DISCONNECTION_NOTIFICATION = 21,    // the other side closed the connection with a notice
    ID_CONNECTION_LOST = 22,               // the other side went silent for the time-out
    ID_CONNECTION_BANNED = 23,             // our address is on the host's ban list
    ID_INVALID_PASSWORD = 24,              // the host's incoming password differs
    ID_TIMESTAMP = 27,                     // marker that starts every program message
    // Named for the program's receive loops; this peer never produces them.
    ID_DOWNLOAD_PROGRESS = 30,
    ID_REMOTE_DISCONNECTION_NOTIFICATION = 31,
    ID_REMOTE_CONNECTION_LOST = 32,
    ID_REMOTE_NEW_INCOMING_CONNECTION = 33,
};

// Where a large incoming message goes as it arrives, in place of memory (Peer::SetSpoolOpener).
class PacketSpool
{
public:
    virtual ~PacketSpool() = default;
    // Takes the message's next n bytes, in order from its first; false when it takes no more, and
    // then gets none.
    virtual bool Take(const unsigned char* bytes, size_t n) = 0;
};

// One received packet. It owns its bytes and stays valid after its peer is gone.
struct Packet
{
    SystemAddress systemAddress;      // the connection it came from
    NetGuid guid;                     // that connection's GUID (unassigned for a failed attempt)
    std::vector<unsigned char> data;  // at least one byte; data[0] is the identifier
    // A spooled message: data holds only its first bytes, those its spool's opener saw; the spool
    // took the message's bytes in order from the first, as many as it would.
    std::shared_ptr<PacketSpool> spool;
};
