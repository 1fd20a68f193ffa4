// Addresses and identities of the peer layer: IPv4 system addresses and 64-bit GUIDs, with their texts.
#pragma once

#include <cstdint>
#include <string>

// One end of a connection: an IPv4 address and a UDP port. Default-constructed it is unassigned.
struct SystemAddress
{
    uint32_t ip = 0xFFFFFFFFu;  // network byte order, as the sockets keep it
    uint16_t port = 0xFFFF;     // host byte order

    // True when this names no system.
    bool IsUnassigned() const;

    // The text "ip|port" (only "ip" when writePort is false), with the given delimiter before the
    // port; "UNASSIGNED_SYSTEM_ADDRESS" for the unassigned address.
    std::string ToString(bool writePort = true, char portDelimiter = '|') const;

    // Reads "ip" (port 0) or "ip|port" with a dotted IPv4 address and a decimal port.
    // Returns false and leaves the address unchanged on any other text or a null pointer.
    bool FromString(const char* text, char portDelimiter = '|');

    bool operator==(const SystemAddress& other) const = default;
};

inline constexpr SystemAddress kUnassignedSystemAddress{};

// The 64-bit identity of a peer, chosen at random when the peer is made. Default-constructed it is
// unassigned.
struct NetGuid
{
    uint64_t g = UINT64_MAX;

    bool IsUnassigned() const { return g == UINT64_MAX; }

    // The identity as decimal text.
    std::string ToString() const;

    // Reads decimal text of a 64-bit value; returns false and leaves the identity unchanged on any
    // other text or a null pointer.
    bool FromString(const char* text);

    bool operator==(const NetGuid& other) const = default;
};

inline constexpr NetGuid kUnassignedGuid{};
