// The benches' network floor: a bare ENet host on 127.0.0.1 in a thread of its own, serviced at
// the program's main-loop pace, that takes every connection and either drops what it receives or
// relays it to all its clients.
#pragma once

#include <enet/enet.h>

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <thread>

class ThreadedEnetHost
{
public:
    // A host for peers connections, serviced every pace; relay sends each packet on to every client.
    // A timeout above 0 gives each connection that silence before it is dropped, as the program's
    // peer layer does (else ENet's own, which drops a slow client after 5 s). socketBytes above 0
    // sizes the socket's buffers, as the program's peer layer does: with ENet's own, a crowd's
    // datagrams of one pass overflow them and the kernel drops what the floor should have read.
    ThreadedEnetHost(size_t peers, std::chrono::milliseconds pace, bool relay, unsigned timeoutMs = 0,
                     int socketBytes = 0)
        : mPace(pace), mRelay(relay), mTimeoutMs(timeoutMs)
    {
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        mHost = enet_host_create(&address, peers, 1, 0, 0);
        if (mHost != nullptr && socketBytes > 0) {
            enet_socket_set_option(mHost->socket, ENET_SOCKOPT_RCVBUF, socketBytes);
            enet_socket_set_option(mHost->socket, ENET_SOCKOPT_SNDBUF, socketBytes);
        }
        if (mHost != nullptr)
            mThread = std::thread([this] { Run(); });
    }
    ~ThreadedEnetHost()
    {
        mStop = true;
        if (mThread.joinable())
            mThread.join();
        if (mHost != nullptr)
            enet_host_destroy(mHost);
    }
    ThreadedEnetHost(const ThreadedEnetHost&) = delete;
    ThreadedEnetHost& operator=(const ThreadedEnetHost&) = delete;

    bool Ready() const { return mHost != nullptr; }
    unsigned short Port() const { return mHost->address.port; }

    // The host thread's CPU time while during runs, in percent of one core; -1 when unreadable.
    double CpuPercentOver(const std::function<void()>& during)
    {
        clockid_t clock = 0;
        if (pthread_getcpuclockid(mThread.native_handle(), &clock) != 0)
            return -1;
        auto cpuSeconds = [clock] {
            timespec time = {};
            clock_gettime(clock, &time);
            return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
        };
        const double before = cpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        during();
        const double after = cpuSeconds();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return 100.0 * (after - before) / wall;
    }

private:
    void Run()
    {
        while (!mStop) {
            ENetEvent event;
            // A service reads a few hundred datagrams at most and returns without an event when
            // they held none (acknowledgements, pings): the socket is read until it is empty, as
            // the program, woken by its socket, reads all that comes.
            do {
                while (enet_host_service(mHost, &event, 0) > 0) {
                    if (event.type == ENET_EVENT_TYPE_CONNECT && mTimeoutMs > 0)
                        enet_peer_timeout(event.peer, 0, mTimeoutMs, mTimeoutMs);
                    if (event.type != ENET_EVENT_TYPE_RECEIVE)
                        continue;
                    if (mRelay)
                        enet_host_broadcast(mHost, 0,
                                            enet_packet_create(event.packet->data, event.packet->dataLength,
                                                               ENET_PACKET_FLAG_RELIABLE));
                    enet_packet_destroy(event.packet);
                }
            } while (SocketHasMore());
            if (mRelay)
                enet_host_flush(mHost);
            std::this_thread::sleep_for(mPace);
        }
    }

    bool SocketHasMore() const
    {
        enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
        return enet_socket_wait(mHost->socket, &condition, 0) == 0 && (condition & ENET_SOCKET_WAIT_RECEIVE) != 0;
    }

    std::chrono::milliseconds mPace;
    bool mRelay;
    unsigned mTimeoutMs;
    ENetHost* mHost = nullptr;
    std::thread mThread;
    std::atomic<bool> mStop{false};
};
