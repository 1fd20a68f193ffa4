// A 1 MB file moved between two real program processes over loopback beside its floor, the same
// bytes sent by raw ENet as one reliable packet between two hosts over loopback, in the same run.
// The joiner asks the host for a plug-in file, timed from the request to the stored file. A request
// waits for the passes of both main loops whatever its size, so each run also times a file of a few
// bytes, and the time the megabyte adds to it is its transfer; the floor likewise is the time the
// megabyte adds to a few bytes over raw ENet. The goal: the program's throughput at least half the
// floor's. Needs an X display (the program opens its window).
#include "RawEnetPair.h"
#include "support/GameDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr size_t kBytes = 1 << 20;
constexpr size_t kFewBytes = 16;
constexpr int kRuns = 12;
// The plug-in data kind of a file request.
constexpr int kPluginDataKind = 3;

std::string RandomBytes(unsigned seed, size_t size = kBytes)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds for raw ENet to carry kBytes as one reliable packet from client to listener.
double RawEnetMillis(RawEnetPair& pair, const std::string& bytes)
{
    const auto start = std::chrono::steady_clock::now();
    enet_peer_send(pair.toListener, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    ENetEvent event;
    for (;;) {
        enet_host_service(pair.client, &event, 0);
        if (enet_host_service(pair.listener, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) {
            const bool whole = event.packet->dataLength == bytes.size();
            enet_packet_destroy(event.packet);
            if (whole)
                break;
        }
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Milliseconds from Bob's request for path of Ann's to the whole file in Bob's folder; -1 when it
// does not come.
double RequestMillis(GameDriver& bob, const std::string& annId, const std::string& path, size_t size)
{
    const std::string stored = bob.Path() + "/" + path;
    const auto start = std::chrono::steady_clock::now();
    if (!bob.Run(CommandLine({"getfile", annId, std::to_string(kPluginDataKind), path})))
        return -1;
    // The file is written under a temporary name and renamed once whole.
    const auto giveUp = start + std::chrono::seconds(60);
    std::error_code error;
    while (std::chrono::steady_clock::now() < giveUp) {
        if (std::filesystem::file_size(stored, error) == size && !error)
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

void BM_FileTransferBesideRawEnet(benchmark::State& state)
{
    GameDriver ann("Ann");
    GameDriver bob("Bob");
    for (int i = 0; i < kRuns; ++i) {
        ann.WriteFile("plugins/Quillmoor/bench" + std::to_string(i) + ".bin", RandomBytes(static_cast<unsigned>(i)));
        ann.WriteFile("plugins/Quillmoor/few" + std::to_string(i) + ".bin",
                      RandomBytes(static_cast<unsigned>(i), kFewBytes));
    }
    std::string why;
    if (!HostAndJoin(ann, bob, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const std::string annId = ann.SeatValue("you");
    RawEnetPair pair;
    if (!pair.Connect(1)) {
        state.SkipWithError("the raw ENet hosts did not connect");
        return;
    }
    const std::string floorBytes = RandomBytes(99);
    const std::string floorFew = RandomBytes(98, kFewBytes);
    std::vector<double> program;
    std::vector<double> floor;
    int run = 0;
    for (auto _ : state) {
        const std::string number = std::to_string(run++);
        const double few = RequestMillis(bob, annId, "plugins/Quillmoor/few" + number + ".bin", kFewBytes);
        const double whole = RequestMillis(bob, annId, "plugins/Quillmoor/bench" + number + ".bin", kBytes);
        if (few < 0 || whole < 0) {
            state.SkipWithError("a file did not arrive whole");
            break;
        }
        program.push_back(whole - few);
        floor.push_back(RawEnetMillis(pair, floorBytes) - RawEnetMillis(pair, floorFew));
        state.SetIterationTime(whole / 1000.0);
    }
    if (program.empty())
        return;
    const double programMs = Median(program);
    const double floorMs = Median(floor);
    const double ratio = floorMs / programMs;
    state.counters["program_ms"] = programMs;
    state.counters["raw_enet_ms"] = floorMs;
    state.counters["throughput_ratio"] = ratio;
    std::printf("1 MB over a few bytes: between two programs %.1f ms (%.2f MB/s), raw ENet %.1f ms (%.2f MB/s), "
                "medians of %zu; throughput ratio %.2f\n",
                programMs, 1000.0 / programMs, floorMs, 1000.0 / floorMs, program.size(), ratio);
    std::printf("goal: at least half the raw ENet throughput (ratio >= 0.5): %s\n", ratio >= 0.5 ? "met" : "not met");
}
BENCHMARK(BM_FileTransferBesideRawEnet)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
