// The program message's cost: encoding and decoding a message with a 1 KB text, beside its floor,
// the same bytes copied plainly into a packet behind a header of the same fields and its time
// stamp and out again, in the same iterations. Goal: at most 4 times the floor.
#include "net/ProgramMessage.h"

#include <benchmark/benchmark.h>

#include "BenchRun.h"
#include "BenchStats.h"
#include "PairedRatio.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kGoalRatio = 4.0;
// Messages per timed batch, so that each sample is long enough for the clock.
constexpr int kBatch = 1000;

void BM_EncodeDecode1KBBesidePlainCopy(benchmark::State& state)
{
    const std::string text(1023, 'x');  // 1024 bytes with its NUL
    Packet packet;
    std::string decoded;
    std::vector<double> codec, plain;
    std::vector<unsigned char> buffer;
    for (auto _ : state) {
        codec.push_back(TimeMs([&] {
            for (int i = 0; i < kBatch; ++i) {
                BitStream stream;
                EncodeProgramMessageString(stream, text, ID_GENERIC, 29, 3, -1, 0, true);
                packet.data.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
                decoded.clear();
                uint32_t length = 0;
                unsigned char subType = 0;
                int sender = 0, addressee = 0, value = 0;
                bool broadcast = false;
                benchmark::DoNotOptimize(
                    DecodeProgramMessage(&packet, decoded, length, subType, sender, addressee, value, broadcast));
            }
        }));
        // The plainest codec: a fixed header of the same fields (the time stamp read from the clock
        // as the message's is), the text with its length, and back.
        plain.push_back(TimeMs([&] {
            for (int i = 0; i < kBatch; ++i) {
                const uint64_t now = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                               std::chrono::steady_clock::now().time_since_epoch())
                                                               .count());
                const uint32_t header[7] = {static_cast<uint32_t>(now >> 32),
                                            static_cast<uint32_t>(now),
                                            ID_GENERIC,
                                            29,
                                            3,
                                            static_cast<uint32_t>(-1),
                                            1024};
                buffer.resize(sizeof header + 1024);
                std::memcpy(buffer.data(), header, sizeof header);
                std::memcpy(buffer.data() + sizeof header, text.c_str(), 1024);
                packet.data.assign(buffer.begin(), buffer.end());
                uint32_t read[7];
                std::memcpy(read, packet.data.data(), sizeof read);
                benchmark::DoNotOptimize(read);
                decoded.assign(reinterpret_cast<const char*>(packet.data.data()) + sizeof read, read[6] - 1);
                benchmark::DoNotOptimize(decoded.data());
            }
        }));
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    ReportPairedBesideFloor("encoding and decoding 1000 messages of 1 KB (median)", codec,
                            "the same bytes copied into a packet behind a time-stamped header and out", plain, "ms",
                            kGoalRatio);
}
BENCHMARK(BM_EncodeDecode1KBBesidePlainCopy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
