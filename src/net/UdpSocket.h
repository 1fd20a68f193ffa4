// A bare UDP socket beside the peer layer: single datagrams to and from any address, never blocking.
#pragma once

#include "net/PeerAddress.h"

#include <cstddef>

// One IPv4 UDP socket, closed with the object.
class UdpSocket
{
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Binds to the dotted IPv4 address ip (null: every local address) and port (0: any free port).
    // False when the address is no text of one, is not this machine's, or the port is taken.
    bool Open(const char* ip, unsigned short port);
    bool IsOpen() const { return mFd >= 0; }
    // The bound address as getsockname gives it (0.0.0.0 for every address); unassigned when closed.
    SystemAddress GetBoundAddress() const;

    // Sends length bytes as one datagram to target; false when it did not leave.
    bool SendTo(const SystemAddress& target, const unsigned char* data, size_t length);

    // Takes the next datagram waiting, if any: its first bytes (up to capacity) into buffer, its
    // whole length into length (larger than capacity when it was cut short) and its sender into
    // from. False when none waits.
    bool Receive(unsigned char* buffer, size_t capacity, size_t* length, SystemAddress* from);

private:
    int mFd = -1;
};

// The address of this machine that a datagram to target would leave from (the port unassigned);
// unassigned when nothing routes there.
SystemAddress GetSourceAddressToward(const SystemAddress& target);
