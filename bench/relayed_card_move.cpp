// A card dropped on one seat and shown on the other, in a game relayed by the lobby server beside
// the same move in a direct game, in one run. Direct: A hosts, B joins at A's address. Relayed: a
// lobby server (the real program started from bootserver.txt), A hosts a proxy game through it
// and B joins it from the lobby's list; every message between them passes the server. A moves the
// top card of his deck into his hand; the time runs from A's drop to the end of B's pass that
// shows it. Prints both medians, their ratio and whether the relayed move stays within the goal
// of twice the direct one. Needs an X display (the program opens its window).
#include "BenchStats.h"
#include "support/GameDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kDeck = "plugins/Quillmoor/decks/Moorland Scribes.dek";
constexpr int kMoves = 12;
constexpr double kGoalRatio = 2.0;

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

// kMoves moves of A's top deck card into his hand; the milliseconds from each drop to B's showing
// it. Empty when B did not show one.
std::vector<double> TimeMoves(GameDriver& a, GameDriver& b)
{
    std::vector<double> millis;
    if (!a.Run(std::string("loaddeck\t") + kDeck) ||
        !WaitUntil([&] { return b.GameState() == a.GameState(); }, std::chrono::seconds(15)))
        return millis;
    const std::string ann = a.SeatValue("you");
    for (int hand = 1; hand <= kMoves; ++hand) {
        const std::string before = ReadTextFile(b.Path() + "/driver-watch.txt");
        if (!b.Run("watchzone\t" + ann + "\t0\t" + std::to_string(hand)) ||
            !a.Run("move\t" + ann + "\t1\t0\t" + ann + "\t0\t0") ||
            !WaitUntil([&] { return ReadTextFile(b.Path() + "/driver-watch.txt").size() > before.size(); },
                       std::chrono::seconds(15)))
            return {};
        const long long drop = LastWatchLine(a, "moved").at(0);
        const long long shown = LastWatchLine(b, "seen").at(0);
        millis.push_back(static_cast<double>(shown - drop) / 1000.0);
    }
    return millis;
}

std::vector<double> DirectMoves()
{
    GameDriver a("Ann");
    GameDriver b("Bob");
    const std::string port = std::to_string(FindFreeUdpPort());
    if (!a.Start() || !b.Start() || !a.Host(port, "2") || !a.WaitForSeatValue("status", "Game: hosting 1") ||
        !b.Join("127.0.0.1", port) || !b.WaitForSeatValue("status", "Game, players: 2"))
        return {};
    return TimeMoves(a, b);
}

std::vector<double> RelayedMoves()
{
    GameDriver server("Host");
    GameDriver a("Ann");
    GameDriver b("Bob");
    const std::string lobbyPort = std::to_string(FindFreeUdpPort());
    server.WriteFile("bootserver.txt", lobbyPort + "\r\n");
    if (!server.Start() || !a.Start() || !b.Start())
        return {};
    auto inLobby = [](GameDriver& driver) {
        return WaitUntil([&] { return std::atoi(LobbyDump(driver).c_str() + 4) > 0; }, std::chrono::seconds(20));
    };
    if (!inLobby(server) || !a.Run("lobbyconnect\t127.0.0.1\t" + lobbyPort) || !inLobby(a) ||
        !b.Run("lobbyconnect\t127.0.0.1\t" + lobbyPort) || !inLobby(b))
        return {};
    if (!a.Run("hostproxy\t" + std::to_string(FindFreeUdpPort()) + "\t2\t\tRelayed"))
        return {};
    std::string gameId;
    if (!WaitUntil([&] { return !(gameId = ProxyGameId(LobbyDump(b), "Relayed")).empty(); }, std::chrono::seconds(15)) ||
        !b.Run("lobbyjoin\t" + gameId + "\t\t0") || !b.WaitForSeatValue("status", "Game, players: 2"))
        return {};
    return TimeMoves(a, b);
}

void BM_RelayedBesideDirectCardMove(benchmark::State& state)
{
    for (auto _ : state) {
        const std::vector<double> direct = DirectMoves();
        const std::vector<double> relayed = RelayedMoves();
        if (direct.empty() || relayed.empty()) {
            state.SkipWithError(direct.empty() ? "the direct game's move did not arrive"
                                               : "the relayed game's move did not arrive");
            return;
        }
        const double directMs = Median(direct);
        const double relayedMs = Median(relayed);
        const double ratio = directMs > 0 ? relayedMs / directMs : 0.0;
        state.counters["direct_ms_median"] = directMs;
        state.counters["relayed_ms_median"] = relayedMs;
        state.counters["ratio"] = ratio;
        std::printf("drop on A to shown on B, %d moves each: direct median %.2f ms (max %.2f), relayed through "
                    "the lobby server median %.2f ms (max %.2f); ratio %.2f, goal at most %.1fx: %s\n",
                    kMoves, directMs, *std::max_element(direct.begin(), direct.end()), relayedMs,
                    *std::max_element(relayed.begin(), relayed.end()), ratio, kGoalRatio,
                    ratio <= kGoalRatio ? "met" : "NOT met");
    }
}
BENCHMARK(BM_RelayedBesideDirectCardMove)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
