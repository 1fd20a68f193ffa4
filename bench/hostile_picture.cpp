// What a picture from another player costs the seats shown it. A real seat hosts a game, a second
// real seat joins it, and a raw client joins with an avatar the seats lack and answers each seat's
// own avatar request with the picture (at most 4 MB): a PNG of 16383 x 32767 pixels in 1.6 MB (1.6
// GB decoded); a 2048 x 2048 progressive JPEG that repeats a scan 20,000 times (328 KB) or 200,000
// times (3.2 MB); a 2048 x 2048 TIFF of 300 samples a pixel (1.2 MB); a 2048 x 2048 PNG whose data
// runs on by 3 GB of zeros past its rows (2.9 MB); a 2048 x 2048 GIF that clears its code table
// before every pixel (3.2 MB); a 2048 x 2048 TIFF whose 2048 strips of PackBits share one run of
// no-op bytes (164 KB, which the decoder would read once a strip); each refused. And what the
// seats decode: a 2048 x 2048 PNG with 500 text chunks of 7.9 MB each once inflated (3.9 MB), the
// 2048 x 2048 GIF that clears its code table as often as a picture may, and, for comparison, the
// largest PNG and JPEG (2048 x 2048). Figures, for each seat: its peak resident memory (VmHWM) once
// the picture was handled, against its peak while the game ran before it; and its longest freeze,
// the longest a command of its driver waited from the picture's sending until it was handled and a
// second after. Goals: within 100 MB of the game's peak, no freeze of 1 s or more. Needs an X
// display (the programs open their windows).
//
// Then pictures larger than an avatar may be, as a plug-in or a download brings them (at most 32
// MB), checked and decoded in this process as a seat does it: a PNG with 999 text chunks (7.7 MB),
// a TIFF whose one strip is 32 MB of PackBits no-ops (the most a TIFF may make its decoder read),
// a 2048 x 2048 arithmetic-coded JPEG (28 MB, refused), a 2048 x 2048 PNG of 16-bit RGBA whose
// data runs on by 30 GB (29 MB, refused after the most inflating a check does), and the GIF that
// clears as often as a picture may after a comment of 28 MB in one-byte blocks. Figures: the time
// taken and the peak resident memory added, with the same goals.
#include "BenchRun.h"
#include "ProcessMemory.h"
#include "support/GameDriver.h"
#include "support/PictureFiles.h"
#include "support/RawGameClient.h"

#include "core/Files.h"
#include "core/PeerPaths.h"
#include "ui/images/PictureHeader.h"

