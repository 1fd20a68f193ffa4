// Two raw ENet hosts joined over loopback, the floor of the network benchmarks: a listening host
// and a client host with a peer each way.
#pragma once

#include <enet/enet.h>

#include <chrono>

struct RawEnetPair
{
    ENetHost* listener = nullptr;
    ENetHost* client = nullptr;
    ENetPeer* toListener = nullptr;
    ENetPeer* toClient = nullptr;

    RawEnetPair() = default;
    RawEnetPair(const RawEnetPair&) = delete;
    RawEnetPair& operator=(const RawEnetPair&) = delete;
    ~RawEnetPair()
    {
        if (client != nullptr)
            enet_host_destroy(client);
        if (listener != nullptr)
            enet_host_destroy(listener);
    }

    // Makes both hosts (peers each) and services both until each has seen the other connect: each
    // answers the other's handshake. False when they are not connected within five seconds.
    bool Connect(size_t peers)
    {
        if (enet_initialize() != 0)
            return false;
        ENetAddress any{ENET_HOST_ANY, 0};
        listener = enet_host_create(&any, peers, 1, 0, 0);
        client = enet_host_create(nullptr, peers, 1, 0, 0);
        if (listener == nullptr || client == nullptr)
            return false;
        ENetAddress bound{};
        enet_socket_get_address(listener->socket, &bound);
        ENetAddress target{};
        enet_address_set_host_ip(&target, "127.0.0.1");
        target.port = bound.port;
        toListener = enet_host_connect(client, &target, 1, 0);
        bool clientUp = false;
        ENetEvent event;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((!clientUp || toClient == nullptr) && std::chrono::steady_clock::now() < giveUp) {
            if (enet_host_service(client, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
                clientUp = true;
            if (enet_host_service(listener, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
                toClient = event.peer;
        }
        return clientUp && toClient != nullptr;
    }
};
