// The lobby server under chat: 500 lobby clients of our own peer layer log in to the real program
// in server mode (its operator "Host" first) and each says a room line once every 10 s. Beside it,
// in the same run, the floor: a bare ENet relay in a thread of its own, serviced at the program's
// main-loop pace, that hands every packet it gets to all its clients, under the same traffic.
// Both keep connections through the same silence (the peer layer's time-out). Figures: the server
// process's CPU share against the relay thread's (goal: at most 2 times), and how long one line
// takes to reach all 500 (the median of lines said at phases spread evenly over a pass, as a line
// may come just after a pass or just before one) against the relay's (goal: at most 2 times).
// Needs an X display for the program's window.
#include "core/DateText.h"
#include "net/ConnectionBase.h"
#include "net/Peer.h"
#include "net/ProgramMessage.h"
#include "platform/Display.h"
#include "server/Client.h"

#include "BenchRun.h"
#include "BenchStats.h"
#include "RealProgram.h"
#include "ThreadedEnetHost.h"

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The listener takes 500 connections, one of them the operator's own lobby client: 499 of ours
// make the lobby's 500 users.
// The smoke run: a small crowd for a short while.
const size_t kCrowdSize = BenchSize<size_t>(499, 20);
constexpr double kGoal = 2.0;
constexpr std::chrono::seconds kChatPeriod(10);
const std::chrono::seconds kMeasure(BenchSize(20, 2));
const int kFanOutSamples = BenchSize(12, 2);
// The program's main-loop pace, at which the relay is serviced.
constexpr std::chrono::milliseconds kPassPause(83);

struct Figures
{
    double serverCpu = -1;
    double relayCpu = -1;
    double serverFanOutMs = -1;
    double relayFanOutMs = -1;
    size_t serverClients = 0;
    size_t relayClients = 0;
};
Figures gFigures;

using Clock = std::chrono::steady_clock;

// The text of a room line: the kind letter, then the text.
std::string ChatPayload(const std::string& text)
{
    return "C\n" + text + "\n";
}

