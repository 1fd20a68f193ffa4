// A card dropped on one seat and shown on another over loopback: three real processes, a host and
// two joiners A and B; A moves the top card of his deck into his hand and the host relays the
// move to B. Counts B's main-loop passes that began after the drop up to the one that shows the
// card (1: B showed it in its first pass after the relayed message could arrive), and the
// milliseconds from the drop to that pass's end. The floor is the relay done by raw ENet: a small
// packet carried over loopback one hop and back the other way (A to host, host to B) between two
// raw hosts in this process. Goal: B shows every moved card within 2 of its passes. Needs an X
// display (the program opens its window).
#include "BenchRun.h"
#include "BenchStats.h"
#include "RawEnetPair.h"
#include "support/GameDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kDeck = "plugins/Quillmoor/decks/Moorland Scribes.dek";
const int kMoves = BenchSize(12, 2);
constexpr double kGoalPasses = 2;

// Waits until host receives a packet; false after a second.
bool ReceiveOn(ENetHost* host, ENetHost* other)
{
    ENetEvent event;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < giveUp) {
        enet_host_service(other, &event, 0);
        if (enet_host_service(host, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) {
            enet_packet_destroy(event.packet);
            return true;
        }
    }
    return false;
}

// Milliseconds for raw ENet to carry a move-sized packet one hop and on another: -1 when it
// does not arrive.
double RawRelayMs()
{
    RawEnetPair pair;
    if (!pair.Connect(1))
        return -1;
    const unsigned char move[32] = {};
    bool arrived = false;
    const double ms = TimeMs([&] {
        enet_peer_send(pair.toListener, 0, enet_packet_create(move, sizeof move, ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(pair.client);
        arrived = ReceiveOn(pair.listener, pair.client);
        enet_peer_send(pair.toClient, 0, enet_packet_create(move, sizeof move, ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(pair.listener);
        arrived = arrived && ReceiveOn(pair.client, pair.listener);
    });
    return arrived ? ms : -1;
}

void BM_DropToShownOnAnotherSeat(benchmark::State& state)
{
    GameDriver host("Host");
    GameDriver a("Ann");
    GameDriver b("Bob");
    const std::string port = std::to_string(FindFreeUdpPort());
    if (!host.Start() || !a.Start() || !b.Start() || !host.Host(port, "3") ||
        !host.WaitForSeatValue("status", "Game: hosting 1") || !a.Join("127.0.0.1", port) ||
        !a.WaitForSeatValue("status", "Game, players: 2") || !b.Join("127.0.0.1", port) ||
        !b.WaitForSeatValue("status", "Game, players: 3") || !a.Run(std::string("loaddeck\t") + kDeck)) {
        state.SkipWithError("the three seats did not start their game");
        return;
    }
    const std::string ann = a.SeatValue("you");
    if (!WaitUntil([&] { return b.GameState() == a.GameState(); }, std::chrono::seconds(15))) {
        state.SkipWithError("B did not receive A's deck");
        return;
    }
    std::vector<double> passes;
    std::vector<double> millis;
    std::vector<double> floors;
    int hand = 0;
    for (auto _ : state) {
        ++hand;
        const std::string before = ReadTextFile(b.Path() + "/driver-watch.txt");
        if (!b.Run("watchzone\t" + ann + "\t0\t" + std::to_string(hand)) ||
            !a.Run("move\t" + ann + "\t1\t0\t" + ann + "\t0\t0") ||
            !WaitUntil([&] { return ReadTextFile(b.Path() + "/driver-watch.txt").size() > before.size(); },
                       std::chrono::seconds(15))) {
            state.SkipWithError("B did not show the moved card");
            break;
        }
        const std::vector<long long> moved = LastWatchLine(a, "moved");
        const std::vector<long long> seen = LastWatchLine(b, "seen");
        const long long drop = moved.at(0);
        const long long shown = seen.at(0);
        // The pass that shows the card counts too.
        const long long after =
            std::count_if(seen.begin() + 1, seen.end(), [&](long long start) { return start > drop; });
        passes.push_back(static_cast<double>(after));
        millis.push_back(static_cast<double>(shown - drop) / 1000.0);
        state.SetIterationTime(static_cast<double>(shown - drop) / 1e6);
        floors.push_back(RawRelayMs());
    }
    if (passes.empty())
        return;
    state.counters["passes_median"] = Median(passes);
    state.counters["passes_max"] = *std::max_element(passes.begin(), passes.end());
    state.counters["ms_median"] = Median(millis);
    std::printf("drop on A to shown on B (host relays), %zu moves: passes of B median %.0f max %.0f, "
                "ms median %.2f max %.2f\n",
                passes.size(), Median(passes), *std::max_element(passes.begin(), passes.end()), Median(millis),
                *std::max_element(millis.begin(), millis.end()));
    // B's passes are paced, so the milliseconds are set by the pacing; the goal is on the passes.
    std::printf("floor (raw ENet carrying the move over both hops) median %.3f ms: ratio %.0f\n", Median(floors),
                Median(floors) > 0 ? Median(millis) / Median(floors) : 0.0);
    const double worst = *std::max_element(passes.begin(), passes.end());
    ReportGoal("passes", "B shows every moved card within " + FormatFigure("%.0f", kGoalPasses) +
                             " of its passes (at worst " + FormatFigure("%.0f", worst) + ")",
               true, worst <= kGoalPasses);
}
BENCHMARK(BM_DropToShownOnAnotherSeat)->Iterations(kMoves)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
