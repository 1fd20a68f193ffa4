// A card dropped on one seat and shown on the other, in a game relayed by the lobby server beside
// the same move in a direct game, in one run. Direct: A hosts, B joins at A's address. Relayed: a
// lobby server (the real program started from bootserver.txt), A hosts a proxy game through it
// and B joins it from the lobby's list; every message between them passes the server. A moves the
// top card of one of his zones onto another, back and forth; the time runs from A's drop to the
// end of B's pass that shows it. Before each move every program stalls one pass by a random part
// of a pass beyond its pace, so that the moves fall at random points of each other's pass cycles
// rather than at one phase. Beside them: a message of the move's length relayed by a bare ENet host
// between two bare ENet clients, each serviced as soon as it has something. Prints the medians and
// the ratio of relayed to direct, with no goal: both games wait for the programs' passes, which
// hide the relay's own cost, and the bare relay does none of a game's work. Needs an X display
// (the program opens its window).
#include "BenchRun.h"
#include "BenchStats.h"
#include "PassPhase.h"
#include "RawEnetPair.h"
#include "support/GameDriver.h"

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr const char* kDeck = "plugins/Quillmoor/decks/Moorland Scribes.dek";
const int kMoves = BenchSize(40, 4);
// Each step of a game waits this long at most: it ends as soon as the step is seen, and a loaded
// machine (a full test run beside the smoke run) may start the programs slowly.
constexpr auto kStepWait = std::chrono::seconds(60);
// The zones A moves between: the hand and the deck's first zone.
constexpr int kHand = 0;
constexpr int kDeckZone = 1;

struct Moves
{
    std::vector<double> millis;  // drop on A to shown on B, one per move
    size_t bytes = 0;            // what one move sent
};

std::string LobbyDump(GameDriver& driver)
{
    static int dumps = 0;
    const std::string file = "lobby" + std::to_string(++dumps) + ".txt";
    return driver.Run("lobbydump\t" + file) ? ReadTextFile(driver.Path() + "/" + file) : "";
}

// The id of the proxy game named name in a lobby dump ("game\t<id>\t<creator>\t<port>\t1\t...");
// "" when not listed.
std::string ProxyGameId(const std::string& dump, const std::string& name)
{
    for (const auto& fields : LobbyDumpLines(dump, "game"))
        if (fields.size() > 6 && fields[4] == "1" && fields[6] == name)
            return fields[1];
    return "";
}

// kMoves moves of A's card between two of his zones, each at a random phase of every program in
// programs; the milliseconds from each drop to B's showing it. Empty when B did not show one.
Moves TimeMoves(GameDriver& a, GameDriver& b, const std::vector<GameDriver*>& programs, unsigned seed)
{
    Moves moves;
    if (!a.Run(std::string("loaddeck\t") + kDeck) ||
        !WaitUntil([&] { return b.GameState() == a.GameState(); }, kStepWait))
        return moves;
    const std::string ann = a.SeatValue("you");
    const std::string state = a.GameState();
    int counts[2] = {CountAfter(ZoneLine(state, std::atoi(ann.c_str()), kHand), " cards "),
                     CountAfter(ZoneLine(state, std::atoi(ann.c_str()), kDeckZone), " cards ")};
    std::mt19937 random(seed);
    for (int i = 0; i < kMoves; ++i) {
        // Deck to hand, then back.
        const int from = i % 2 == 0 ? kDeckZone : kHand;
        const int to = from == kHand ? kDeckZone : kHand;
        const std::string before = ReadTextFile(b.Path() + "/driver-watch.txt");
        if (!ShiftPhases(programs, random) ||
            !b.Run(CommandLine({"watchzone", ann, std::to_string(to), std::to_string(counts[to] + 1)})) ||
            !a.Run(CommandLine({"move", ann, std::to_string(from), "0", ann, std::to_string(to), "0"})) ||
            !WaitUntil([&] { return ReadTextFile(b.Path() + "/driver-watch.txt").size() > before.size(); },
                       kStepWait))
            return {};
        --counts[from];
        ++counts[to];
        const std::vector<long long> moved = LastWatchLine(a, "moved");
        const long long shown = LastWatchLine(b, "seen").at(0);
        moves.bytes = static_cast<size_t>(moved.at(1));
        moves.millis.push_back(static_cast<double>(shown - moved.at(0)) / 1000.0);
    }
    return moves;
}

