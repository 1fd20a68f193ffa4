// ENet datagrams a stranger makes by hand and sends to peers on 127.0.0.1: connection requests he
// never follows up, from a socket of his own, and disconnects that name another's address and
// port as their source, from a raw socket (which only root may open). Each is made in both of
// ENet's layouts, with the sum field and without it, so that what it does to a peer does not
// hang on which of them the peer reads.
#pragma once

#include "net/Peer.h"
#include "net/PeerHandshake.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/udp.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

// One datagram: the peer field (peer number, session and flags, without a send time), the sum
// field when sumSeed is given (the sum ENet takes with that connection ID in its place), then the
// command's bytes.
inline std::vector<unsigned char> StrangerDatagram(uint16_t peerField, const void* command, size_t length,
                                                   std::optional<uint32_t> sumSeed)
{
    std::vector<unsigned char> bytes = {static_cast<unsigned char>(peerField >> 8),
                                        static_cast<unsigned char>(peerField)};
    const size_t sumAt = bytes.size();
    if (sumSeed) {
        bytes.resize(sumAt + sizeof(uint32_t));
        std::memcpy(bytes.data() + sumAt, &*sumSeed, sizeof(uint32_t));
    }
    const auto* commandBytes = static_cast<const unsigned char*>(command);
    bytes.insert(bytes.end(), commandBytes, commandBytes + length);
    if (sumSeed) {
        const uint32_t sum = Peer::DatagramSum(bytes.data(), bytes.size());
        std::memcpy(bytes.data() + sumAt, &sum, sizeof sum);
    }
    return bytes;
}

// A connection request of the peer layer's kind with connectId, from the stranger's peer number
// ownPeer, in both layouts.
inline std::vector<std::vector<unsigned char>> StrangerConnects(uint32_t connectId, uint16_t ownPeer)
{
    ENetProtocolConnect connect{};
    connect.header.command = static_cast<enet_uint8>(static_cast<unsigned>(ENET_PROTOCOL_COMMAND_CONNECT) |
                                                     static_cast<unsigned>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE));
    connect.header.channelID = 0xFF;
    connect.header.reliableSequenceNumber = htons(1);
    connect.outgoingPeerID = htons(ownPeer);
    connect.incomingSessionID = 0xFF;
    connect.outgoingSessionID = 0xFF;
    connect.mtu = htonl(ENET_HOST_DEFAULT_MTU);
    connect.windowSize = htonl(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE);
    connect.channelCount = htonl(1);
    connect.packetThrottleInterval = htonl(ENET_PEER_PACKET_THROTTLE_INTERVAL);
    connect.packetThrottleAcceleration = htonl(ENET_PEER_PACKET_THROTTLE_ACCELERATION);
    connect.packetThrottleDeceleration = htonl(ENET_PEER_PACKET_THROTTLE_DECELERATION);
    connect.connectID = connectId;
    connect.data = htonl(kPeerConnectMagic);
    const uint16_t field = ENET_PROTOCOL_MAXIMUM_PEER_ID;
    return {StrangerDatagram(field, &connect, sizeof connect, std::nullopt),
            StrangerDatagram(field, &connect, sizeof connect, 0)};
}

// Disconnects to every peer number below peers in every session, each without a sum and with
// the sums of the guesses given for the connection's ID.
inline std::vector<std::vector<unsigned char>> StrangerDisconnects(uint16_t peers, const std::vector<uint32_t>& guesses)
{
    ENetProtocolDisconnect disconnect{};
    disconnect.header.command = ENET_PROTOCOL_COMMAND_DISCONNECT;
    disconnect.header.channelID = 0xFF;
    std::vector<std::vector<unsigned char>> datagrams;
    for (uint16_t peer = 0; peer < peers; ++peer) {
        for (unsigned session = 0; session < 4; ++session) {
            const auto field = static_cast<uint16_t>(peer | (session << ENET_PROTOCOL_HEADER_SESSION_SHIFT));
            datagrams.push_back(StrangerDatagram(field, &disconnect, sizeof disconnect, std::nullopt));
            for (uint32_t guess : guesses)
                datagrams.push_back(StrangerDatagram(field, &disconnect, sizeof disconnect, guess));
        }
    }
    return datagrams;
}

// Guesses at a connection's ID: 0 (a connection not yet answered) and random ones.
inline std::vector<uint32_t> ConnectIdGuesses(size_t randomOnes)
{
    std::random_device device;
    std::vector<uint32_t> guesses = {0};
    for (size_t i = 0; i < randomOnes; ++i)
        guesses.push_back(device());
    return guesses;
}

// A socket of the stranger's, closed with the object.
class StrangerSocketBase
{
public:
    ~StrangerSocketBase()
    {
        if (mFd >= 0)
            close(mFd);
    }
    StrangerSocketBase(const StrangerSocketBase&) = delete;
    StrangerSocketBase& operator=(const StrangerSocketBase&) = delete;

