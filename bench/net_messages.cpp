// The program message's cost: encoding and decoding a message with a 1 KB text.
#include "net/ProgramMessage.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_EncodeDecode1KB(benchmark::State& state)
{
    const std::string text(1023, 'x');  // 1024 bytes with its NUL
    Packet packet;
    std::string decoded;
    for (auto _ : state) {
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
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeDecode1KB);

}  // namespace

BENCHMARK_MAIN();
