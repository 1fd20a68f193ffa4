// Joining a full game over loopback between two real processes: the host holds a 10-seat game
// (nine players with 30 zones of 100 cards each, 500 table cards) and a tenth player joins by
// address. The time runs from the join button to the joiner holding every zone's cards and every
// table card; the bytes are what the host sent for the join. Needs an X display (the program opens
// its window).
#include "support/GameDriver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <regex>
#include <string>

namespace {

constexpr int kPlayers = 10;
constexpr int kZones = 30;
constexpr int kCardsPerZone = 100;
constexpr int kTableCards = 500;
// The joiner's own zones are empty: the other nine players' cards are what travels.
constexpr int kJoinedZoneCards = (kPlayers - 1) * kZones * kCardsPerZone;
constexpr int kJoinedCards = kJoinedZoneCards + kTableCards;

// The sample plug-in with 30 game zones of its own (its shared zones stay).
void GiveThirtyZones(const GameDriver& driver)
{
    const std::string path = "plugins/Quillmoor/plugininfo.txt";
    std::string info = ReadTextFile(driver.Path() + "/" + path);
    info = std::regex_replace(info,
                              std::regex("<gamezone>(?:(?!</gamezone>)[\\s\\S])*?<isshared>no</isshared>"
                                         "[\\s\\S]*?</gamezone>\\s*"),
                              "");
    std::string zones;
    for (int z = 0; z < kZones; ++z)
        zones += "  <gamezone>\n    <label>Zone " + std::to_string(z) +
                 "</label>\n    <isshared>no</isshared>\n    <visibletoowner>yes</visibletoowner>\n"
                 "    <visibletoothers>no</visibletoothers>\n  </gamezone>\n";
    info = std::regex_replace(info, std::regex("<gamezone>"), zones + "  <gamezone>",
                              std::regex_constants::format_first_only);
    driver.WriteFile(path, info);
}

long long SeatNumber(GameDriver& driver, const std::string& key)
{
    return std::atoll(driver.SeatValue(key).c_str());
}

void BM_JoinToFullState(benchmark::State& state)
{
    GameDriver host("Host");
    GiveThirtyZones(host);
    const std::string port = std::to_string(FindFreeUdpPort());
    if (!host.Start() || !host.Host(port, std::to_string(kPlayers)) ||
        !host.WaitForSeatValue("status", "Game: hosting 1") ||
        !host.Run("deal\t" + std::to_string(kPlayers - 1) + "\t" + std::to_string(kCardsPerZone) + "\t" +
                  std::to_string(kTableCards))) {
        state.SkipWithError("the host did not start its game");
        return;
    }
    long long bytes = 0;
    long long tableCards = 0;
    int joins = 0;
    for (auto _ : state) {
        GameDriver joiner("Joiner " + std::to_string(joins++));
        GiveThirtyZones(joiner);
        const long long sentBefore = SeatNumber(host, "bytessent");
        if (!joiner.Start() || !joiner.Run("watch\t" + std::to_string(kJoinedCards)) ||
            !joiner.Join("127.0.0.1", port) ||
            !WaitUntil([&] { return !ReadTextFile(joiner.Path() + "/driver-watch.txt").empty(); },
                       std::chrono::seconds(60))) {
            state.SkipWithError("the joiner did not receive the game");
            break;
        }
        const std::string watched = ReadTextFile(joiner.Path() + "/driver-watch.txt");
        const double ms = std::atof(watched.substr(watched.find(' ') + 1).c_str());
        state.SetIterationTime(ms / 1000.0);
        std::printf("join %d: %.0f ms\n", joins, ms);
        bytes = SeatNumber(host, "bytessent") - sentBefore;
        const std::string game = joiner.GameState();
        tableCards = std::atoll(game.substr(game.find("table ") + 6).c_str());
        joiner.Menu("Disconnect from Game");
        host.WaitForSeatValue("status", "Game: hosting " + std::to_string(kPlayers - 1));
    }
    state.counters["bytes_sent"] = static_cast<double>(bytes);
    state.counters["zone_cards"] = kJoinedZoneCards;
    state.counters["table_cards_received"] = static_cast<double>(tableCards);
    std::printf("join of a %d-seat game: %lld bytes sent by the host, %lld of %d table cards shown\n", kPlayers, bytes,
                tableCards, kTableCards);
}
BENCHMARK(BM_JoinToFullState)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
