// The peer layer's cost beside raw ENet, its floor, in the same run: a 100-byte round trip, and
// the real program as the lobby server under 500 clients (how soon a burst of them is admitted,
// and its CPU share while they idle) beside a raw ENet host serving 500 raw ENet clients (doing
// the peer layer's handshake, woken by its socket, for the burst; at the program's main-loop pace
// for the share). The round trip and the burst are judged on the medians of samples
// taken in turn with their floor's, so that a load spike falls on both. CPU shares come from the
// kernel's nanosecond clocks of the server process (every thread) and of the raw host's thread.
// Goals: the round trip within 1.25 times raw ENet's; the burst admitted within 1.5 times the raw
// host's time; and 500 idle clients adding at most 1.5 times the CPU share they add to the raw
// host (the lobby's own work for each client over ENet's keep-alives). Needs an X display for the
// program's window.
#include "net/Peer.h"
#include "platform/Display.h"

#include "BenchRun.h"
#include "BenchStats.h"
#include "RawEnetPair.h"
#include "RealProgram.h"
#include "SampleSpread.h"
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

// Two of our peers joined over loopback.
struct PeerPair
{
    Peer host, client;
    SystemAddress hostAddress, clientAddress;

    bool Connect()
    {
        host.Startup(2, 0);
        host.SetMaximumIncomingConnections(2);
        client.Startup(2, 0);
        hostAddress = Loopback(host.GetMyBoundAddress().port);
        client.Connect("127.0.0.1", hostAddress.port, "");
        bool accepted = false, admitted = false;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((!accepted || !admitted) && std::chrono::steady_clock::now() < giveUp) {
            if (auto packet = client.Receive())
                accepted = accepted || packet->data[0] == ID_CONNECTION_REQUEST_ACCEPTED;
            if (auto packet = host.Receive()) {
                if (packet->data[0] == ID_NEW_INCOMING_CONNECTION) {
                    admitted = true;
                    clientAddress = packet->systemAddress;
                }
            }
        }
        return accepted && admitted;
    }

    // The client sends message, the host sends back what came, the client takes it.
    void RoundTrip(const std::vector<unsigned char>& message)
    {
        client.Send(message.data(), message.size(), hostAddress, false);
        auto atHost = WaitForPacket(host);
        host.Send(atHost->data.data(), atHost->data.size(), clientAddress, false);
        benchmark::DoNotOptimize(WaitForPacket(client));
    }
};