// Drains with drain until half a second passes without a packet (at most 30 s): what the
// chatter left queued must not count in a fan-out. Then it waits sample/kFanOutSamples of a pass:
// the quiet ends in step with the passes, and without the spread every line would come
// at the same point of a pass.
void Settle(const std::function<size_t()>& drain, int sample)
{
    const auto end = Clock::now() + std::chrono::seconds(30);
    auto quietSince = Clock::now();
    while (Clock::now() - quietSince < std::chrono::milliseconds(500) && Clock::now() < end) {
        if (drain() > 0)
            quietSince = Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const auto phase = Clock::now() + kPassPause * sample / kFanOutSamples;
    while (Clock::now() < phase) {
        drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The lobby clients: each its own peer (its own socket, as separate programs would be), logged in
// under its own name.
class LobbyCrowd
{
public:
    explicit LobbyCrowd(size_t count) : mIds(count, -1)
    {
        for (size_t i = 0; i < count; ++i) {
            mPeers.push_back(std::make_unique<Peer>());
            mPeers.back()->Startup(1, 0);
        }
    }
    ~LobbyCrowd()
    {
        for (auto& peer : mPeers)
            peer->Shutdown(0);
    }
    LobbyCrowd(const LobbyCrowd&) = delete;
    LobbyCrowd& operator=(const LobbyCrowd&) = delete;

    // Connects and logs every client in; true when all have their ids within limit.
    bool LogIn(unsigned short port, std::chrono::seconds limit)
    {
        mServer.FromString("127.0.0.1");
        mServer.port = port;
        char version[32] = {};
        GetBuildDateText(version);
        for (auto& peer : mPeers)
            peer->Connect("127.0.0.1", port, "");
        std::vector<bool> sent(mPeers.size(), false);
        const auto end = Clock::now() + limit;
        size_t admitted = 0;
        while (admitted < mPeers.size() && Clock::now() < end) {
            admitted = 0;
            for (size_t i = 0; i < mPeers.size(); ++i) {
                while (auto packet = mPeers[i]->Receive()) {
                    if (packet->data[0] == ID_CONNECTION_REQUEST_ACCEPTED && !sent[i]) {
                        ClientClass entry;
                        entry.SetName(Name(i));
                        entry.SetVersion(version);
                        entry.SetPluginName("Quillmoor");
                        std::string text;
                        entry.Serialise(text);
                        SendTo(i, ID_JOIN_REQUEST, 0, -1, -1, text);
                        sent[i] = true;
                    } else {
                        TakeOwnId(i, *packet);
                    }
                }
                admitted += mIds[i] >= 0 ? 1 : 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        mAdmitted = admitted;
        return admitted == mPeers.size();
    }
    size_t Admitted() const { return mAdmitted; }
    // Clients whose connection has not dropped under the load.
    size_t Live() const { return mPeers.size() - mLost; }

    // Client i says text to the room.
    void Say(size_t i, const std::string& text)
    {
        SendTo(i, ID_GENERIC, GENERICSERVERCHAT, mIds[i], mIds[i], ChatPayload(text), true);
    }

    // Takes every client's packets; counts those that carry marker (all without one).
    size_t Drain(const std::string& marker = "")
    {
        size_t seen = 0;
        for (size_t i = 0; i < mPeers.size(); ++i)
            while (auto packet = mPeers[i]->Receive()) {
                if (packet->data[0] == ID_CONNECTION_LOST || packet->data[0] == ID_DISCONNECTION_NOTIFICATION)
                    ++mLost;
                else if (marker.empty() || (i != 0 && Carries(*packet, marker)))
                    ++seen;
            }
        return seen;
    }

    // Chat traffic for time: each client one line every kChatPeriod, spread evenly.
    void Chat(std::chrono::seconds time)
    {
        const auto start = Clock::now();
        const auto step = std::chrono::duration_cast<Clock::duration>(kChatPeriod) / mPeers.size();
        size_t next = 0;
        while (Clock::now() - start < time) {
            while (start + step * static_cast<long>(next) <= Clock::now()) {
                Say(next % mPeers.size(), "chatter " + std::to_string(next));
                ++next;
            }
            Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Client 0 says a marked line once the chatter has died down; the time until every other
    // client has it, in ms.
    double FanOut(int sample)
    {
        Settle([&] { return Drain(); }, sample);
        const std::string marker = "fan-out " + std::to_string(sample);
        const auto start = Clock::now();
        Say(0, marker);
        size_t seen = 0;
        while (seen < Live() - 1 && Clock::now() - start < std::chrono::seconds(10))
            seen += Drain(marker);
        if (seen < Live() - 1)
            return -1;
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    // The packet is a lobby message whose text holds marker.
    static bool Carries(const Packet& packet, const std::string& marker)
    {
        std::string text;
        return DecodeProgramMessageText(&packet, text) && text.find(marker) != std::string::npos;
    }

private:
    static std::string Name(size_t i) { return "chat" + std::to_string(i); }

    void SendTo(size_t i, unsigned char id, unsigned char kind, int sender, int addressee, const std::string& text,
                bool broadcast = false)
    {
        BitStream stream;
        EncodeProgramMessageString(stream, text, id, kind, sender, addressee, -1, broadcast);
        mPeers[i]->Send(stream, mServer, false);
    }

    // The client's own id from the member list or a join notice that names it.
    void TakeOwnId(size_t i, const Packet& packet)
    {
        if (NetClass::GetPacketId(&packet) != ID_GENERIC)
            return;
        std::string text;
        uint32_t length = 0;
        unsigned char kind = 0;
        int sender = 0, addressee = 0, value = 0;
        bool broadcast = false;
        if (DecodeProgramMessage(&packet, text, length, kind, sender, addressee, value, broadcast) == 0)
            return;
        if (kind == GENERICSERVERCLIENTRECORD) {
            ClientRecordClass list;
            if (!list.Parse(text.c_str()))
                for (int k = 0; k < list.GetNumEntries(); ++k)
                    if (Name(i) == list.GetEntry(k)->GetName())
                        mIds[i] = list.GetEntry(k)->GetId();
        } else if (kind == GENERICSERVERCLIENTJOIN) {
            ClientClass entry;
            if (!entry.Parse(text.c_str()) && Name(i) == entry.GetName())
                mIds[i] = entry.GetId();
        }
    }

    std::vector<std::unique_ptr<Peer>> mPeers;
    std::vector<int> mIds;
    SystemAddress mServer;
    size_t mAdmitted = 0;
    size_t mLost = 0;
};

// Bare ENet clients of the relay, each on its own socket, sending what the lobby clients send.
class BareCrowd
{
public:
    explicit BareCrowd(size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            mClients.push_back(enet_host_create(nullptr, 1, 1, 0, 0));
        mPeers.assign(count, nullptr);
    }
    ~BareCrowd()
    {
        for (ENetHost* client : mClients)
            if (client != nullptr) {
                for (size_t p = 0; p < client->peerCount; ++p)
                    enet_peer_disconnect_now(&client->peers[p], 0);
                enet_host_destroy(client);
            }
    }
    BareCrowd(const BareCrowd&) = delete;
    BareCrowd& operator=(const BareCrowd&) = delete;

    // Clients whose connection has not dropped under the load.
    size_t Live() const { return mClients.size() - mLost; }

    bool Connect(unsigned short port, std::chrono::seconds limit)
    {
        ENetAddress target{};
        enet_address_set_host_ip(&target, "127.0.0.1");
        target.port = port;
        std::vector<bool> up(mClients.size(), false);
        for (size_t i = 0; i < mClients.size(); ++i)
            if (mClients[i] != nullptr && (mPeers[i] = enet_host_connect(mClients[i], &target, 1, 0)) != nullptr)
                enet_peer_timeout(mPeers[i], 0, Peer::kDefaultTimeoutMs, Peer::kDefaultTimeoutMs);
        const auto end = Clock::now() + limit;
        size_t connected = 0;
        while (connected < mClients.size() && Clock::now() < end) {
            connected = 0;
            for (size_t i = 0; i < mClients.size(); ++i) {
                ENetEvent event;
                while (mClients[i] != nullptr && enet_host_service(mClients[i], &event, 0) > 0)
                    up[i] = up[i] || event.type == ENET_EVENT_TYPE_CONNECT;
                connected += up[i] ? 1 : 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return connected == mClients.size();
    }

    // The same bytes a lobby client sends for a room line; returns them.
    std::string Say(size_t i, const std::string& text)
    {
        BitStream stream;
        EncodeProgramMessageString(stream, ChatPayload(text), ID_GENERIC, GENERICSERVERCHAT, 1, 1, -1, true);
        enet_peer_send(mPeers[i], 0,
                       enet_packet_create(stream.GetData(), stream.GetNumberOfBytesUsed(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(mClients[i]);
        return std::string(reinterpret_cast<const char*>(stream.GetData()), stream.GetNumberOfBytesUsed());
    }

    // Takes every client's packets; counts those equal to marked (the relay passes them unchanged;
    // all without one).
    size_t Drain(const std::string& marked = "")
    {
        size_t seen = 0;
        for (size_t i = 0; i < mClients.size(); ++i) {
            ENetHost* client = mClients[i];
            ENetEvent event;
            while (client != nullptr && enet_host_service(client, &event, 0) > 0) {
                if (event.type == ENET_EVENT_TYPE_DISCONNECT)
                    ++mLost;
                if (event.type != ENET_EVENT_TYPE_RECEIVE)
                    continue;
                const std::string bytes(reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength);
                if (marked.empty() || (i != 0 && bytes == marked))
                    ++seen;
                enet_packet_destroy(event.packet);
            }
        }
        return seen;
    }

    void Chat(std::chrono::seconds time)
    {
        const auto start = Clock::now();
        const auto step = std::chrono::duration_cast<Clock::duration>(kChatPeriod) / mClients.size();
        size_t next = 0;
        while (Clock::now() - start < time) {
            while (start + step * static_cast<long>(next) <= Clock::now()) {
                Say(next % mClients.size(), "chatter " + std::to_string(next));
                ++next;
            }
            Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    double FanOut(int sample)
    {
        Settle([&] { return Drain(); }, sample);
        const auto start = Clock::now();
        const std::string marked = Say(0, "fan-out " + std::to_string(sample));
        size_t seen = 0;
        while (seen < Live() - 1 && Clock::now() - start < std::chrono::seconds(10))
            seen += Drain(marked);
        if (seen < Live() - 1)
            return -1;
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

private:
    std::vector<ENetHost*> mClients;
    std::vector<ENetPeer*> mPeers;
    size_t mLost = 0;
};

// The operator's profile: the server admits "Host" first.
std::string OperatorProfile()
{
    return "PLAYERPROFILENAME:Host\r\nPLAYERPROFILEAVATAR:unknown\r\nPLAYERPROFILECOLOR:6\r\n";
}

template <typename Crowd>
double MedianFanOut(Crowd& crowd)
{
    std::vector<double> samples;
    for (int i = 0; i < kFanOutSamples; ++i) {
        const double ms = crowd.FanOut(i);
        if (ms < 0)
            return -1;
        samples.push_back(ms);
    }
    return Median(samples);
}

void BM_LobbyServerChat(benchmark::State& state)
{
    Display* display = PlatformOpenDisplay();
    if (display == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state) {
        Peer probe;
        probe.Startup(1, 0);
        const unsigned short port = probe.GetMyBoundAddress().port;
        probe.Shutdown(0);
        std::string folder;
        const pid_t pid = bench_program::StartProgram(
            folder, bench_program::FolderLayout::RunFolder,
            {{"bootserver.txt", std::to_string(port) + "\r\n"}, {"secure/PlayerProfile.txt", OperatorProfile()}});
        if (pid <= 0 || !bench_program::WaitForWindow(display, pid, std::chrono::seconds(60))) {
            state.SkipWithError("the lobby server did not come up");
            bench_program::StopProgram(pid, folder);
            break;
        }
        // The operator logs in first; give his client a moment.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        LobbyCrowd crowd(kCrowdSize);
        if (!crowd.LogIn(port, std::chrono::seconds(120))) {
            std::fprintf(stderr, "%zu of %zu lobby clients logged in\n", crowd.Admitted(), kCrowdSize);
            state.SkipWithError("not every lobby client logged in within 120 s");
            bench_program::StopProgram(pid, folder);
            break;
        }
        gFigures.serverCpu = bench_program::CpuPercentOver(pid, [&] { crowd.Chat(kMeasure); });
        gFigures.serverFanOutMs = MedianFanOut(crowd);
        state.counters["server_cpu_percent"] = gFigures.serverCpu;
        state.counters["server_fan_out_ms"] = gFigures.serverFanOutMs;
        gFigures.serverClients = crowd.Live();
        state.counters["clients_still_connected"] = static_cast<double>(crowd.Live());
        state.SetIterationTime(static_cast<double>(kMeasure.count()));
        bench_program::StopProgram(pid, folder);
    }
    XCloseDisplay(display);
}

void BM_BareRelayChat(benchmark::State& state)
{
    for (auto _ : state) {
        ThreadedEnetHost relay(kCrowdSize + 8, kPassPause, true, Peer::kDefaultTimeoutMs, Peer::SocketBufferBytes());
        BareCrowd crowd(kCrowdSize);
        if (!relay.Ready() || !crowd.Connect(relay.Port(), std::chrono::seconds(30))) {
            state.SkipWithError("the bare relay's clients did not connect");
            break;
        }
        gFigures.relayCpu = relay.CpuPercentOver([&] { crowd.Chat(kMeasure); });
        gFigures.relayFanOutMs = MedianFanOut(crowd);
        state.counters["relay_cpu_percent"] = gFigures.relayCpu;
        state.counters["relay_fan_out_ms"] = gFigures.relayFanOutMs;
        gFigures.relayClients = crowd.Live();
        state.counters["clients_still_connected"] = static_cast<double>(crowd.Live());
        state.SetIterationTime(static_cast<double>(kMeasure.count()));
    }
}

const char* Verdict(bool measured, bool met)
{
    return !measured ? "not measured" : met ? "met" : "NOT met";
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    enet_initialize();
    benchmark::RegisterBenchmark("BM_LobbyServerChat", BM_LobbyServerChat)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("BM_BareRelayChat", BM_BareRelayChat)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();

    const Figures& f = gFigures;
    std::printf("clients still connected at the end: the lobby server %zu, the bare relay %zu, of %zu\n",
                f.serverClients, f.relayClients, kCrowdSize);
    const bool cpu = f.serverCpu >= 0 && f.relayCpu > 0;
    if (cpu)
        std::printf("CPU, %% of one core, %zu clients each chatting every %llds: the lobby server %.2f, the bare "
                    "relay %.2f (the floor): ratio %.2f\n",
                    kCrowdSize, static_cast<long long>(kChatPeriod.count()), f.serverCpu, f.relayCpu,
                    f.serverCpu / f.relayCpu);
    std::printf("goal: the server's CPU at most %.1f times the bare relay's: %s\n", kGoal,
                Verdict(cpu, cpu && f.serverCpu <= kGoal * f.relayCpu));
    const bool fanOut = f.serverFanOutMs >= 0 && f.relayFanOutMs > 0;
    if (fanOut)
        std::printf("fan-out of one line to all %zu (median of %d): the lobby server %.1f ms, the bare relay %.1f ms: "
                    "ratio %.2f\n",
                    kCrowdSize, kFanOutSamples, f.serverFanOutMs, f.relayFanOutMs,
                    f.serverFanOutMs / f.relayFanOutMs);
    std::printf("goal: the fan-out at most %.1f times the bare relay's: %s\n", kGoal,
                Verdict(fanOut, fanOut && f.serverFanOutMs <= kGoal * f.relayFanOutMs));
    benchmark::Shutdown();
    return 0;
}
