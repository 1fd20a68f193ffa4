// The peer layer's cost: a 100-byte round trip beside raw ENet, and the real program as the lobby
// server under 500 clients: how soon a burst of them is admitted, and its CPU share while they idle.
// Needs an X display for the program's window.
#include "net/Peer.h"

#include "RealProgram.h"

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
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

// A crowd of our own clients, each on its own socket as separate programs would be.
class Crowd
{
public:
    explicit Crowd(size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            mPeers.push_back(std::make_unique<Peer>());
            mPeers.back()->Startup(1, 0);
        }
        mAnswers.assign(count, 0);
    }
    // The clients leave with a notice, so that the server does not count them until their time-out.
    ~Crowd()
    {
        for (auto& peer : mPeers)
            peer->Shutdown(0);
    }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    // Begins every client's attempt on 127.0.0.1:port at once.
    void Connect(unsigned short port)
    {
        for (auto& peer : mPeers)
            peer->Connect("127.0.0.1", port, "");
    }

    // Polls every client until each has its answer or limit passes; returns how many got in.
    size_t WaitForAnswers(std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        size_t answered = 0;
        while (answered < mPeers.size() && std::chrono::steady_clock::now() < end) {
            answered = 0;
            for (size_t i = 0; i < mPeers.size(); ++i) {
                while (auto packet = mPeers[i]->Receive())
                    if (mAnswers[i] == 0)
                        mAnswers[i] = packet->data[0];
                answered += mAnswers[i] != 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return static_cast<size_t>(std::count(mAnswers.begin(), mAnswers.end(), ID_CONNECTION_REQUEST_ACCEPTED));
    }

    // Keeps the clients' connections alive without a word of their own for the given time.
    void Idle(std::chrono::seconds time)
    {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            for (auto& peer : mPeers)
                while (peer->Receive()) {}
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

private:
    std::vector<std::unique_ptr<Peer>> mPeers;
    std::vector<int> mAnswers;
};

// The real program in server mode on a free port, stopped by its id with the object.
class LobbyServer
{
public:
    explicit LobbyServer(Display* display)
    {
        mPort = FreeUdpPort();
        mPid = bench_program::StartProgram(mFolder, bench_program::FolderLayout::Empty,
                                           {{"bootserver.txt", std::to_string(mPort) + "\r\n"}});
        // The listener is up once a client of ours got in; that client leaves again.
        mReady = mPid > 0 && bench_program::WaitForWindow(display, mPid, std::chrono::seconds(30));
        if (mReady) {
            Crowd probe(1);
            probe.Connect(mPort);
            mReady = probe.WaitForAnswers(std::chrono::seconds(10)) == 1;
        }
    }
    ~LobbyServer()
    {
        if (mPid > 0)
            bench_program::StopProgram(mPid, mFolder);
    }
    bool Ready() const { return mReady; }
    unsigned short Port() const { return mPort; }

    // The server process's CPU time while during runs, in percent of one core.
    double CpuPercentOver(const std::function<void()>& during) const
    {
        const long long before = bench_program::CpuTicks(mPid);
        const auto start = std::chrono::steady_clock::now();
        during();
        const long long after = bench_program::CpuTicks(mPid);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return 100.0 * static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / wall;
    }

private:
    // A UDP port on 127.0.0.1 that was free a moment ago.
    static unsigned short FreeUdpPort()
    {
        Peer probe;
        probe.Startup(1, 0);
        return probe.GetMyBoundAddress().port;
    }

    std::string mFolder;
    pid_t mPid = -1;
    unsigned short mPort = 0;
    bool mReady = false;
};

constexpr size_t kCrowdSize = 500;

// Runs work in each iteration on a freshly started lobby server; skips the benchmark when there is
// no X display or the server does not come up.
void RunOnLobbyServer(benchmark::State& state, const std::function<void(const LobbyServer&)>& work)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state) {
        LobbyServer server(display);
        if (!server.Ready()) {
            state.SkipWithError("the lobby server did not come up");
            break;
        }
        work(server);
    }
    XCloseDisplay(display);
}

// 500 clients connect to the lobby server at the same moment; the time until all are admitted.
void BM_ServerBurstAdmission(benchmark::State& state)
{
    RunOnLobbyServer(state, [&](const LobbyServer& server) {
        Crowd crowd(kCrowdSize);
        const auto start = std::chrono::steady_clock::now();
        crowd.Connect(server.Port());
        const size_t admitted = crowd.WaitForAnswers(std::chrono::seconds(30));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["admitted"] = static_cast<double>(admitted);
        if (admitted < kCrowdSize)
            state.SkipWithError("not every client was admitted within 30 s");
    });
}

// The lobby server's CPU share with no clients, then with 500 connected clients that stay silent.
void BM_ServerWith500IdleClients(benchmark::State& state)
{
    constexpr std::chrono::seconds kMeasure(10);
    RunOnLobbyServer(state, [&](const LobbyServer& server) {
        state.counters["server_cpu_percent_no_clients"] =
            server.CpuPercentOver([&] { std::this_thread::sleep_for(kMeasure); });
        Crowd crowd(kCrowdSize);
        crowd.Connect(server.Port());
        if (crowd.WaitForAnswers(std::chrono::seconds(30)) < kCrowdSize) {
            state.SkipWithError("not every client was admitted within 30 s");
            return;
        }
        state.counters["server_cpu_percent_500_clients"] = server.CpuPercentOver([&] { crowd.Idle(kMeasure); });
        state.SetIterationTime(static_cast<double>(kMeasure.count()));
    });
}

// Keeps each round-trip block's time per iteration by kind, so the medians can be compared at the end.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> times;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The two round trips run in alternating blocks, so that the loopback's wandering speed on a
    // busy machine falls on both alike; they are compared by their medians.
    constexpr int kRoundTripBlocks = 7;
    for (int block = 0; block < kRoundTripBlocks; ++block) {
        benchmark::RegisterBenchmark("BM_RawEnetRoundTrip", BM_RawEnetRoundTrip)->Arg(block)->MinTime(0.5);
        benchmark::RegisterBenchmark("BM_PeerRoundTrip", BM_PeerRoundTrip)->Arg(block)->MinTime(0.5);
    }
    benchmark::RegisterBenchmark("BM_ServerBurstAdmission", BM_ServerBurstAdmission)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ServerWith500IdleClients", BM_ServerWith500IdleClients)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double layer = Median(reporter.times["BM_PeerRoundTrip"]);
    const double raw = Median(reporter.times["BM_RawEnetRoundTrip"]);
    if (layer > 0 && raw > 0)
        std::printf("round trip, layer / raw ENet (medians of %d alternating blocks): %.3f (target at most 1.25)\n",
                    kRoundTripBlocks, layer / raw);
    benchmark::Shutdown();
    return 0;
}
