// STUN Binding messages (RFC 5389's layout) with the attributes of NAT behaviour discovery (RFC
// 5780): what the network test's NAT type detection sends and the traversal server answers.
#pragma once

#include "net/PeerAddress.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr uint16_t kStunBindingRequest = 0x0001;
inline constexpr uint16_t kStunBindingSuccess = 0x0101;
inline constexpr uint16_t kStunBindingError = 0x0111;
// Longest message either side reads: a Binding answer takes well under a hundred bytes.
inline constexpr size_t kStunMaxBytes = 548;

using StunTransactionId = std::array<unsigned char, 12>;

// One Binding message. Absent address attributes are unassigned.
struct StunMessage
{
    uint16_t type = kStunBindingRequest;
    StunTransactionId transaction{};
    // CHANGE-REQUEST, in a request: answer from the server's other address and/or other port.
    bool changeIp = false;
    bool changePort = false;
    // In an answer: XOR-MAPPED-ADDRESS (the request's sender as the server saw it), OTHER-ADDRESS
    // (the server's second address and port) and RESPONSE-ORIGIN (where the answer left from).
    SystemAddress mapped;
    SystemAddress other;
    SystemAddress origin;
};

// True when length bytes at data are framed as a STUN message: the two top bits clear, the magic
// cookie, and a length field that accounts for every byte after the header.
bool IsStunFrame(const unsigned char* data, size_t length);

// The message's bytes: a CHANGE-REQUEST when either change is asked for, and each address that is
// assigned.
std::vector<unsigned char> WriteStunMessage(const StunMessage& message);

// Reads a Binding request, success answer or error answer, skipping attributes it does not know.
// False when the bytes are not one (no frame, another method, more than kStunMaxBytes) or a known
// attribute is malformed (its length, an address family other than IPv4).
bool ReadStunMessage(const unsigned char* data, size_t length, StunMessage* out);
