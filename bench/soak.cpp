// A long game between two real programs: Ann hosts, Bob joins, both load the sample deck, then both
// seats play a loop of scripted turns through the tests' program driver (draws, moves between
// their zones, shuffles, chat and a dice roll typed into the game log, turns and phases) for 10
// minutes, or for the seconds given as the first argument or in TAVVIKARD_SOAK_SECONDS. Both
// programs' resident memory is read after the first minute (half the run when it is shorter) and
// at the end, beside the floor: a bare window of the programs' size (BareWindow.h) that draws a
// frame every main-loop pass for the same time. Goal: each program ends within 30 MB of its
// reading after the first minute. Needs an X display (the programs open their windows).
#include "BareWindow.h"
#include "BenchFolder.h"
#include "ProcessMemory.h"
#include "app/MainLoop.h"
#include "support/GameDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kDeck = "plugins/Quillmoor/decks/Moorland Scribes.dek";
constexpr int kHand = 0;
constexpr int kFolio = 1;
constexpr int kArchive = 2;
constexpr int kDefaultSeconds = 600;
constexpr long kGoalKilobytes = 30 * 1024;

int gSeconds = kDefaultSeconds;

std::string Move(const std::string& owner, int zone, int toZone, bool bottom)
{
    return "move\t" + owner + "\t" + std::to_string(zone) + "\t0\t" + owner + "\t" + std::to_string(toZone) + "\t" +
           (bottom ? "1" : "0");
}

// One seat's share of a round: a card drawn, played to the archive and put back under the folio,
// the folio shuffled, a line of chat and a dice roll; the turn or the phase moves on.
std::vector<std::string> RoundOf(const std::string& you, const std::string& name, int round)
{
    return {"draw\t1",
            Move(you, kHand, kArchive, false),
            Move(you, kArchive, kFolio, true),
            "shuffle\t" + you + "\t" + std::to_string(kFolio),
            "type\t" + name + " plays round " + std::to_string(round) + ", your move",
            "type\t/roll",
            round % 2 == 0 ? "turn" : "phase"};
}

// A number of a setting line of the sample settings ("MAINWINDOWWIDTH"); fallback when absent.
int SettingNumber(const GameDriver& driver, const std::string& key, int fallback)
{
    const std::string text = ReadTextFile(driver.Path() + "/secure/Preferences.txt");
    const std::string name = key + ":";
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const size_t digits = at + name.size();
        size_t end = digits;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        if (end > digits)
            return std::stoi(text.substr(digits, end - digits));
    }
    return fallback;
}

