// What a picture from another player costs the seats shown it. A real seat hosts a game, a second
// real seat joins it, and a raw client joins with an avatar the seats lack and answers each seat's
// own avatar request with the picture: a PNG of 16383 x 32767 pixels in 1.6 MB (1.6 GB decoded); a
// 2048 x 2048 progressive JPEG that repeats a scan 20,000 times (328 KB) or 200,000 times (3.2 MB);
// a 2048 x 2048 TIFF of 300 samples a pixel (1.2 MB); each refused. And, for comparison, the
// largest picture the seats decode (a 2048 x 2048 PNG). Figures, for each seat: its peak resident
// memory (VmHWM) once the picture was handled, against its peak while the game ran before it; and
// its longest freeze, the longest a command of its driver waited from the picture's sending until
// it was handled and a second after. Goals: within 100 MB of the game's peak, no freeze of 1 s or
// more. Needs an X display (the programs open their windows).
#include "BenchRun.h"
#include "ProcessMemory.h"
#include "support/GameDriver.h"
#include "support/PictureFiles.h"
#include "support/RawGameClient.h"

#include "core/PeerPaths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kGoalKilobytes = 100 * 1024;
constexpr double kGoalFreezeMs = 1000.0;

struct SeatFigures
{
    long game = -1;     // kB
    long picture = -1;  // kB
    double longestFreezeMs = 0;
};

