// The network test's own messages over the peer layer, between its peer, the traversal server and
// the peers the server offers: the introductions of punch-through, Router2 and the UDP proxy.
#pragma once

#include "net/PeerAddress.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The traversal server's port; the port of its second STUN address is the next one.
inline constexpr unsigned short kNatServerPort = 60481;
// The first byte of every one of them, above the program's own identifiers.
inline constexpr unsigned char kNatMessageId = 0xF0;
// Longest message read: every kind is shorter.
inline constexpr size_t kNatMessageMaxBytes = 64;

// The second byte. "The test" is the network test's peer; "a peer" is one the server offers.
enum class NatKind : unsigned char {
    kHello = 1,      // a peer to the server: it offers itself (value: a NatRole)
    kPunchRequest,   // the test to the server: a peer to connect to directly (nonce)
    kPunchAnswer,    // the server to the test: nonce, for, the peer's guid and its public address
    kPunchOpen,      // the server to the peer: the test's guid and its public address, to send to
    kRouteRequest,   // the test to the server: a peer to reach through a router (nonce)
    kRouteAnswer,    // the server to the test: nonce, for, the router's guid and address, the peer (target)
    kRoutedMessage,  // the test to the router: nonce, the peer's guid; the router to the peer: nonce, the test's
    kRoutedReply,    // the peer to the router: nonce, the test's guid; the router to the test: nonce, the peer's
    kProxyRequest,   // the test to the server: a peer to reach through a relay (nonce)
    kProxyAnswer,    // the server to the test: nonce, for, the peer's guid and the relay's address
    kProxyOpen,      // the server to the peer: the relay's address, to send to
    kRefused,        // the server to the test: nonce, for, the request's kind (value) it cannot serve
    kJoinRouter,     // the server to a peer: the router's address, to connect to
    kRouterLink,     // the router to the server: the guid of a peer that connected to it
};

// What a peer offers itself as (kHello's value).
enum NatRole : unsigned char { kNatRolePeer = 1, kNatRoleRouter = 2 };

// One message; each kind carries the fields its comment names, the others stay as constructed.
struct NatMessage
{
    NatKind kind = NatKind::kHello;
    uint64_t nonce = 0;       // the request's, chosen by the test, echoed in its answers
    NetGuid forGuid;          // the peer an answer is for
    NetGuid guid;             // the peer or router it names
    SystemAddress address;    // where to send or connect
    NetGuid target;           // the peer a route leads to
    unsigned char value = 0;  // a role, or the kind of a refused request
};

std::vector<unsigned char> WriteNatMessage(const NatMessage& message);

enum class NatRead {
    kMessage,    // read into the message
    kNotNat,     // not one of these messages (another first byte)
    kTooLong,    // longer than kNatMessageMaxBytes
    kMalformed,  // an unknown kind, a length not its kind's, an unassigned guid or address, a bad value
};
NatRead ReadNatMessage(const unsigned char* data, size_t length, NatMessage* out);

// A fresh random 64-bit value, for nonces and transaction ids.
uint64_t MakeNatNonce();

// The name of the message's kind ("NAT_PUNCH_ANSWER"); null when the bytes are no such message.
const char* GetNatMessageName(const unsigned char* data, size_t length);
