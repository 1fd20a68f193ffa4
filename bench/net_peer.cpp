// The peer layer's cost beside raw ENet, its floor, in the same run: a 100-byte round trip, and
// the real program as the lobby server under 500 clients (how soon a burst of them is admitted,
// and its CPU share while they idle) beside a raw ENet host serving 500 raw ENet clients at the
// program's main-loop pace. CPU shares come from the kernel's nanosecond clocks of the server
// process (every thread) and of the raw host's thread. Goals: the round trip within 1.25 times raw
// ENet's; the burst admitted within 1.5 times the raw host's time; and 500 idle clients adding at
// most 1.5 times the CPU share they add to the raw host (the lobby's own work for each client over
// ENet's keep-alives). Needs an X display for the program's window.
#include "net/Peer.h"
#include "platform/Display.h"

#include "BenchStats.h"
#include "RawEnetPair.h"
#include "RealProgram.h"
#include "ThreadedEnetHost.h"

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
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
    RawEnetPair pair;
    if (!pair.Connect(2)) {
        state.SkipWithError("the raw ENet hosts did not connect");
        return;
    }
    ENetHost* host = pair.listener;
    ENetHost* client = pair.client;
    ENetPeer* toHost = pair.toListener;
    ENetPeer* toClient = pair.toClient;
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
        return bench_program::CpuPercentOver(mPid, during);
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

const size_t kCrowdSize = BenchSize<size_t>(500, 20);
constexpr double kRoundTripGoal = 1.25;
constexpr double kServerGoal = 1.5;
const std::chrono::seconds kMeasure(BenchSize(10, 1));
// The program's main-loop pace, at which the raw host is serviced.
constexpr std::chrono::milliseconds kPassPause(83);

// The figures of the server benchmarks, for the goals at the end; -1 until measured.
struct ServerFigures
{
    double burstSeconds = -1;
    double cpuNoClients = -1;
    double cpuIdleClients = -1;
    double rawBurstSeconds = -1;
    double rawCpuNoClients = -1;
    double rawCpuIdleClients = -1;
};
ServerFigures gFigures;

// Runs work in each iteration on a freshly started lobby server; skips the benchmark when there is
// no X display or the server does not come up.
void RunOnLobbyServer(benchmark::State& state, const std::function<void(const LobbyServer&)>& work)
{
    Display* display = PlatformOpenDisplay();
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
        gFigures.burstSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(gFigures.burstSeconds);
        state.counters["admitted"] = static_cast<double>(admitted);
        if (admitted < kCrowdSize) {
            gFigures.burstSeconds = -1;
            state.SkipWithError("not every client was admitted within 30 s");
        }
    });
}

// The lobby server's CPU share with no clients, then with 500 connected clients that stay silent.
void BM_ServerWith500IdleClients(benchmark::State& state)
{
    RunOnLobbyServer(state, [&](const LobbyServer& server) {
        gFigures.cpuNoClients = server.CpuPercentOver([&] { std::this_thread::sleep_for(kMeasure); });
        state.counters["server_cpu_percent_no_clients"] = gFigures.cpuNoClients;
        Crowd crowd(kCrowdSize);
        crowd.Connect(server.Port());
        if (crowd.WaitForAnswers(std::chrono::seconds(30)) < kCrowdSize) {
            state.SkipWithError("not every client was admitted within 30 s");
            return;
        }
        gFigures.cpuIdleClients = server.CpuPercentOver([&] { crowd.Idle(kMeasure); });
        state.counters["server_cpu_percent_500_clients"] = gFigures.cpuIdleClients;
        state.SetIterationTime(static_cast<double>(kMeasure.count()));
    });
}


// Raw ENet clients, each on its own socket, for the floor.
class RawCrowd
{
public:
    explicit RawCrowd(size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            mClients.push_back(enet_host_create(nullptr, 1, 1, 0, 0));
        mConnected.assign(count, false);
    }
    ~RawCrowd()
    {
        for (ENetHost* client : mClients) {
            if (client != nullptr) {
                for (size_t p = 0; p < client->peerCount; ++p)
                    enet_peer_disconnect_now(&client->peers[p], 0);
                enet_host_destroy(client);
            }
        }
    }
    RawCrowd(const RawCrowd&) = delete;
    RawCrowd& operator=(const RawCrowd&) = delete;

    // Begins every client's connection to 127.0.0.1:port at once.
    void Connect(unsigned short port)
    {
        ENetAddress target{};
        enet_address_set_host_ip(&target, "127.0.0.1");
        target.port = port;
        for (ENetHost* client : mClients)
            if (client != nullptr)
                enet_host_connect(client, &target, 1, 0);
    }