    bool IsOpen() const { return mFd >= 0; }

protected:
    explicit StrangerSocketBase(int fd) : mFd(fd) {}

    // Sends the bytes wrap makes of each datagram to 127.0.0.1 (at port, 0 for a raw socket);
    // returns how many left. A burst pauses now and then, so that a receiver whose socket buffer is
    // the system's default takes it all rather than the kernel dropping the rest.
    template <class Wrap>
    size_t SendEach(unsigned short port, const std::vector<std::vector<unsigned char>>& datagrams, Wrap wrap) const
    {
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        target.sin_port = htons(port);
        size_t sent = 0;
        for (size_t i = 0; i < datagrams.size(); ++i) {
            const std::vector<unsigned char> bytes = wrap(datagrams[i]);
            sent += sendto(mFd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target) ==
                    static_cast<ssize_t>(bytes.size());
            if ((i + 1) % 64 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return sent;
    }

    int mFd = -1;
};

// A UDP socket of the stranger's own on the loopback address ip.
class StrangerSocket : public StrangerSocketBase
{
public:
    explicit StrangerSocket(const char* ip) : StrangerSocketBase(socket(AF_INET, SOCK_DGRAM, 0))
    {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, ip, &local.sin_addr);
        if (mFd >= 0 && bind(mFd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            close(mFd);
            mFd = -1;
        }
    }

    // Sends each datagram to 127.0.0.1:port; returns how many left.
    size_t SendAll(unsigned short port, const std::vector<std::vector<unsigned char>>& datagrams) const
    {
        return SendEach(port, datagrams, [](const std::vector<unsigned char>& datagram) { return datagram; });
    }
};

// A raw socket that sends UDP datagrams on 127.0.0.1 with any source port, as one off the path
// forges them. It opens only for root.
class ForgingSocket : public StrangerSocketBase
{
public:
    ForgingSocket() : StrangerSocketBase(socket(AF_INET, SOCK_RAW, IPPROTO_RAW)) {}

    // Sends each datagram from 127.0.0.1:fromPort to 127.0.0.1:toPort; returns how many left.
    size_t SendAll(unsigned short fromPort, unsigned short toPort,
                   const std::vector<std::vector<unsigned char>>& datagrams) const
    {
        return SendEach(0, datagrams, [&](const std::vector<unsigned char>& payload) {
            std::vector<unsigned char> packet(sizeof(iphdr) + sizeof(udphdr) + payload.size());
            auto* ip = reinterpret_cast<iphdr*>(packet.data());
            ip->version = 4;
            ip->ihl = sizeof(iphdr) / 4;
            ip->ttl = 64;
            ip->protocol = IPPROTO_UDP;
            ip->tot_len = htons(static_cast<uint16_t>(packet.size()));
            ip->saddr = htonl(INADDR_LOOPBACK);
            ip->daddr = htonl(INADDR_LOOPBACK);
            // The kernel fills in the header's sum; a UDP sum of 0 means none.
            auto* udp = reinterpret_cast<udphdr*>(packet.data() + sizeof(iphdr));
            udp->source = htons(fromPort);
            udp->dest = htons(toPort);
            udp->len = htons(static_cast<uint16_t>(sizeof(udphdr) + payload.size()));
            std::memcpy(packet.data() + sizeof(iphdr) + sizeof(udphdr), payload.data(), payload.size());
            return packet;
        });
    }
};

// The UDP ports of the sockets process pid holds, from its descriptors and the kernel's table.
inline std::set<unsigned short> UdpPortsOfProcess(pid_t pid)
{
    std::set<std::string> inodes;
    const std::string fdDir = "/proc/" + std::to_string(pid) + "/fd";
    if (DIR* dir = opendir(fdDir.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            char target[256] = {};
            const std::string path = fdDir + "/" + entry->d_name;
            const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
            const std::string link(target, length > 0 ? static_cast<size_t>(length) : 0);
            if (link.rfind("socket:[", 0) == 0 && link.back() == ']')
                inodes.insert(link.substr(8, link.size() - 9));
        }
        closedir(dir);
    }
    std::set<unsigned short> ports;
    std::ifstream table("/proc/net/udp");
    std::string line;
    std::getline(table, line);  // the column names
    while (std::getline(table, line)) {
        // "  12: 0100007F:1F90 00000000:0000 07 00000000:00000000 00:00000000 00000000  0  0 4242 ..."
        unsigned port = 0;
        char inode[32] = {};
        if (std::sscanf(line.c_str(), " %*d: %*x:%x %*x:%*x %*x %*x:%*x %*x:%*x %*x %*d %*d %31s", &port, inode) == 2 &&
            inodes.count(inode) != 0)
            ports.insert(static_cast<unsigned short>(port));
    }
    return ports;
}
