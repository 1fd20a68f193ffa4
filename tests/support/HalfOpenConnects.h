// ENet connections that open but never answer the peer layer's challenge, as a flood from one
// address leaves them on a listener.
#pragma once

#include "net/Peer.h"
#include "net/PeerHandshake.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstddef>
#include <vector>

class HalfOpenConnects
{
public:
    // Begins count attempts from a socket on the local address bindIp (such as "127.0.0.2") to
    // 127.0.0.1:port.
    HalfOpenConnects(const char* bindIp, unsigned short port, size_t count)
    {
        ENetAddress local{};
        enet_address_set_host_ip(&local, bindIp);
        mHost = enet_host_create(&local, count, 1, 0, 0);
        if (mHost == nullptr)
            return;
        Peer::UseDatagramSums(mHost);
        ENetAddress target{};
        enet_address_set_host_ip(&target, "127.0.0.1");
        target.port = port;
        for (size_t i = 0; i < count; ++i)
            enet_host_connect(mHost, &target, 1, kPeerConnectMagic);
        enet_host_flush(mHost);
        mStates.assign(count, State::kWaiting);
    }
    // Drops the connections without a word, as a crash would.
    ~HalfOpenConnects()
    {
        if (mHost != nullptr)
            enet_host_destroy(mHost);
    }
    HalfOpenConnects(const HalfOpenConnects&) = delete;
    HalfOpenConnects& operator=(const HalfOpenConnects&) = delete;

    bool Started() const { return mHost != nullptr; }

    // Takes what has arrived; challenges stay unanswered while ENet keeps acknowledging.
    void Service()
    {
        ENetEvent event;
        while (mHost != nullptr && enet_host_service(mHost, &event, 0) > 0) {
            State& state = mStates[static_cast<size_t>(event.peer - mHost->peers)];
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                ++mConnected;
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                PeerChallenge challenge;
                if (PeerReadChallenge(event.packet->data, event.packet->dataLength, &challenge))
                    state = State::kChallenged;
                enet_packet_destroy(event.packet);
            } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                state = State::kClosed;
            }
        }
    }

    // Connections that ENet opened, those closed since included.
    size_t Connected() const { return mConnected; }
    // Connections the listener has challenged and still holds.
    size_t Challenged() const { return Count(State::kChallenged); }
    // Connections the listener has closed, or that gave up for want of an answer.
    size_t Closed() const { return Count(State::kClosed); }
    // True once the listener has dealt with every attempt: each is challenged or closed.
    bool Settled() const { return Count(State::kWaiting) == 0; }

private:
    enum class State { kWaiting, kChallenged, kClosed };

    size_t Count(State wanted) const { return static_cast<size_t>(std::count(mStates.begin(), mStates.end(), wanted)); }

    ENetHost* mHost = nullptr;
    std::vector<State> mStates;
    size_t mConnected = 0;
};