    // Services every client until each is connected or limit passes; returns how many are.
    size_t WaitForConnects(std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        size_t connected = 0;
        while (connected < mClients.size() && std::chrono::steady_clock::now() < end) {
            connected = 0;
            for (size_t i = 0; i < mClients.size(); ++i) {
                ENetEvent event;
                while (mClients[i] != nullptr && enet_host_service(mClients[i], &event, 0) > 0)
                    mConnected[i] = mConnected[i] || event.type == ENET_EVENT_TYPE_CONNECT;
                connected += mConnected[i] ? 1 : 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return connected;
    }

    // Keeps the connections alive without a word of their own, as Crowd::Idle does.
    void Idle(std::chrono::seconds time)
    {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            for (ENetHost* client : mClients) {
                ENetEvent event;
                while (client != nullptr && enet_host_service(client, &event, 0) > 0)
                    if (event.type == ENET_EVENT_TYPE_RECEIVE)
                        enet_packet_destroy(event.packet);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

private:
    std::vector<ENetHost*> mClients;
    std::vector<bool> mConnected;
};

// The floor of the burst: 500 raw clients connect to the raw host at once.
void BM_RawServerBurstAdmission(benchmark::State& state)
{
    for (auto _ : state) {
        ThreadedEnetHost server(kCrowdSize + 8, kPassPause, false, 0, Peer::SocketBufferBytes());
        if (!server.Ready()) {
            state.SkipWithError("the raw host could not be made");
            break;
        }
        RawCrowd crowd(kCrowdSize);
        const auto start = std::chrono::steady_clock::now();
        crowd.Connect(server.Port());
        const size_t connected = crowd.WaitForConnects(std::chrono::seconds(30));
        gFigures.rawBurstSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(gFigures.rawBurstSeconds);
        state.counters["connected"] = static_cast<double>(connected);
        if (connected < kCrowdSize) {
            gFigures.rawBurstSeconds = -1;
            state.SkipWithError("not every raw client connected within 30 s");
        }
    }
}

// The floor of the idle share: the raw host's CPU share with no clients, then with 500 idle ones.
void BM_RawServerWith500IdleClients(benchmark::State& state)
{
    for (auto _ : state) {
        ThreadedEnetHost server(kCrowdSize + 8, kPassPause, false, 0, Peer::SocketBufferBytes());
        if (!server.Ready()) {
            state.SkipWithError("the raw host could not be made");
            break;
        }
        gFigures.rawCpuNoClients = server.CpuPercentOver([&] { std::this_thread::sleep_for(kMeasure); });
        state.counters["raw_cpu_percent_no_clients"] = gFigures.rawCpuNoClients;
        RawCrowd crowd(kCrowdSize);
        crowd.Connect(server.Port());
        if (crowd.WaitForConnects(std::chrono::seconds(30)) < kCrowdSize) {
            state.SkipWithError("not every raw client connected within 30 s");
            break;
        }
        gFigures.rawCpuIdleClients = server.CpuPercentOver([&] { crowd.Idle(kMeasure); });
        state.counters["raw_cpu_percent_500_clients"] = gFigures.rawCpuIdleClients;
        state.SetIterationTime(static_cast<double>(kMeasure.count()));
    }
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

const char* GoalVerdict(bool measured, bool met)
{
    return !measured ? "not measured" : met ? "met" : "NOT met";
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    enet_initialize();
    // The two round trips run in alternating blocks, so that the loopback's wandering speed on a
    // busy machine falls on both alike; they are compared by their medians.
    constexpr int kRoundTripBlocks = 7;
    for (int block = 0; block < kRoundTripBlocks; ++block) {
        benchmark::RegisterBenchmark("BM_RawEnetRoundTrip", BM_RawEnetRoundTrip)->Arg(block)->MinTime(BenchSize(0.5, 0.001));
        benchmark::RegisterBenchmark("BM_PeerRoundTrip", BM_PeerRoundTrip)->Arg(block)->MinTime(BenchSize(0.5, 0.001));
    }
    benchmark::RegisterBenchmark("BM_ServerBurstAdmission", BM_ServerBurstAdmission)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RawServerBurstAdmission", BM_RawServerBurstAdmission)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ServerWith500IdleClients", BM_ServerWith500IdleClients)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("BM_RawServerWith500IdleClients", BM_RawServerWith500IdleClients)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double layer = Median(reporter.times["BM_PeerRoundTrip"]);
    const double raw = Median(reporter.times["BM_RawEnetRoundTrip"]);
    const bool roundTrips = layer > 0 && raw > 0;
    if (roundTrips)
        std::printf("round trip, layer / raw ENet (medians of %d alternating blocks): %.3f\n", kRoundTripBlocks,
                    layer / raw);
    std::printf("goal: the round trip within %.2f times raw ENet's: %s\n", kRoundTripGoal,
                GoalVerdict(roundTrips, roundTrips && layer / raw <= kRoundTripGoal));

    const ServerFigures& f = gFigures;
    const bool bursts = f.burstSeconds > 0 && f.rawBurstSeconds > 0;
    if (bursts)
        std::printf("burst of %zu: the lobby server admits them in %.0f ms, the raw host in %.0f ms (the floor): "
                    "ratio %.2f\n",
                    kCrowdSize, 1000 * f.burstSeconds, 1000 * f.rawBurstSeconds, f.burstSeconds / f.rawBurstSeconds);
    std::printf("goal: the burst admitted within %.1f times the raw host's time: %s\n", kServerGoal,
                GoalVerdict(bursts, bursts && f.burstSeconds <= kServerGoal * f.rawBurstSeconds));

    const bool shares = f.cpuNoClients >= 0 && f.cpuIdleClients >= 0 && f.rawCpuNoClients >= 0 &&
                        f.rawCpuIdleClients >= 0;
    const double added = f.cpuIdleClients - f.cpuNoClients;
    const double rawAdded = f.rawCpuIdleClients - f.rawCpuNoClients;
    if (shares)
        std::printf("CPU, %% of one core: the lobby server %.3f without clients, %.3f with %zu idle (+%.3f); the raw "
                    "host %.3f and %.3f (+%.3f, the floor)\n",
                    f.cpuNoClients, f.cpuIdleClients, kCrowdSize, added, f.rawCpuNoClients, f.rawCpuIdleClients,
                    rawAdded);
    std::printf("goal: %zu idle clients add at most %.1f times the share they add to the raw host: %s\n", kCrowdSize,
                kServerGoal, GoalVerdict(shares, shares && added <= kServerGoal * rawAdded));
    benchmark::Shutdown();
    return 0;
}