ENetPacket* WaitForEnetPacket(ENetHost* host)
{
    ENetEvent event;
    for (;;)
        if (enet_host_service(host, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
            return event.packet;
}

// The same round trip over raw ENet, the floor.
void RawRoundTrip(RawEnetPair& pair, const std::vector<unsigned char>& message)
{
    enet_peer_send(pair.toListener, 0, enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(pair.client);
    ENetPacket* atHost = WaitForEnetPacket(pair.listener);
    enet_peer_send(pair.toClient, 0, enet_packet_create(atHost->data, atHost->dataLength, ENET_PACKET_FLAG_RELIABLE));
    enet_packet_destroy(atHost);
    enet_host_flush(pair.listener);
    enet_packet_destroy(WaitForEnetPacket(pair.client));
}

constexpr double kRoundTripGoal = 1.25;
const int kRoundTrips = BenchSize(40000, 50);

double MicrosecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Goal: a round trip through our peers within 1.25 times raw ENet's, judged on the medians of
// single round trips, one each way in turn (the first of each pair taking turns).
void BM_RoundTripBesideRawEnet(benchmark::State& state)
{
    PeerPair peers;
    RawEnetPair raw;
    if (!peers.Connect() || !raw.Connect(2)) {
        state.SkipWithError("the peers or the raw ENet hosts did not connect");
        return;
    }
    const std::vector<unsigned char> message = Message100();
    std::vector<double> layer, floor;
    for (auto _ : state) {
        for (int i = 0; i < kRoundTrips / 20; ++i) {
            peers.RoundTrip(message);
            RawRoundTrip(raw, message);
        }
        layer.reserve(kRoundTrips);
        floor.reserve(kRoundTrips);
        for (int i = 0; i < kRoundTrips; ++i) {
            if (i % 2 == 0) {
                layer.push_back(MicrosecondsOf([&] { peers.RoundTrip(message); }));
                floor.push_back(MicrosecondsOf([&] { RawRoundTrip(raw, message); }));
            } else {
                floor.push_back(MicrosecondsOf([&] { RawRoundTrip(raw, message); }));
                layer.push_back(MicrosecondsOf([&] { peers.RoundTrip(message); }));
            }
        }
        state.SetIterationTime(Median(layer) / 1e6);
    }
    state.counters["layer_us"] = Median(layer);
    state.counters["raw_us"] = Median(floor);
    ReportMediansBesideFloor("a 100-byte round trip through the peer layer (median)", layer, "raw ENet", floor, "us",
                             kRoundTripGoal);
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
        mAnsweredAt.assign(count, 0.0);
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
        mStart = std::chrono::steady_clock::now();
        mNotBegun = 0;
        for (auto& peer : mPeers)
            mNotBegun += peer->Connect("127.0.0.1", port, "") ? 0 : 1;
    }

    // Polls every client until each has its answer or limit passes; returns how many got in.
    size_t WaitForAnswers(std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        size_t answered = 0;
        auto sweptAt = std::chrono::steady_clock::now();
        mLongestSweepMs = 0;
        while (answered < mPeers.size() && std::chrono::steady_clock::now() < end) {
            answered = 0;
            for (size_t i = 0; i < mPeers.size(); ++i) {
                while (auto packet = mPeers[i]->Receive()) {
                    if (mAnswers[i] == 0) {
                        mAnswers[i] = packet->data[0];
                        mAnsweredAt[i] = SecondsSinceStart();
                    }
                }
                answered += mAnswers[i] != 0;
            }
            const auto now = std::chrono::steady_clock::now();
            mLongestSweepMs =
                std::max(mLongestSweepMs, std::chrono::duration<double, std::milli>(now - sweptAt).count());
            sweptAt = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return static_cast<size_t>(std::count(mAnswers.begin(), mAnswers.end(), ID_CONNECTION_REQUEST_ACCEPTED));
    }

    // What became of the clients that were not admitted, for a burst that fell short: their
    // answers by kind and when the last one came, and which side stalled, if one did. A client
    // answers the server only when the crowd sweeps it (reads its socket): a sweep longer than the
    // server gives a client to answer its challenge is the crowd's stall; a client left without an
    // answer while the crowd swept in time is the server's.
    std::string Shortfall() const
    {
        std::map<int, size_t> byAnswer;
        double lastAnswer = 0;
        for (size_t i = 0; i < mAnswers.size(); ++i) {
            ++byAnswer[mAnswers[i]];
            lastAnswer = std::max(lastAnswer, mAnsweredAt[i]);
        }
        std::string text;
        for (const auto& [answer, count] : byAnswer)
            text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + AnswerName(answer);
        text += "; " + std::to_string(mNotBegun) + " attempts did not begin; last answer after " +
                FormatFigure("%.2f", lastAnswer) + " s; the crowd's longest sweep " +
                FormatFigure("%.0f", mLongestSweepMs) + " ms: ";
        if (mLongestSweepMs >= Peer::kAnswerGraceMs)
            return text + "the bench's crowd stalled, longer than the server gives a client to answer";
        if (byAnswer.count(0) != 0)
            return text + "the server stalled, leaving clients unanswered while the crowd swept in time";
        return text + "neither side stalled: every client had its answer, not every one an admission";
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
    static std::string AnswerName(int answer)
    {
        switch (answer) {
        case 0:
            return "unanswered";
        case ID_CONNECTION_REQUEST_ACCEPTED:
            return "admitted";
        case ID_CONNECTION_ATTEMPT_FAILED:
            return "attempt failed";
        case ID_NO_FREE_INCOMING_CONNECTIONS:
            return "no free connections";
        case ID_ALREADY_CONNECTED:
            return "already connected";
        default:
            return "answered " + std::to_string(answer);
        }
    }
    double SecondsSinceStart() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
    }

    std::vector<std::unique_ptr<Peer>> mPeers;
    std::vector<int> mAnswers;
    std::vector<double> mAnsweredAt;
    std::chrono::steady_clock::time_point mStart;
    size_t mNotBegun = 0;
    double mLongestSweepMs = 0;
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

// Why a burst at server fell short (Crowd::Shortfall), and whether the server admits one more
// client after it.
std::string BurstShortfall(const LobbyServer& server, const Crowd& crowd)
{
    Crowd probe(1);
    probe.Connect(server.Port());
    const bool admits = probe.WaitForAnswers(std::chrono::seconds(10)) == 1;
    return "not every client was admitted within 30 s: " + crowd.Shortfall() + "; a fresh client is " +
           (admits ? "admitted" : "not admitted") + " after it";
}

// The goal of the idle clients' CPU share.
constexpr double kServerGoal = 1.5;
const std::chrono::seconds kMeasure(BenchSize(10, 1));
// The program's main-loop pace, at which the raw host is serviced.
constexpr std::chrono::milliseconds kPassPause(83);
// The sizes of the peer layer's handshake messages, which the burst's floor sends in their place.
constexpr size_t kRawChallengeBytes = 9;
constexpr size_t kRawHelloBytes = 47;
constexpr size_t kRawAcceptBytes = 15;

// The figures of the server benchmarks, for the goals at the end; -1 until measured.
struct ServerFigures
{
    double cpuNoClients = -1;
    double cpuIdleClients = -1;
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

// The lobby server's CPU share with no clients, then with 500 connected clients that stay silent.
void BM_ServerWith500IdleClients(benchmark::State& state)
{
    RunOnLobbyServer(state, [&](const LobbyServer& server) {
        gFigures.cpuNoClients = server.CpuPercentOver([&] { std::this_thread::sleep_for(kMeasure); });
        state.counters["server_cpu_percent_no_clients"] = gFigures.cpuNoClients;
        Crowd crowd(kCrowdSize);
        crowd.Connect(server.Port());
        if (crowd.WaitForAnswers(std::chrono::seconds(30)) < kCrowdSize) {
            const std::string error = BurstShortfall(server, crowd);
            state.SkipWithError(error.c_str());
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

    // Begins every client's connection to 127.0.0.1:port at once: each request is sent now, as the
    // peer layer's Connect sends it, not at the client's first service.
    void Connect(unsigned short port)
    {
        ENetAddress target{};
        enet_address_set_host_ip(&target, "127.0.0.1");
        target.port = port;
        for (ENetHost* client : mClients) {
            if (client != nullptr && enet_host_connect(client, &target, 1, 0) != nullptr)
                enet_host_flush(client);
        }
    }

    // Services every client until each is connected or limit passes; returns how many are. With
    // handshake, a client counts once the host accepted it: it answers the host's challenge (the
    // first packet) with a hello of the peer layer's size and counts the packet after it.
    size_t WaitForConnects(std::chrono::seconds limit, bool handshake = false)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        size_t connected = 0;
        std::vector<int> packets(mClients.size(), 0);
        const std::string hello(kRawHelloBytes, 'h');
        while (connected < mClients.size() && std::chrono::steady_clock::now() < end) {
            connected = 0;
            for (size_t i = 0; i < mClients.size(); ++i) {
                ENetEvent event;
                while (mClients[i] != nullptr && enet_host_service(mClients[i], &event, 0) > 0) {
                    if (event.type == ENET_EVENT_TYPE_CONNECT && !handshake)
                        mConnected[i] = true;
                    if (event.type != ENET_EVENT_TYPE_RECEIVE)
                        continue;
                    enet_packet_destroy(event.packet);
                    if (++packets[i] > 1) {
                        mConnected[i] = true;
                        continue;
                    }
                    enet_peer_send(event.peer, 0,
                                   enet_packet_create(hello.data(), hello.size(), ENET_PACKET_FLAG_RELIABLE));
                    enet_host_flush(mClients[i]);
                }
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

// 500 clients connect to a freshly started lobby server at the same moment: the seconds until all
// are admitted; -1, with the reason in error, when the server did not come up or one was not
// admitted within 30 s.
double ProgramBurstSeconds(Display* display, std::string& error)
{
    LobbyServer server(display);
    if (!server.Ready()) {
        error = "the lobby server did not come up";
        return -1;
    }
    Crowd crowd(kCrowdSize);
    const auto start = std::chrono::steady_clock::now();
    crowd.Connect(server.Port());
    const size_t admitted = crowd.WaitForAnswers(std::chrono::seconds(30));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (admitted < kCrowdSize) {
        error = BurstShortfall(server, crowd);
        return -1;
    }
    return seconds;
}

// The floor of the burst: 500 raw clients connect at once to a fresh raw host that does the peer
// layer's handshake the plainest way, woken by its socket as the program is: a challenge on each
// connection, an acceptance for each hello.
double RawBurstSeconds(std::string& error)
{
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    ENetHost* host = enet_host_create(&address, kCrowdSize + 8, 1, 0, 0);
    if (host == nullptr) {
        error = "the raw host could not be made";
        return -1;
    }
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, Peer::SocketBufferBytes());
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, Peer::SocketBufferBytes());
    std::atomic<bool> stop{false};
    std::thread server([host, &stop] {
        const std::string challenge(kRawChallengeBytes, 'c'), accept(kRawAcceptBytes, 'a');
        auto answer = [&](const ENetEvent& event) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                enet_peer_send(event.peer, 0,
                               enet_packet_create(challenge.data(), challenge.size(), ENET_PACKET_FLAG_RELIABLE));
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                enet_packet_destroy(event.packet);
                enet_peer_send(event.peer, 0,
                               enet_packet_create(accept.data(), accept.size(), ENET_PACKET_FLAG_RELIABLE));
            }
        };
        ENetEvent event;
        while (!stop) {
            // Waits on the socket a few milliseconds at most, for ENet's own timers; then takes
            // every event already read and sends the answers at once, as one pass of the program.
            if (enet_host_service(host, &event, 5) <= 0)
                continue;
            answer(event);
            while (enet_host_check_events(host, &event) > 0)
                answer(event);
            enet_host_flush(host);
        }
    });
    double seconds = -1;
    {
        RawCrowd crowd(kCrowdSize);
        const auto start = std::chrono::steady_clock::now();
        crowd.Connect(host->address.port);
        const size_t accepted = crowd.WaitForConnects(std::chrono::seconds(30), true);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (accepted < kCrowdSize)
            error = "not every raw client was accepted within 30 s";
        stop = true;
        server.join();
    }
    enet_host_destroy(host);
    return error.empty() ? seconds : -1;
}

constexpr double kBurstGoal = 1.5;
const int kBursts = BenchSize(9, 1);

// Goal: a burst of 500 admitted by the lobby server within 1.5 times the raw host's time, judged on
// the medians of bursts at the program and at the raw host in turn (the first of each pair taking
// turns), each at a fresh server. A burst meets the raw host at a random point of its pace, which
// spreads its single times over a pace.
void BM_BurstAdmissionBesideRaw(benchmark::State& state)
{
    Display* display = PlatformOpenDisplay();
    if (display == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    std::vector<double> program, raw;
    std::string error;
    for (auto _ : state) {
        for (int i = 0; i < kBursts && error.empty(); ++i) {
            double programMs = -1, rawMs = -1;
            if (i % 2 == 0) {
                programMs = 1000 * ProgramBurstSeconds(display, error);
                rawMs = error.empty() ? 1000 * RawBurstSeconds(error) : -1;
            } else {
                rawMs = 1000 * RawBurstSeconds(error);
                programMs = error.empty() ? 1000 * ProgramBurstSeconds(display, error) : -1;
            }
            if (error.empty()) {
                program.push_back(programMs);
                raw.push_back(rawMs);
            }
        }
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(Median(program) / 1000);
    }
    XCloseDisplay(display);
    if (!error.empty())
        return;
    state.counters["program_ms"] = Median(program);
    state.counters["raw_ms"] = Median(raw);
    ReportMediansBesideFloor("a burst of " + std::to_string(kCrowdSize) + " admitted by the lobby server (median)",
                             program, "a raw ENet host doing the same handshake, woken by its socket", raw, "ms",
                             kBurstGoal);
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

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    enet_initialize();
    benchmark::RegisterBenchmark("BM_RoundTripBesideRawEnet", BM_RoundTripBesideRawEnet)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BurstAdmissionBesideRaw", BM_BurstAdmissionBesideRaw)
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
    bench_run::CountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const ServerFigures& f = gFigures;
    const bool shares =
        f.cpuNoClients >= 0 && f.cpuIdleClients >= 0 && f.rawCpuNoClients >= 0 && f.rawCpuIdleClients >= 0;
    const double added = f.cpuIdleClients - f.cpuNoClients;
    const double rawAdded = f.rawCpuIdleClients - f.rawCpuNoClients;
    if (shares)
        std::printf("CPU, %% of one core: the lobby server %.3f without clients, %.3f with %zu idle (+%.3f); the raw "
                    "host %.3f and %.3f (+%.3f, the floor)\n",
                    f.cpuNoClients, f.cpuIdleClients, kCrowdSize, added, f.rawCpuNoClients, f.rawCpuIdleClients,
                    rawAdded);
    ReportGoal("idle share",
               std::to_string(kCrowdSize) + " idle clients add at most " + FormatFigure("%.1f", kServerGoal) +
                   " times the share they add to the raw host",
               shares, shares && added <= kServerGoal * rawAdded);
    for (const bench_run::GoalLine& line : bench_run::GoalLines())
        std::printf("%s\n", line.text.c_str());
    std::fflush(stdout);
    benchmark::Shutdown();
    if (reporter.Errors() > 0)
        std::fprintf(stderr, "%d benchmark(s) errored\n", reporter.Errors());
    return reporter.Errors() > 0 ? 1 : 0;
}
