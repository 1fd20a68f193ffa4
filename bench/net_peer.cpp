// The peer layer's cost: a 100-byte round trip beside raw ENet, and a lobby-sized listener's CPU use.
#include "net/Peer.h"

#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<unsigned char> Message100()
{
    std::vector<unsigned char> bytes(100, 'x');
    bytes[0] = ID_TIMESTAMP;
    bytes[9] = 190;
    return bytes;
}

SystemAddress Loopback(unsigned short port)
{
    SystemAddress address;
    address.FromString("127.0.0.1");
    address.port = port;
    return address;
}

std::unique_ptr<Packet> WaitForPacket(Peer& peer)
{
    for (;;)
        if (auto packet = peer.Receive())
            return packet;
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void BM_PeerRoundTrip(benchmark::State& state)
{
    Peer host, client;
    host.Startup(2, 0);
    host.SetMaximumIncomingConnections(2);
    client.Startup(2, 0);
    const SystemAddress hostAddress = Loopback(host.GetMyBoundAddress().port);
    client.Connect("127.0.0.1", hostAddress.port, "");
    SystemAddress clientAddress;
    bool accepted = false, admitted = false;
    while (!accepted || !admitted) {
        if (auto packet = client.Receive())
            accepted = packet->data[0] == ID_CONNECTION_REQUEST_ACCEPTED;
        if (auto packet = host.Receive()) {
            admitted = packet->data[0] == ID_NEW_INCOMING_CONNECTION;
            clientAddress = packet->systemAddress;
        }
    }
    const std::vector<unsigned char> message = Message100();
    for (auto _ : state) {
        client.Send(message.data(), message.size(), hostAddress, false);
        auto atHost = WaitForPacket(host);
        host.Send(atHost->data.data(), atHost->data.size(), clientAddress, false);
        benchmark::DoNotOptimize(WaitForPacket(client));
    }
}
// Repeated, and compared by their medians, since the loopback's speed wanders on a busy machine.
BENCHMARK(BM_PeerRoundTrip)->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

ENetPacket* WaitForEnetPacket(ENetHost* host)
{
    ENetEvent event;
    for (;;)
        if (enet_host_service(host, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
            return event.packet;
}

void BM_RawEnetRoundTrip(benchmark::State& state)
{
    enet_initialize();
    ENetAddress any{ENET_HOST_ANY, 0};
    ENetHost* host = enet_host_create(&any, 2, 1, 0, 0);
    ENetHost* client = enet_host_create(nullptr, 2, 1, 0, 0);
    ENetAddress bound{};
    enet_socket_get_address(host->socket, &bound);
    ENetAddress target{};
    enet_address_set_host_ip(&target, "127.0.0.1");
    target.port = bound.port;
    ENetPeer* toHost = enet_host_connect(client, &target, 1, 0);
    ENetPeer* toClient = nullptr;
    ENetEvent event;
    bool connected = false;
    while (!connected || toClient == nullptr) {
        if (enet_host_service(client, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
            connected = true;
        if (enet_host_service(host, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
            toClient = event.peer;
    }
    const std::vector<unsigned char> message = Message100();
    for (auto _ : state) {
        enet_peer_send(toHost, 0, enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(client);
        ENetPacket* atHost = WaitForEnetPacket(host);
        enet_peer_send(toClient, 0, enet_packet_create(atHost->data, atHost->dataLength, ENET_PACKET_FLAG_RELIABLE));
        enet_packet_destroy(atHost);
        enet_host_flush(host);
        enet_packet_destroy(WaitForEnetPacket(client));
    }
    enet_host_destroy(client);
    enet_host_destroy(host);
}
BENCHMARK(BM_RawEnetRoundTrip)->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

// 500 clients each send one message a second to one listener for about 10 s. The listener polls
// once every 83 ms, as the program's main loop does; its thread's CPU time is measured.
void BM_ListenerWith500Clients(benchmark::State& state)
{
    constexpr int kClients = 500;
    constexpr double kSeconds = 10.0;
    for (auto _ : state) {
        Peer listener;
        listener.Startup(kClients, 0);
        listener.SetMaximumIncomingConnections(kClients);
        const unsigned short port = listener.GetMyBoundAddress().port;
        std::vector<std::unique_ptr<Peer>> clients;
        for (int i = 0; i < kClients; ++i) {
            clients.push_back(std::make_unique<Peer>());
            clients.back()->Startup(2, 0);
            clients.back()->Connect("127.0.0.1", port, "");
        }
        int admitted = 0;
        const uint64_t connectEnd = NetGetTime() + 30000;
        while (admitted < kClients && NetGetTime() < connectEnd) {
            while (auto packet = listener.Receive())
                admitted += packet->data[0] == ID_NEW_INCOMING_CONNECTION;
            for (auto& client : clients)
                while (client->Receive()) {
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (admitted < kClients) {
            state.SkipWithError("not every client could connect");
            return;
        }

        std::atomic<bool> running{true};
        long received = 0;
        double cpuSeconds = 0;
        const auto start = std::chrono::steady_clock::now();
        std::thread listenerThread([&] {
            const double cpuStart = ThreadCpuSeconds();
            auto nextPass = std::chrono::steady_clock::now();
            while (running) {
                while (auto packet = listener.Receive())
                    received += packet->data[0] == ID_TIMESTAMP;
                nextPass += std::chrono::milliseconds(83);
                std::this_thread::sleep_until(nextPass);
            }
            cpuSeconds = ThreadCpuSeconds() - cpuStart;
        });
        // Each client sends once a second, spread evenly over the second; all are serviced every 10 ms.
        const std::vector<unsigned char> message = Message100();
        const SystemAddress listenerAddress = Loopback(port);
        std::vector<double> due(kClients);
        for (int i = 0; i < kClients; ++i)
            due[i] = double(i) / kClients;
        for (;;) {
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (elapsed >= kSeconds)
                break;
            for (int i = 0; i < kClients; ++i) {
                while (clients[i]->Receive()) {
                }
                if (elapsed >= due[i]) {
                    clients[i]->Send(message.data(), message.size(), listenerAddress, false);
                    due[i] += 1.0;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        running = false;
        listenerThread.join();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["listener_cpu_percent"] = 100.0 * cpuSeconds / wall;
        state.counters["messages_received"] = double(received);
        state.counters["connections"] = double(listener.GetConnectionList().size());
    }
}
BENCHMARK(BM_ListenerWith500Clients)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each benchmark's median time per iteration, so the round-trip ratio can be printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto layer = reporter.medians.find("BM_PeerRoundTrip");
    const auto raw = reporter.medians.find("BM_RawEnetRoundTrip");
    if (layer != reporter.medians.end() && raw != reporter.medians.end() && raw->second > 0)
        std::printf("round trip, layer / raw ENet (medians): %.3f (target at most 1.25)\n", layer->second / raw->second);
    benchmark::Shutdown();
    return 0;
}