#include <SDL/SDL.h>
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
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
    // Each seat's commands, one after another in a thread of the seat's own (so that a seat frozen
    // while the other's command is waited for is seen), until both handled the picture and a
    // second after; Eve's side sends meanwhile.
    std::atomic<bool> stop = false;
    std::vector<std::thread> pingers;
    for (size_t i = 0; i < seats.size(); ++i) {
        pingers.emplace_back([&, i] {
            while (!stop) {
                const auto sent = Clock::now();
                seats[i]->Run("dump\tping.txt", std::chrono::seconds(300));
                figures[i].longestFreezeMs = std::max(
                    figures[i].longestFreezeMs, std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            }
        });
    }
    const auto start = Clock::now();
    Clock::time_point done{};
    while (Clock::now() - start < std::chrono::seconds(300)) {
        eve.PollFor(std::chrono::milliseconds(20));
        if (done == Clock::time_point{} && handled(ann) && handled(bob))
            done = Clock::now();
        if (done != Clock::time_point{} && Clock::now() - done > std::chrono::seconds(1))
            break;
    }
    stop = true;
    for (std::thread& pinger : pingers)
        pinger.join();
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
                    what, seatNames[i], seat.picture / 1024.0, seat.game / 1024.0, extra / 1024.0, seat.longestFreezeMs,
                    kGoalKilobytes / 1024, kGoalFreezeMs, met ? "met" : "NOT MET");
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
std::string RunOnPng()
{
    return picture_files::BlackPng(2048, 2048, 3'000'000'000);
}
std::string SlowGif()
{
    return picture_files::ClearingGif(2048, 2048, 1);
}
// Every strip one row of four 16-bit samples, all at the same PackBits no-ops, as many as the
// decoder reads for a strip of that size (ten times it and 4 KB).
std::string SharedStripsTiff()
{
    return picture_files::BlackTiff({.width = 2048,
                                     .height = 2048,
                                     .samples = 4,
                                     .bits = 16,
                                     .compression = 32773,
                                     .rowsPerStrip = 1,
                                     .sharedPiece = true},
                                    std::string(2048 * 8 * 10 + 4096, '\x80'));
}
// A 2048 x 2048 colour picture of an 8 x 8 tile of noise at full quality, arithmetic-coded in a DC
// scan and an AC scan of each component, the last of which is repeated four times.
std::string ArithmeticJpeg()
{
    jpeg_compress_struct compress;
    jpeg_error_mgr errors;
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compress, &buffer, &size);
    constexpr int kSide = 2048;
    compress.image_width = kSide;
    compress.image_height = kSide;
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, 100, TRUE);
    for (int i = 0; i < 3; ++i) {
        compress.comp_info[i].h_samp_factor = 1;
        compress.comp_info[i].v_samp_factor = 1;
    }
    compress.arith_code = TRUE;
    jpeg_scan_info scans[4] = {
        {3, {0, 1, 2}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}, {1, {1}, 1, 63, 0, 0}, {1, {2}, 1, 63, 0, 0}};
    compress.scan_info = scans;
    compress.num_scans = 4;
    jpeg_start_compress(&compress, TRUE);
    unsigned char tile[8][8 * 3];
    uint32_t seed = 7;
    for (auto& row : tile)
        for (unsigned char& sample : row)
            sample = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 24);
    std::vector<unsigned char> row(kSide * 3);
    while (compress.next_scanline < compress.image_height) {
        for (int x = 0; x < kSide * 3; ++x)
            row[x] = tile[compress.next_scanline % 8][x % (8 * 3)];
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&compress, rows, 1);
    }
    jpeg_finish_compress(&compress);
    const std::string made(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    jpeg_destroy_compress(&compress);
    const size_t lastScan = made.rfind("\xFF\xDA");
    const std::string scan = made.substr(lastScan, made.size() - 2 - lastScan);
    std::string picture = made.substr(0, made.size() - 2);
    for (int i = 0; i < 4; ++i)
        picture += scan;
    return picture + "\xFF\xD9";
}
// A 2048 x 2048 black PNG with count text chunks, each of 7.9 MB of zeros compressed to 7.7 KB.
std::string TextBombsPng(int count)
{
    const std::string bomb =
        picture_files::PngChunk("zTXt", std::string("Comment\0\0", 9) + picture_files::ZlibZeros(7'900'000));
    std::string bombs;
    for (int i = 0; i < count; ++i)
        bombs += bomb;
    return picture_files::ZeroPng(2048, 2048, picture_files::kPngRgb8, 2048 * (1 + 2048 * 3), bombs);
}
// As many as an avatar of 4 MB holds.
std::string AvatarTextBombsPng()
{
    return TextBombsPng(500);
}
// As many as the decoder would inflate (its store of texts takes 999).
std::string ManyTextBombsPng()
{
    return TextBombsPng(999);
}
std::string ClearingGif()
{
    return picture_files::ClearingGif(2048, 2048, 32);
}
std::string LargestPng()
{
    return picture_files::BlackPng(2048, 2048);
}
std::string LargestJpeg()
{
    return picture_files::FlatJpeg(2048, 2048, 240, 140, 20);
}
// One strip of PackBits no-ops as large as an image file may be: the most a TIFF's pieces may make
// its decoder read.
std::string FullStripTiff()
{
    return picture_files::BlackTiff({.width = 2048, .height = 2048, .compression = 32773},
                                    std::string(kImageFileCap - 4096, '\x80'));
}