// Ann hosts, Bob joins, Eve (raw) joins with the avatar name and answers both seats' requests for
// it with picture. The figures of Ann's and Bob's seats, or an error.
std::vector<SeatFigures> MeasureSeats(const std::string& name, const std::string& picture, bool refused,
                                      std::string& error)
{
    GameDriver ann("Ann");
    GameDriver bob("Bob");
    const std::string port = std::to_string(FindFreeUdpPort());
    if (!ann.Start() || !bob.Start() || !ann.Host(port, "3") || !ann.WaitForSeatValue("status", "Game: hosting 1") ||
        !bob.Join("127.0.0.1", port) || !bob.WaitForSeatValue("status", "Game, players: 2")) {
        error = "the seats did not start a game";
        return {};
    }
    RawGameClient eve("Eve");
    eve.Entry().SetAvatarName(name);
    const std::string avatar = "images/avatars/" + name;
    const std::string request = std::to_string(kPeerFileAvatar) + "\n" + avatar + "\n";
    std::vector<int> askers;
    auto collectAskers = [&] {
        askers.clear();
        for (const RawMessage& message : eve.MessagesOfKind(GENERICGAMEFILEREQUEST))
            if (message.text == request && std::find(askers.begin(), askers.end(), message.sender) == askers.end())
                askers.push_back(message.sender);
        return askers.size() == 2;
    };
    if (!eve.Join(static_cast<unsigned short>(std::stoi(port))) ||
        !eve.PollUntil(collectAskers, std::chrono::seconds(30))) {
        error = "the seats did not both ask for the avatar";
        return {};
    }
    // A few frames with the joined player, so that the game's own peak is reached.
    eve.PollFor(std::chrono::seconds(2));
    std::vector<GameDriver*> seats = {&ann, &bob};
    std::vector<SeatFigures> figures(seats.size());
    for (size_t i = 0; i < seats.size(); ++i)
        figures[i].game = StatusKilobytes(seats[i]->Pid(), "VmHWM");
    for (int asker : askers)
        eve.SendGeneric(GENERICGAMEFILE, eve.YourId(), asker, false,
                        request + std::to_string(picture.size()) + "\n" + picture);
    const std::string received =
        "->Receiving " + avatar + " from Eve. (size: " + std::to_string(picture.size()) + " bytes)";
    const std::string skipped = "Skipped the file \"" + avatar + "\"";
    auto handled = [&](GameDriver& seat) {
        return CountLines(seat.GameLog(), received) == 1 &&
               (!refused || ReadTextFile(seat.Path() + "/000Debug.txt").find(skipped) != std::string::npos);
    };
    // Each seat's commands, one after another, until both handled the picture and a second after.
    const auto start = Clock::now();
    Clock::time_point done{};
    while (Clock::now() - start < std::chrono::seconds(300)) {
        for (size_t i = 0; i < seats.size(); ++i) {
            const auto sent = Clock::now();
            seats[i]->Run("dump\tping.txt", std::chrono::seconds(300));
            figures[i].longestFreezeMs = std::max(
                figures[i].longestFreezeMs, std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            eve.Poll();
        }
        if (done == Clock::time_point{} && handled(ann) && handled(bob))
            done = Clock::now();
        if (done != Clock::time_point{} && Clock::now() - done > std::chrono::seconds(1))
            break;
    }
    if (done == Clock::time_point{}) {
        error = "the seats did not handle the picture";
        return {};
    }
    for (size_t i = 0; i < seats.size(); ++i)
        figures[i].picture = StatusKilobytes(seats[i]->Pid(), "VmHWM");
    return figures;
}

void Report(benchmark::State& state, const char* what, const std::vector<SeatFigures>& figures)
{
    const char* seatNames[] = {"host", "other seat"};
    for (size_t i = 0; i < figures.size(); ++i) {
        const SeatFigures& seat = figures[i];
        const long extra = seat.picture - seat.game;
        const bool met = extra <= kGoalKilobytes && seat.longestFreezeMs < kGoalFreezeMs;
        std::printf("%s, %s: peak resident memory %.0f MB against the game's %.0f MB (+%.1f MB), longest freeze "
                    "%.0f ms (goals: within %ld MB, under %.0f ms): %s\n",
                    what, seatNames[i], seat.picture / 1024.0, seat.game / 1024.0, extra / 1024.0,
                    seat.longestFreezeMs, kGoalKilobytes / 1024, kGoalFreezeMs, met ? "met" : "NOT MET");
        const std::string prefix = i == 0 ? "host_" : "other_";
        state.counters[prefix + "game_MB"] = seat.game / 1024.0;
        state.counters[prefix + "picture_MB"] = seat.picture / 1024.0;
        state.counters[prefix + "extra_MB"] = extra / 1024.0;
        state.counters[prefix + "freeze_ms"] = seat.longestFreezeMs;
    }
}

std::string HugePng()
{
    return picture_files::BlackPng(16383, 32767);
}
std::string ScansJpeg()
{
    return picture_files::ProgressiveGreyJpeg(2048, 2048, 20000);
}
std::string ManyScansJpeg()
{
    return picture_files::ProgressiveGreyJpeg(2048, 2048, 200000);
}
std::string DeepTiff()
{
    return picture_files::BlackTiff({.width = 2048, .height = 2048, .samples = 300, .compression = 8});
}
std::string LargestPng()
{
    return picture_files::BlackPng(2048, 2048);
}

struct PictureCase
{
    const char* name;
    const char* what;
    const char* file;
    std::string (*make)();
    bool refused;
};

const PictureCase kCases[] = {
    {"BM_Picture/Refused", "PNG of 16383 x 32767 (refused)", "huge.png", HugePng, true},
    {"BM_Picture/Scans", "JPEG of 20,001 scans (refused)", "scans.jpg", ScansJpeg, true},
    {"BM_Picture/ManyScans", "JPEG of 200,001 scans (refused)", "many.jpg", ManyScansJpeg, true},
    {"BM_Picture/Samples", "TIFF of 300 samples a pixel (refused)", "deep.tif", DeepTiff, true},
    {"BM_Picture/LargestDecoded", "largest picture decoded (2048 x 2048)", "sent.png", LargestPng, false},
};

void BM_Picture(benchmark::State& state, const PictureCase& c)
{
    const std::string picture = c.make();
    std::vector<SeatFigures> figures;
    for (auto _ : state) {
        std::string error;
        figures = MeasureSeats(c.file, picture, c.refused, error);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    Report(state, c.what, figures);
}

}  // namespace

// In the smoke run the first two cases, since each starts two programs.
int main(int argc, char** argv)
{
    RegisterOnceEach(kCases, 2, BM_Picture);
    return RunBenchmarks(argc, argv);
}
