// The peer layer's own packets (handshake and goodbye) and the check of packets meant for the program.
#pragma once

#include "net/PeerAddress.h"
#include "net/PeerDigest.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Identifiers of the layer's own packets; all lie below the program's first identifier, and none of
// these packets ever reaches the program.
enum PeerInternalId : unsigned char {
    kPeerChallengeId = 100,  // host to client, at once on connection: a fresh nonce
    kPeerHelloId = 101,      // client to host: its GUID, the host's address as it sees it, the proof
    kPeerAcceptId = 102,     // host to client: the host's GUID and the client's address as it sees it
    kPeerGoodbyeId = 103,    // either way: the sender closes; it follows every earlier packet in order
    kPeerSpooledId = 104,    // never sent: what ENet assembles of a spooled message, a byte per fragment
    kPeerBundleId = 105,     // host to client: program packets kept for a crowd, in the order sent
};

// The 32 bits of connect data that mark a connection attempt as one of ours.
inline constexpr uint32_t kPeerConnectMagic = 0x54564B01;

struct PeerChallenge
{
    uint64_t nonce = 0;
};

struct PeerHello
{
    NetGuid guid;               // the client's GUID
    SystemAddress hostAddress;  // the address the client connected to
    PeerDigest proof{};         // PeerMakeProof of the challenge's nonce and the client's password
};

struct PeerAccept
{
    NetGuid guid;               // the host's GUID
    SystemAddress seenAddress;  // the client's address as the host sees it
};

// SHA-256 of the nonce (8 bytes, most significant first) followed by the password's bytes.
PeerDigest PeerMakeProof(uint64_t nonce, std::string_view password);

// The bytes of each packet, identifier first.
std::vector<unsigned char> PeerWriteChallenge(const PeerChallenge& challenge);
std::vector<unsigned char> PeerWriteHello(const PeerHello& hello);
std::vector<unsigned char> PeerWriteAccept(const PeerAccept& accept);
std::vector<unsigned char> PeerWriteGoodbye();

// Read one packet of length bytes at data into out. Each returns false, leaving out unchanged,
// unless the bytes are exactly such a packet: its identifier, its full length and nothing more,
// and a GUID that is assigned.
bool PeerReadChallenge(const unsigned char* data, size_t length, PeerChallenge* out);
bool PeerReadHello(const unsigned char* data, size_t length, PeerHello* out);
bool PeerReadAccept(const unsigned char* data, size_t length, PeerAccept* out);
bool PeerIsGoodbye(const unsigned char* data, size_t length);

// A bundle holds program packets, each as two bytes of length (most significant first) and its
// bytes; each packet of it is at most kPeerBundlePartMax bytes, and it holds at most
// kPeerBundleMaxParts of them. Only a host or a lobby server sends bundles, to its clients.
inline constexpr size_t kPeerBundlePartMax = 0xFFFF;
inline constexpr size_t kPeerBundleMaxParts = 64;
// Adds a packet of length bytes at data to bundle, starting the bundle when it is empty.
void PeerAppendToBundle(std::vector<unsigned char>& bundle, const unsigned char* data, size_t length);
// Where one packet lies in a bundle.
struct PeerBundlePart
{
    size_t offset = 0;
    size_t length = 0;
};
// What a bundle's check found.
enum class PeerBundleCheck {
    kWhole,         // taken: its parts fill it exactly and each is a program packet
    kMalformed,     // a part runs past the end, is empty or is not a program packet (PeerIsProgramPacket)
    kTooManyParts,  // more than kPeerBundleMaxParts parts
};
// Checks a bundle of length bytes at data without taking it apart: a bundle is taken whole or not
// at all. It reads no further than the part past the limit, whatever the bundle's length.
PeerBundleCheck PeerCheckBundle(const unsigned char* data, size_t length);
// The part of a bundle that passed PeerCheckBundle whose two length bytes are at *at (1 for the
// first part); *at moves to the next part's, which is the bundle's length after the last.
PeerBundlePart PeerNextBundlePart(const unsigned char* data, size_t* at);

// True when a packet from an open connection may go to the program: it starts with a program
// identifier, or with the time-stamp marker followed by 8 time bytes and a program identifier.
// Anything else would let the other side forge the layer's own reports (connection lost and the like).
bool PeerIsProgramPacket(const unsigned char* data, size_t length);
