// A card dropped on one seat and shown on another over loopback: three real processes, a host and
// two joiners A and B; A moves the top card of his deck into his hand and the host relays the
// move to B. Counts B's main-loop passes that began after the drop up to the one that shows the
// card (1: B showed it in its first pass after the relayed message could arrive), and the
// milliseconds from the drop to that pass's end. Needs an X display (the program opens its window).
#include "support/GameDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kDeck = "plugins/Quillmoor/decks/Moorland Scribes.dek";
constexpr int kMoves = 12;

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
    }
    if (passes.empty())
        return;
    auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    state.counters["passes_median"] = median(passes);
    state.counters["passes_max"] = *std::max_element(passes.begin(), passes.end());
    state.counters["ms_median"] = median(millis);
    std::printf("drop on A to shown on B (host relays), %zu moves: passes of B median %.0f max %.0f, "
                "ms median %.2f max %.2f\n",
                passes.size(), median(passes), *std::max_element(passes.begin(), passes.end()), median(millis),
                *std::max_element(millis.begin(), millis.end()));
}
BENCHMARK(BM_DropToShownOnAnotherSeat)->Iterations(kMoves)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
