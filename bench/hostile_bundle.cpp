// What a bundle of the peer layer from a client costs a lobby server and a game host. A raw
// connection (its own ENet handshake) sends one bundled packet of one-byte parts: 11 million parts
// in 33 MB, or 1 million in 3 MB. At the lobby server the connection never logs in, and from the
// bundle's start an honest guest logs in every half second; at the game host the connection never
// joins, and the host's own commands are timed meanwhile. Figures: the program's
// peak resident memory (VmHWM) once the bundle was refused, against its peak before; the longest
// wait of a login (lobby) or of a command (host) from the bundle's start until 5 s after its
// refusal. Goals: within 200 MB of the peak before, and every login or command answered within
// 2 s. Needs an X display (the programs open their windows).
#include "BenchRun.h"
#include "ProcessMemory.h"
#include "support/GameDriver.h"
#include "support/NetLogNotes.h"
#include "support/RawLobbyClient.h"
#include "support/RawPeerLink.h"

#include "net/NetLog.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kGoalKilobytes = 200 * 1024;
constexpr double kGoalWaitMs = 2000.0;

struct Figures
{
    long before = -1;  // kB
    long after = -1;   // kB
    double longestWaitMs = -1;
    double refusedAfterMs = -1;  // from the bundle's start to its line
};

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sends bundle on link and keeps the link served, calling probe (which returns how long the
// program took to answer it, in ms, or -1 for no answer) from firstProbe on every half second,
// until the refusal's line is in the program's net log at netLog and 5 s more have passed (1 s in
// the smoke run). Fills in figures' waits; false, with why, when no refusal came within 120 s.
bool SendAndProbe(RawPeerLink& link, const std::vector<unsigned char>& bundle, const std::string& netLog,
                  const std::function<double()>& probe, std::chrono::milliseconds firstProbe, Figures& figures)
{
    figures.longestWaitMs = 0;
    const auto start = Clock::now();
    link.Send(bundle);
    auto nextProbe = start + firstProbe;
    Clock::time_point refused{};
    while (Clock::now() - start < std::chrono::seconds(120)) {
        link.Drain(2);
        if (refused == Clock::time_point{} && !NetLogNotes(netLog).empty()) {
            refused = Clock::now();
            figures.refusedAfterMs = MsSince(start);
        }
        if (refused != Clock::time_point{} && Clock::now() - refused > std::chrono::seconds(BenchSize(5, 1)))
            return true;
        if (Clock::now() >= nextProbe) {
            const double ms = probe();
            figures.longestWaitMs = ms < 0 ? 1e9 : std::max(figures.longestWaitMs, ms);
            nextProbe = Clock::now() + std::chrono::milliseconds(500);
        }
    }
    return false;
}

void Report(benchmark::State& state, const char* what, const Figures& figures, const char* waitName)
{
    const long extra = figures.after - figures.before;
    const bool met = extra <= kGoalKilobytes && figures.longestWaitMs <= kGoalWaitMs;
    std::printf("%s: peak resident memory %.0f MB against %.0f MB before (+%.1f MB), refused %.0f ms after it "
                "began to go, longest %s %.0f ms (goals: within %ld MB, %.0f ms): %s\n",
                what, figures.after / 1024.0, figures.before / 1024.0, extra / 1024.0, figures.refusedAfterMs,
                waitName, figures.longestWaitMs, kGoalKilobytes / 1024, kGoalWaitMs, met ? "met" : "NOT MET");
    state.counters["before_MB"] = figures.before / 1024.0;
    state.counters["after_MB"] = figures.after / 1024.0;
    state.counters["extra_MB"] = extra / 1024.0;
    state.counters["longest_wait_ms"] = figures.longestWaitMs;
}

// The lobby server with no account, up once its operator is in.
bool StartLobby(GameDriver& server, unsigned short& port)
{
    port = static_cast<unsigned short>(FindFreeUdpPort());
    server.WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    server.WriteFile("secure/AccountRecord.txt", "<accountrecord version=\"1\">\n</accountrecord>\n");
    if (!server.Start())
        return false;
    return WaitUntil(
        [&] {
            RawLobbyClient probe("Probe");
            return probe.Login(port, std::chrono::seconds(2));
        },
        std::chrono::seconds(60));
}

// A lobby server with no account: a stranger's bundle, and guests' logins timed from its start.
bool MeasureLobby(const std::vector<unsigned char>& bundle, Figures& figures, std::string& error)
{
    GameDriver server("Host");
    unsigned short port = 0;
    if (!StartLobby(server, port)) {
        error = "the lobby server did not come up";
        return false;
    }
    figures.before = StatusKilobytes(server.Pid(), "VmHWM");
    RawPeerLink stranger("127.0.0.2");
    if (stranger.Join(port, NetGuid{0x5EED}, "") != 0) {
        error = "the raw connection was not admitted";
        return false;
    }
    int logins = 0;
    const auto login = [&] {
        RawLobbyClient guest("Guest" + std::to_string(++logins));
        guest.ComeFrom("127.0.1." + std::to_string(logins % 200 + 10));
        if (!guest.Connect(port, "", std::chrono::seconds(30)))
            return -1.0;
        const auto sentAt = Clock::now();
        guest.SendLogin();
        if (!guest.PollUntil([&] { return guest.YourId() >= 0; }, std::chrono::seconds(30)))
            return -1.0;
        const double ms = MsSince(sentAt);
        guest.Close(true);
        return ms;
    };
    if (!SendAndProbe(stranger, bundle, server.Path() + "/" + kNetLogFileName, login, std::chrono::milliseconds(0),
                      figures)) {
        error = "the bundle was not refused within 120 s";
        return false;
    }
    figures.after = StatusKilobytes(server.Pid(), "VmHWM");
    return true;
}

// A game host: a stranger's bundle, and the host's commands timed from the start.
bool MeasureHost(const std::vector<unsigned char>& bundle, Figures& figures, std::string& error)
{
    GameDriver ann("Ann");
    const unsigned short port = static_cast<unsigned short>(FindFreeUdpPort());
    if (!ann.Start() || !ann.Host(std::to_string(port), "2") || !ann.WaitForSeatValue("status", "Game: hosting 1")) {
        error = "the host did not host";
        return false;
    }
    figures.before = StatusKilobytes(ann.Pid(), "VmHWM");
    RawPeerLink stranger("127.0.0.1");
    if (stranger.Join(port, NetGuid{0xBAD}, "") != 0) {
        error = "the raw connection was not admitted";
        return false;
    }
    const auto command = [&] {
        const auto sentAt = Clock::now();
        return ann.Run("dump\tping.txt", std::chrono::seconds(60)) ? MsSince(sentAt) : -1.0;
    };
    if (!SendAndProbe(stranger, bundle, ann.Path() + "/" + kNetLogFileName, command, std::chrono::milliseconds(0),
                      figures)) {
        error = "the bundle was not refused within 120 s";
        return false;
    }
    figures.after = StatusKilobytes(ann.Pid(), "VmHWM");
    return true;
}

struct BundleCase
{
    const char* name;
    const char* what;
    bool (*measure)(const std::vector<unsigned char>&, Figures&, std::string&);
    const char* waitName;
    size_t parts;
};

const BundleCase kCases[] = {
    {"BM_LobbyServer/OneMillionParts", "lobby server, 1,000,000 parts in 3 MB", MeasureLobby, "login wait", 1000000},
    {"BM_GameHost/OneMillionParts", "game host, 1,000,000 parts in 3 MB", MeasureHost, "command", 1000000},
    {"BM_LobbyServer/ElevenMillionParts", "lobby server, 11,000,000 parts in 33 MB", MeasureLobby, "login wait",
     11000000},
    {"BM_GameHost/ElevenMillionParts", "game host, 11,000,000 parts in 33 MB", MeasureHost, "command", 11000000},
};

void RunCase(benchmark::State& state, const BundleCase& c)
{
    const std::vector<unsigned char> bundle = OneByteBundle(IsSmokeRun() ? 1000 : c.parts);
    Figures figures;
    for (auto _ : state) {
        std::string error;
        if (!c.measure(bundle, figures, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    Report(state, c.what, figures, c.waitName);
}

}  // namespace

// In the smoke run one case at each program, with a small bundle.
int main(int argc, char** argv)
{
    RegisterOnceEach(kCases, 2, RunCase);
    return RunBenchmarks(argc, argv);
}
