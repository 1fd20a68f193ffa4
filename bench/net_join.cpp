// Joining a full game over loopback between two real processes: the host holds a 10-seat game
// (nine players with 30 zones of 100 cards each, 500 table cards) and a tenth player joins by
// address. The time runs from the join button to the end of the joiner's pass work or pause after
// which it holds every zone's cards and every table card; the passes are the joiner's main-loop
// passes from the one that accepted the connection to that one, both counted. The goal: 2 passes
// at most, for the median join. The floor is the bytes the host sent for the join, in one packet
// per zone and one for the table, between two raw ENet hosts in this process; beside it, the
// connect-and-admit handshake of those raw hosts. Needs an X display (the program opens its window).
#include "BenchRun.h"
#include "BenchStats.h"
#include "RawEnetPair.h"
#include "support/GameDriver.h"

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kPlayers = 10;
constexpr int kZones = 30;
constexpr int kCardsPerZone = 100;
constexpr int kTableCards = 500;
// The joiner's own zones are empty: the other nine players' cards are what travels.
constexpr int kJoinedZoneCards = (kPlayers - 1) * kZones * kCardsPerZone;
constexpr int kJoinedCards = kJoinedZoneCards + kTableCards;
// The floor's packets: the host sends a zone's cards in one message and the table's in one.
constexpr int kJoinMessages = kPlayers * kZones + 1;
constexpr long long kGoalPasses = 2;

// The sample plug-in with 30 game zones of its own (its shared zones stay).
void GiveThirtyZones(const GameDriver& driver)
{
    const std::string path = "plugins/Quillmoor/plugininfo.txt";
    const std::string open = "<gamezone>";
    const std::string close = "</gamezone>";
    std::string info = ReadTextFile(driver.Path() + "/" + path);
    // Each zone that is not shared goes, with the blanks after it.
    for (size_t at = info.find(open); at != std::string::npos; at = info.find(open, at)) {
        const size_t end = info.find(close, at);
        if (end == std::string::npos)
            break;
        const size_t shared = info.find("<isshared>no</isshared>", at);
        if (shared == std::string::npos || shared > end) {
            at = end + close.size();
            continue;
        }
        size_t after = end + close.size();
        while (after < info.size() && std::isspace(static_cast<unsigned char>(info[after])))
            ++after;
        info.erase(at, after - at);
    }
    std::string zones;
    for (int z = 0; z < kZones; ++z)
        zones += "  <gamezone>\n    <label>Zone " + std::to_string(z) +
                 "</label>\n    <isshared>no</isshared>\n    <visibletoowner>yes</visibletoowner>\n"
                 "    <visibletoothers>no</visibletoothers>\n  </gamezone>\n";
    if (const size_t first = info.find(open); first != std::string::npos)
        info.insert(first, zones + "  ");
    driver.WriteFile(path, info);
}

long long SeatNumber(GameDriver& driver, const std::string& key)
{
    return std::atoll(driver.SeatValue(key).c_str());
}

