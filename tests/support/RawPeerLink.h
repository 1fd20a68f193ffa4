// An ENet connection made by hand that speaks the peer layer's handshake itself, so that a test can
// send what the program's own peer never sends (the layer's bundles from a client, forged reports,
// packets of any size) to a peer in this process or to a real program on 127.0.0.1.
#pragma once

#include "net/Peer.h"
#include "net/PeerHandshake.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A bundle of n program packets of one byte each (the identifier 200): the most parts a bundle of
// its length can hold.
inline std::vector<unsigned char> OneByteBundle(size_t n)
{
    std::vector<unsigned char> bundle;
    bundle.reserve(1 + 3 * n);
    const unsigned char part = 200;
    for (size_t i = 0; i < n; ++i)
        PeerAppendToBundle(bundle, &part, 1);
    return bundle;
}

class RawPeerLink
{
public:
    // A client on the local address bindIp, or on any when null.
    explicit RawPeerLink(const char* bindIp = nullptr)
    {
        ENetAddress local{};
        if (bindIp != nullptr)
            enet_address_set_host_ip(&local, bindIp);
        mHost = enet_host_create(bindIp != nullptr ? &local : nullptr, 1, 1, 0, 0);
        if (mHost != nullptr)
            Peer::UseDatagramSums(mHost);
    }
    // Drops the connection without a word, as a crash would.
    ~RawPeerLink()
    {
        if (mHost != nullptr)
            enet_host_destroy(mHost);
    }
    RawPeerLink(const RawPeerLink&) = delete;
    RawPeerLink& operator=(const RawPeerLink&) = delete;

    // Connects to 127.0.0.1:port and answers the challenge with guid and password, calling
    // meanwhile (when given) between services, for a host in the same process. Returns 0 when
    // accepted, else the disconnect data of the refusal (-1 when nothing came within timeout).
    int Join(unsigned short port, NetGuid guid, const char* password, const std::function<void()>& meanwhile = {},
             std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        if (mHost == nullptr)
            return -1;
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = port;
        SystemAddress hostAddress;
        hostAddress.FromString("127.0.0.1");
        hostAddress.port = port;
        mPeer = enet_host_connect(mHost, &address, 1, kPeerConnectMagic);
        if (mPeer == nullptr)
            return -1;
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (meanwhile)
                meanwhile();
            ENetEvent event;
            while (enet_host_service(mHost, &event, 1) > 0) {
                if (event.type == ENET_EVENT_TYPE_DISCONNECT)
                    return static_cast<int>(event.data);
                if (event.type != ENET_EVENT_TYPE_RECEIVE)
                    continue;
                PeerChallenge challenge;
                const bool accepted = event.packet->data[0] == kPeerAcceptId;
                if (PeerReadChallenge(event.packet->data, event.packet->dataLength, &challenge))
                    Send(PeerWriteHello(PeerHello{guid, hostAddress, PeerMakeProof(challenge.nonce, password)}));
                enet_packet_destroy(event.packet);
                if (accepted)
                    return 0;
            }
        }
        return -1;
    }

    // Queues bytes as one reliable packet of any length and flushes what the window lets go.
    void Send(const std::vector<unsigned char>& bytes)
    {
        enet_peer_send(mPeer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(mHost);
    }

    // Services the connection for up to waitMs: takes and drops whatever arrives, so that ENet
    // keeps acknowledging, and sends what waits. False once the other side closed it.
    bool Drain(unsigned waitMs = 0)
    {
        ENetEvent event;
        while (mHost != nullptr && enet_host_service(mHost, &event, waitMs) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
            if (event.type == ENET_EVENT_TYPE_DISCONNECT)
                mClosed = true;
            waitMs = 0;
        }
        return !mClosed;
    }

    // True once everything sent has been acknowledged by the other side.
    bool AllSent() const
    {
        return mPeer != nullptr && enet_list_empty(&mPeer->outgoingCommands) &&
               enet_list_empty(&mPeer->sentReliableCommands);
    }

    ENetHost* Host() const { return mHost; }
    ENetPeer* Connection() const { return mPeer; }

private:
    ENetHost* mHost = nullptr;
    ENetPeer* mPeer = nullptr;
    bool mClosed = false;
};
