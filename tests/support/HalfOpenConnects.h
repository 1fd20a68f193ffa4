// ENet connections that open but never answer the peer layer's challenge, as a flood from one
// address leaves them on a listener; made again when dropped, they stand as long as a stranger
// keeps them up.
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
        enet_address_set_host_ip(&mTarget, "127.0.0.1");
        mTarget.port = port;
        mStates.assign(count, State::kClosed);
        for (size_t i = 0; i < count; ++i)
            Make();
        enet_host_flush(mHost);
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

    // Has Service make each connection again as soon as it learns that the listener dropped it.
    void RemakeDropped() { mRemake = true; }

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
                if (mRemake)
                    Make();
            }
        }
    }

    // Connections that ENet opened, those closed since included.
    size_t Connected() const { return mConnected; }
    // Connections the listener has challenged and not been seen to close: one it drops without a
    // word counts until ENet here gives up on it.
    size_t Challenged() const { return Count(State::kChallenged); }
    // Connections the listener has closed, or that gave up for want of an answer, and that were not
    // made again.
    size_t Closed() const { return Count(State::kClosed); }
    // True once the listener has dealt with every attempt: each is challenged or closed.
    bool Settled() const { return Count(State::kWaiting) == 0; }

private:
    enum class State { kWaiting, kChallenged, kClosed };

    void Make()
    {
        if (ENetPeer* peer = enet_host_connect(mHost, &mTarget, 1, kPeerConnectMagic))
            mStates[static_cast<size_t>(peer - mHost->peers)] = State::kWaiting;
    }

    size_t Count(State wanted) const { return static_cast<size_t>(std::count(mStates.begin(), mStates.end(), wanted)); }

    ENetHost* mHost = nullptr;
    ENetAddress mTarget{};
    std::vector<State> mStates;
    bool mRemake = false;
    size_t mConnected = 0;
};