// Milliseconds to carry bytes from one raw ENet host to another over loopback, reliable, in
// packets of equal size, polling both without a pause; -1 when they do not connect.
double RawTransferMs(long long bytes, int packets)
{
    RawEnetPair pair;
    if (!pair.Connect(1))
        return -1;
    ENetHost* sender = pair.client;
    ENetHost* receiver = pair.listener;
    ENetPeer* toReceiver = pair.toListener;
    ENetEvent event;
    const std::vector<unsigned char> payload(static_cast<size_t>(bytes / packets), 'x');
    long long received = 0;
    const long long expected = static_cast<long long>(payload.size()) * packets;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < packets; ++i)
        enet_peer_send(toReceiver, 0,
                       enet_packet_create(payload.data(), payload.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(sender);
    while (received < expected && std::chrono::steady_clock::now() < start + std::chrono::seconds(5)) {
        enet_host_service(sender, &event, 0);
        while (enet_host_service(receiver, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                received += static_cast<long long>(event.packet->dataLength);
                enet_packet_destroy(event.packet);
            }
    }
    if (received != expected)
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Milliseconds for two raw ENet hosts to connect and admit each other over loopback; -1 when
// they do not.
double RawHandshakeMs()
{
    RawEnetPair pair;
    bool connected = false;
    const double ms = TimeMs([&pair, &connected] { connected = pair.Connect(1); });
    return connected ? ms : -1;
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
    std::vector<double> millis;
    std::vector<long long> passes;
    std::vector<double> floors, handshakes;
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
        // "<cards> <ms> <passes>"
        std::istringstream watched(ReadTextFile(joiner.Path() + "/driver-watch.txt"));
        long long cards = 0;
        double ms = 0;
        long long joinPasses = -1;
        watched >> cards >> ms >> joinPasses;
        state.SetIterationTime(ms / 1000.0);
        millis.push_back(ms);
        passes.push_back(joinPasses);
        bytes = SeatNumber(host, "bytessent") - sentBefore;
        const double floor = RawTransferMs(bytes, kJoinMessages);
        const double handshake = RawHandshakeMs();
        handshakes.push_back(handshake);
        floors.push_back(floor);
        std::printf("join %d: %.0f ms, %lld passes after the acceptance (goal %lld: %s); floor %.2f ms for %lld "
                    "bytes in %d raw ENet packets, ratio %.0f; raw ENet's connect-and-admit handshake %.2f ms\n",
                    joins, ms, joinPasses, kGoalPasses,
                    joinPasses >= 1 && joinPasses <= kGoalPasses ? "met" : "EXCEEDED", floor, bytes, kJoinMessages,
                    floor > 0 ? ms / floor : 0.0, handshake);
        const std::string game = joiner.GameState();
        tableCards = std::atoll(game.substr(game.find("table ") + 6).c_str());
        joiner.Menu("Disconnect from Game");
        host.WaitForSeatValue("status", "Game: hosting " + std::to_string(kPlayers - 1));
    }
    if (millis.empty())
        return;
    const long long worst = *std::max_element(passes.begin(), passes.end());
    // Judged on the median join: under load the game's packets arrive spread over more passes.
    std::vector<double> passCounts(passes.begin(), passes.end());
    const double medianPasses = Median(passCounts);
    const bool met = medianPasses >= 1 && medianPasses <= kGoalPasses;
    std::printf("%zu joins: %.0f-%.0f ms, %lld-%lld passes after the acceptance; floor (the join's bytes between raw "
                "ENet hosts) median %.2f ms, ratio %.0f; raw ENet's connect-and-admit handshake median %.2f ms\n",
                millis.size(), *std::min_element(millis.begin(), millis.end()),
                *std::max_element(millis.begin(), millis.end()), *std::min_element(passes.begin(), passes.end()), worst,
                Median(floors), Median(floors) > 0 ? Median(millis) / Median(floors) : 0.0, Median(handshakes));
    char spread[64];
    std::snprintf(spread, sizeof spread, "median %.3g, at best %lld, at worst %lld", medianPasses,
                  *std::min_element(passes.begin(), passes.end()), worst);
    ReportGoal("join", "the joiner holds the whole game within " + std::to_string(kGoalPasses) +
                           " passes after the acceptance, median of " + std::to_string(passes.size()) + " joins (" +
                           spread + ")",
               true, met);
    state.counters["passes_max"] = static_cast<double>(worst);
    state.counters["bytes_sent"] = static_cast<double>(bytes);
    state.counters["zone_cards"] = kJoinedZoneCards;
    state.counters["table_cards_received"] = static_cast<double>(tableCards);
    std::printf("join of a %d-seat game: %lld bytes sent by the host, %lld of %d table cards shown\n", kPlayers, bytes,
                tableCards, kTableCards);
}
BENCHMARK(BM_JoinToFullState)->Iterations(BenchSize(5, 1))->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