Moves DirectMoves(unsigned seed)
{
    GameDriver a("Ann");
    GameDriver b("Bob");
    const std::string port = std::to_string(FindFreeUdpPort());
    if (!a.Start() || !b.Start() || !a.Host(port, "2") || !a.WaitForSeatValue("status", "Game: hosting 1") ||
        !b.Join("127.0.0.1", port) || !b.WaitForSeatValue("status", "Game, players: 2"))
        return {};
    return TimeMoves(a, b, {&a, &b}, seed);
}

Moves RelayedMoves(unsigned seed)
{
    GameDriver server("Host");
    GameDriver a("Ann");
    GameDriver b("Bob");
    const std::string lobbyPort = std::to_string(FindFreeUdpPort());
    server.WriteFile("bootserver.txt", lobbyPort + "\r\n");
    if (!server.Start() || !a.Start() || !b.Start())
        return {};
    auto inLobby = [](GameDriver& driver) {
        return WaitUntil([&] { return std::atoi(LobbyDump(driver).c_str() + 4) > 0; }, kStepWait);
    };
    if (!inLobby(server) || !a.Run("lobbyconnect\t127.0.0.1\t" + lobbyPort) || !inLobby(a) ||
        !b.Run("lobbyconnect\t127.0.0.1\t" + lobbyPort) || !inLobby(b))
        return {};
    if (!a.Run("hostproxy\t" + std::to_string(FindFreeUdpPort()) + "\t2\t\tRelayed"))
        return {};
    std::string gameId;
    if (!WaitUntil([&] { return !(gameId = ProxyGameId(LobbyDump(b), "Relayed")).empty(); },
                   kStepWait) ||
        !b.Run("lobbyjoin\t" + gameId + "\t\t0") || !b.WaitForSeatValue("status", "Game, players: 2"))
        return {};
    return TimeMoves(a, b, {&server, &a, &b}, seed);
}

// Bytes of the move's length from one bare ENet client through a bare ENet relay to
// another, every host serviced at once; the median milliseconds of count messages.
std::vector<double> RawRelayMillis(size_t bytes, int count)
{
    RawEnetPair in;   // A's client to the relay's listener
    RawEnetPair out;  // the relay's second host to B's client
    std::vector<double> millis;
    if (!in.Connect(1) || !out.Connect(1))
        return millis;
    const std::string message(std::max<size_t>(bytes, 1), 'm');
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        enet_peer_send(in.toListener, 0, enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(in.client);
        bool shown = false;
        while (!shown && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            ENetEvent event;
            while (enet_host_service(in.listener, &event, 0) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    enet_peer_send(out.toClient, 0, event.packet);
                    enet_host_flush(out.listener);
                }
            while (enet_host_service(out.client, &event, 0) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    shown = true;
                    enet_packet_destroy(event.packet);
                }
            enet_host_service(in.client, &event, 0);
            enet_host_service(out.listener, &event, 0);
        }
        if (!shown)
            return {};
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return millis;
}

// "low-high" of values, in ms.
std::string Range(const std::vector<double>& values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.2f-%.2f", *low, *high);
    return text;
}

void BM_RelayedBesideDirectCardMove(benchmark::State& state)
{
    std::random_device seeds;
    for (auto _ : state) {
        const Moves direct = DirectMoves(seeds());
        const Moves relayed = RelayedMoves(seeds());
        if (direct.millis.empty() || relayed.millis.empty()) {
            state.SkipWithError(direct.millis.empty() ? "the direct game's move did not arrive"
                                                      : "the relayed game's move did not arrive");
            return;
        }
        const std::vector<double> bare = RawRelayMillis(relayed.bytes, kMoves);
        const double directMs = Median(direct.millis);
        const double relayedMs = Median(relayed.millis);
        const double bareMs = Median(bare);
        const double ratio = directMs > 0 ? relayedMs / directMs : 0.0;
        state.counters["direct_ms_median"] = directMs;
        state.counters["relayed_ms_median"] = relayedMs;
        state.counters["raw_relay_ms_median"] = bareMs;
        state.counters["ratio"] = ratio;
        std::printf("drop on A to shown on B, %d moves each at random phases of the programs' passes:\n"
                    "  direct game median %.2f ms (%s)\n"
                    "  relayed through the lobby server median %.2f ms (%s)\n"
                    "  the move's %zu bytes through a bare ENet relay: median %.3f ms (%s)\n"
                    "ratio relayed / direct %.2f; goal: none, as the passes both games wait for hide the relay's "
                    "own cost\n",
                    kMoves, directMs, Range(direct.millis).c_str(), relayedMs, Range(relayed.millis).c_str(),
                    relayed.bytes, bareMs, bare.empty() ? "not measured" : Range(bare).c_str(), ratio);
    }
}
BENCHMARK(BM_RelayedBesideDirectCardMove)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
