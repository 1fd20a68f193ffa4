// A bare UDP socket over the BSD socket calls.
#include "net/UdpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Wraps one non-blocking IPv4 UDP descriptor: Open creates and binds it, and the other methods use
// it until the destructor closes it. Before a successful Open they report failure or the
// unassigned address. Addresses pass through one pair of converters, which copy the ip as it
// stands, in network byte order, and convert only the port. The route lookup at the end works on a
// temporary socket of its own.
sockaddr_in ToSockaddr(const SystemAddress& address)
{
    sockaddr_in out{};
    out.sin_family = AF_INET;
    out.sin_addr.s_addr = address.ip;
    out.sin_port = htons(address.port);
    return out;
}

SystemAddress FromSockaddr(const sockaddr_in& in)
{
    SystemAddress out;
    out.ip = in.sin_addr.s_addr;
    out.port = ntohs(in.sin_port);
    return out;
}

SystemAddress SocketName(int fd)
{
    sockaddr_in bound{};
    socklen_t size = sizeof(bound);
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &size) != 0)
        return kUnassignedSystemAddress;
    return FromSockaddr(bound);
}

}  // namespace

UdpSocket::~UdpSocket()
{
    if (mFd >= 0)
        close(mFd);
}

bool UdpSocket::Open(const char* ip, unsigned short port)
{
    if (mFd >= 0)
        return false;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // A given ip overwrites the INADDR_ANY default; inet_pton resolves no names, so "localhost"
    // fails here.
    if (ip != nullptr && inet_pton(AF_INET, ip, &local.sin_addr) != 1)
        return false;
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0) {
        close(fd);
        return false;
    }
    // Stored only once bind has succeeded, so a failed Open leaves the object closed and can be
    // tried again.
    mFd = fd;
    return true;
}

SystemAddress UdpSocket::GetBoundAddress() const
{
    return mFd >= 0 ? SocketName(mFd) : kUnassignedSystemAddress;
}

bool UdpSocket::SendTo(const SystemAddress& target, const unsigned char* data, size_t length)
{
    if (mFd < 0)
        return false;
    const sockaddr_in to = ToSockaddr(target);
    return sendto(mFd, data, length, 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) ==
           static_cast<ssize_t>(length);
}

bool UdpSocket::Receive(unsigned char* buffer, size_t capacity, size_t* length, SystemAddress* from)
{
    if (mFd < 0)
        return false;
    sockaddr_in sender{};
    socklen_t size = sizeof(sender);
    // MSG_TRUNC: the datagram's whole length, however much of it fits.
    const ssize_t got =
        recvfrom(mFd, buffer, capacity, MSG_TRUNC | MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sender), &size);
    // An empty queue and a real error both end here, with length and from untouched. An empty
    // datagram gives 0 and succeeds; 1500 bytes arriving at a capacity of 512 give 1500.
    if (got < 0)
        return false;
    *length = static_cast<size_t>(got);
    *from = FromSockaddr(sender);
    return true;
}

SystemAddress GetSourceAddressToward(const SystemAddress& target)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return kUnassignedSystemAddress;
    // Connecting a UDP socket sends nothing; it only chooses the route and the source address.
    const sockaddr_in to = ToSockaddr(target);
    SystemAddress source = kUnassignedSystemAddress;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) == 0) {
        source = SocketName(fd);
        // The port the kernel picked for this temporary socket means nothing once it is closed.
        source.port = kUnassignedSystemAddress.port;
    }
    close(fd);
    return source;
}