// A 2048 x 2048 PNG of four 16-bit samples a pixel, the most bytes a picture's rows may inflate
// to (33.6 MB), whose data runs on by 30 GB (29 MB): what its check inflates is the most any PNG's
// may be.
std::string DeepRunOnPng()
{
    return picture_files::ZeroPng(2048, 2048, std::string("\x10\x06\x00\x00\x00", 5),
                                  2048 * (1 + 2048 * 8) + 30'000'000'000);
}
// The GIF that clears its code table as often as a picture may, after a comment of 28 MB in
// sub-blocks of one byte each.
std::string CommentedClearingGif()
{
    std::string comment = "!\xFE";
    for (int i = 0; i < (14 << 20); ++i)
        comment += std::string("\x01\x41", 2);
    comment += '\0';
    // After the screen descriptor and its four colours.
    return ClearingGif().insert(13 + 12, comment);
}

struct PictureCase
{
    const char* name;
    const char* what;
    const char* file;
    std::string (*make)();
    bool refused;
};

// Avatars, at most 4 MB.
const PictureCase kCases[] = {
    {"BM_Picture/Refused", "PNG of 16383 x 32767 (refused)", "huge.png", HugePng, true},
    {"BM_Picture/Scans", "JPEG of 20,001 scans (refused)", "scans.jpg", ScansJpeg, true},
    {"BM_Picture/ManyScans", "JPEG of 200,001 scans (refused)", "many.jpg", ManyScansJpeg, true},
    {"BM_Picture/Samples", "TIFF of 300 samples a pixel (refused)", "deep.tif", DeepTiff, true},
    {"BM_Picture/RunOn", "PNG running on by 3 GB (refused)", "runon.png", RunOnPng, true},
    {"BM_Picture/SlowGif", "GIF clearing before every pixel (refused)", "slow.gif", SlowGif, true},
    {"BM_Picture/SharedStrips", "TIFF of strips sharing their bytes (refused)", "shared.tif", SharedStripsTiff, true},
    {"BM_Picture/TextBombs", "PNG with 500 text bombs (decoded)", "bombs.png", AvatarTextBombsPng, false},
    {"BM_Picture/ClearingGif", "GIF clearing every 32 pixels (decoded)", "clears.gif", ClearingGif, false},
    {"BM_Picture/LargestDecoded", "largest picture decoded (2048 x 2048)", "sent.png", LargestPng, false},
    {"BM_Picture/LargestJpeg", "largest JPEG decoded (2048 x 2048)", "sent.jpg", LargestJpeg, false},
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

// Pictures larger than an avatar may be, as a plug-in or a download brings them (at most 32 MB),
// checked and decoded here as a seat does before it makes the texture.
struct DecodeCase
{
    const char* name;
    const char* what;
    const char* extension;
    std::string (*make)();
};

const DecodeCase kDecodeCases[] = {
    {"BM_Decode/TextBombs", "PNG with 999 text bombs (7.7 MB)", "png", ManyTextBombsPng},
    {"BM_Decode/FullStrip", "TIFF of one strip of 32 MB of PackBits no-ops", "tif", FullStripTiff},
    {"BM_Decode/Arithmetic", "arithmetic-coded JPEG (28 MB)", "jpg", ArithmeticJpeg},
    {"BM_Decode/DeepRunOn", "PNG of 16-bit RGBA running on by 30 GB (29 MB)", "png", DeepRunOnPng},
    {"BM_Decode/CommentedGif", "GIF clearing every 32 pixels after a comment of 28 MB", "gif", CommentedClearingGif},
};

void BM_Decode(benchmark::State& state, const DecodeCase& c)
{
    const std::string picture = c.make();
    std::string refusal;
    bool decoded = false;
    double milliseconds = 0;
    ResetPeakKilobytes(getpid());
    const long before = StatusKilobytes(getpid(), "VmHWM");
    for (auto _ : state) {
        const auto start = Clock::now();
        const PictureHeader header = ReadPictureHeader(picture, c.extension);
        refusal = WhyPictureRefused(header, 0);
        if (refusal.empty()) {
            SDL_Surface* surface = DecodePicture(picture, header.format);
            decoded = surface != nullptr;
            SDL_FreeSurface(surface);
        }
        milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    const long extra = StatusKilobytes(getpid(), "VmHWM") - before;
    std::printf("%s: %s in %.0f ms, peak resident memory +%.1f MB (goals: under %.0f ms, within %ld MB): %s\n", c.what,
                !refusal.empty() ? ("refused (" + refusal + ")").c_str()
                : decoded        ? "decoded"
                                 : "not decoded",
                milliseconds, extra / 1024.0, kGoalFreezeMs, kGoalKilobytes / 1024,
                milliseconds < kGoalFreezeMs && extra <= kGoalKilobytes ? "met" : "NOT MET");
    state.counters["decode_ms"] = milliseconds;
    state.counters["extra_MB"] = extra / 1024.0;
}

}  // namespace

// In the smoke run the first two seat cases, since each starts two programs, and the first decode
// case.
int main(int argc, char** argv)
{
    RegisterOnceEach(kCases, 2, BM_Picture);
    RegisterOnceEach(kDecodeCases, 1, BM_Decode);
    return RunBenchmarks(argc, argv);
}
