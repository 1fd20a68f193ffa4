// The memory a picture from another player costs a seat. A real seat hosts a game; a raw client
// joins with an avatar the seat lacks and answers the seat's own avatar request with a PNG: once
// with a picture of 16383 x 32767 pixels in 1.6 MB (1.6 GB decoded), which the seat refuses,
// and once with the largest picture it decodes (2048 x 2048). The figure is the seat's peak
// resident memory (VmHWM) once the picture was handled, against its peak while the game ran
// before it. Goal: within 100 MB of the game's. Needs an X display (the program opens its window).
#include "ProcessMemory.h"
#include "support/GameDriver.h"
#include "support/PictureFiles.h"
#include "support/RawGameClient.h"

#include "core/PeerPaths.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr long kGoalKilobytes = 100 * 1024;
constexpr const char* kAvatar = "images/avatars/sent.png";

struct Peaks
{
    long game = -1;
    long picture = -1;
};

// One seat, one picture: the seat's peak before the picture and after it was shown or, when
// refused, refused with its line.
Peaks MeasureSeat(const std::string& picture, bool refused, std::string& error)
{
    GameDriver ann("Ann");
    const std::string port = std::to_string(FindFreeUdpPort());
    if (!ann.Start() || !ann.Host(port, "2") || !ann.WaitForSeatValue("status", "Game: hosting 1")) {
        error = "the seat did not host";
        return {};
    }
    RawGameClient eve("Eve");
    eve.Entry().SetAvatarName("sent.png");
    const std::string request = std::to_string(kPeerFileAvatar) + "\n" + kAvatar + "\n";
    if (!eve.Join(static_cast<unsigned short>(std::stoi(port))) ||
        !eve.PollUntil(
            [&] {
                for (const RawMessage& message : eve.MessagesOfKind(GENERICGAMEFILEREQUEST))
                    if (message.text == request)
                        return true;
                return false;
            },
            std::chrono::seconds(15))) {
        error = "the seat did not ask for the avatar";
        return {};
    }
    // A few frames with the joined player, so that the game's own peak is reached.
    eve.PollFor(std::chrono::seconds(2));
    Peaks peaks;
    peaks.game = StatusKilobytes(ann.Pid(), "VmHWM");
    eve.SendGeneric(GENERICGAMEFILE, eve.YourId(), 1, false,
                    std::to_string(kPeerFileAvatar) + "\n" + kAvatar + "\n" + std::to_string(picture.size()) + "\n" +
                        picture);
    const std::string received = "->Receiving " + std::string(kAvatar) + " from Eve. (size: " +
                                 std::to_string(picture.size()) + " bytes)";
    const std::string skipped = "Skipped the file \"" + std::string(kAvatar) + "\"";
    if (!eve.PollUntil([&] { return CountLines(ann.GameLog(), received) == 1; }, std::chrono::seconds(60)) ||
        (refused && !eve.PollUntil(
                        [&] { return ReadTextFile(ann.Path() + "/000Debug.txt").find(skipped) != std::string::npos; },
                        std::chrono::seconds(60)))) {
        error = "the seat did not take the picture";
        return {};
    }
    // The seat's next command waits for the pass that handled the picture and a few after it.
    for (int i = 0; i < 3; ++i)
        ann.Run("dump\tafter.txt", std::chrono::seconds(60));
    eve.PollFor(std::chrono::seconds(1));
    peaks.picture = StatusKilobytes(ann.Pid(), "VmHWM");
    return peaks;
}

void Report(benchmark::State& state, const char* what, const Peaks& peaks)
{
    const long extra = peaks.picture - peaks.game;
    std::printf("%s: peak resident memory %.0f MB against the game's %.0f MB (+%.1f MB; goal within %ld MB: %s)\n",
                what, peaks.picture / 1024.0, peaks.game / 1024.0, extra / 1024.0, kGoalKilobytes / 1024,
                extra <= kGoalKilobytes ? "met" : "NOT MET");
    state.counters["game_MB"] = peaks.game / 1024.0;
    state.counters["picture_MB"] = peaks.picture / 1024.0;
    state.counters["extra_MB"] = extra / 1024.0;
}

// One run of MeasureSeat with a black PNG of width x height pixels, which the seat refuses or not.
void BM_Picture(benchmark::State& state, const char* what, uint32_t width, uint32_t height, bool refused)
{
    const std::string picture = picture_files::BlackPng(width, height);
    Peaks peaks;
    for (auto _ : state) {
        std::string error;
        peaks = MeasureSeat(picture, refused, error);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    Report(state, what, peaks);
}
BENCHMARK_CAPTURE(BM_Picture, Refused, "hostile picture (16383 x 32767, refused)", 16383, 32767, true)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, LargestDecoded, "largest picture decoded (2048 x 2048)", 2048, 2048, false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