int LineCount(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

struct Reading
{
    long host = -1;
    long joiner = -1;
    long floor = -1;
};

Reading Read(const GameDriver& host, const GameDriver& joiner, const TestProcess& floor)
{
    return {ResidentKilobytes(host.Pid()), ResidentKilobytes(joiner.Pid()), ResidentKilobytes(floor.Pid())};
}

void PrintReading(const char* when, const Reading& reading)
{
    std::printf("%-18s host %7ld kB   joiner %7ld kB   bare window %7ld kB\n", when, reading.host, reading.joiner,
                reading.floor);
    std::fflush(stdout);
}

void BM_Soak(benchmark::State& state)
{
    GameDriver host("Ann");
    GameDriver joiner("Bob");
    const std::string port = std::to_string(FindFreeUdpPort());
    if (!host.Start() || !joiner.Start() || !host.Host(port, "2") ||
        !host.WaitForSeatValue("status", "Game: hosting 1") || !joiner.Join("127.0.0.1", port) ||
        !joiner.WaitForSeatValue("status", "Game, players: 2") || !host.Run(std::string("loaddeck\t") + kDeck) ||
        !joiner.Run(std::string("loaddeck\t") + kDeck)) {
        state.SkipWithError("the two seats did not start their game");
        return;
    }
    const std::string ann = host.SeatValue("you");
    const std::string bob = joiner.SeatValue("you");
    TestProcess floor(OwnProgramPath(),
                      bench_bare_window::BareWindowArguments(SettingNumber(host, "MAINWINDOWWIDTH", 1024),
                                                             SettingNumber(host, "MAINWINDOWHEIGHT", 700), 0, 0,
                                                             kPassPeriodMs),
                      host.Path());

    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(gSeconds);
    const auto firstReadingAt = start + std::chrono::seconds(std::min(60, gSeconds / 2));
    // A line a minute after the first reading.
    auto nextMinute = start + std::chrono::minutes(2);
    Reading first;
    Reading last;
    int rounds = 0;
    int commands = 0;
    bool failed = false;
    for (auto _ : state) {
        while (Clock::now() < end && !failed) {
            ++rounds;
            const std::vector<std::string> ours = RoundOf(ann, "Ann", rounds);
            const std::vector<std::string> theirs = RoundOf(bob, "Bob", rounds);
            for (size_t i = 0; i < ours.size() && !failed; ++i) {
                failed = !host.Run(ours[i]) || !joiner.Run(theirs[i]);
                commands += 2;
            }
            if (first.host < 0 && Clock::now() >= firstReadingAt) {
                first = Read(host, joiner, floor);
                PrintReading("first reading:", first);
            }
            if (Clock::now() >= nextMinute) {
                const int minute =
                    static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(Clock::now() - start).count());
                PrintReading(("minute " + std::to_string(minute) + ":").c_str(), Read(host, joiner, floor));
                nextMinute += std::chrono::minutes(1);
            }
        }
        last = Read(host, joiner, floor);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    if (failed || !floor.Running()) {
        state.SkipWithError("a seat stopped running its commands, or the bare window ended");
        return;
    }
    PrintReading("end:", last);
    // The play took place: both seats logged it and hold the same game.
    const bool isSameGame = WaitUntil([&] { return host.GameState() == joiner.GameState(); }, std::chrono::seconds(15));
    std::printf("%d rounds, %d commands in %d s; game-log lines: host %d, joiner %d; the same game on both seats: %s\n",
                rounds, commands, gSeconds, LineCount(host.GameLog()), LineCount(joiner.GameLog()),
                isSameGame ? "yes" : "no");
    const long hostGrowth = last.host - first.host;
    const long joinerGrowth = last.joiner - first.joiner;
    const long floorGrowth = last.floor - first.floor;
    std::printf("growth since the first reading: host %+ld kB, joiner %+ld kB, bare window %+ld kB (the floor)\n",
                hostGrowth, joinerGrowth, floorGrowth);
    std::printf("goal: each program within %ld kB of its first reading: %s\n", kGoalKilobytes,
                std::labs(hostGrowth) <= kGoalKilobytes && std::labs(joinerGrowth) <= kGoalKilobytes ? "met"
                                                                                                   : "NOT met");
    state.counters["host_growth_kB"] = static_cast<double>(hostGrowth);
    state.counters["joiner_growth_kB"] = static_cast<double>(joinerGrowth);
    state.counters["floor_growth_kB"] = static_cast<double>(floorGrowth);
    state.counters["rounds"] = rounds;
    floor.Stop();
}
BENCHMARK(BM_Soak)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
    if (bench_bare_window::IsBareWindowRun(argc, argv))
        return bench_bare_window::RunBareWindow(argv);
    if (const char* text = std::getenv("TAVVIKARD_SOAK_SECONDS"))
        gSeconds = std::atoi(text);
    // A first argument that is a number of seconds is ours; the rest are the benchmark library's.
    if (argc > 1 && argv[1][0] >= '0' && argv[1][0] <= '9') {
        gSeconds = std::atoi(argv[1]);
        std::rotate(argv + 1, argv + 2, argv + argc);
        --argc;
    }
    if (gSeconds <= 0)
        gSeconds = kDefaultSeconds;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
