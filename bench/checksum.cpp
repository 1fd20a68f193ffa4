// Speed of the update-list file checksum beside its floor, a plain buffered read of the same file
// in the same iteration (so both meet the same load). Goal: the checksum takes at most 1.5 times
// the read.
#include "core/Files.h"

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "BenchStats.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

const size_t kFileSize = BenchSize<size_t>(100u, 1u) * 1024u * 1024u;
constexpr double kGoalRatio = 1.5;

std::string gFolder;
std::string gPath;

// Writes kFileSize bytes (100 MB) of text-like bytes (letters, line ends and some high bytes) to a temporary folder.
bool MakeFile()
{
    gFolder = MakeBenchFolder();
    if (gFolder.empty())
        return false;
    gPath = gFolder + "/data.bin";
    std::FILE* file = std::fopen(gPath.c_str(), "wb");
    if (!file)
        return false;
    std::mt19937 random(42);
    std::vector<char> block(1 << 20);
    for (size_t written = 0; written < kFileSize; written += block.size()) {
        for (char& c : block) {
            unsigned r = random() % 64;
            c = r < 52 ? char('a' + r % 26) : r < 56 ? '\n' : r < 58 ? '\r' : char(0x80 + r);
        }
        std::fwrite(block.data(), 1, block.size(), file);
    }
    return std::fclose(file) == 0;
}

// Reads the file in 64 KiB pieces and does nothing with them: the floor.
void ReadPlainly()
{
    static std::vector<char> chunk(1 << 16);
    std::FILE* file = std::fopen(gPath.c_str(), "rb");
    if (file == nullptr)
        return;
    while (std::fread(chunk.data(), 1, chunk.size(), file) > 0)
        benchmark::DoNotOptimize(chunk.data());
    std::fclose(file);
}

void BM_ChecksumBesidePlainRead(benchmark::State& state)
{
    std::vector<double> checksum, plain;
    for (auto _ : state) {
        checksum.push_back(TimeMs([] { benchmark::DoNotOptimize(GetFileChecksum(gPath.c_str())); }));
        plain.push_back(TimeMs(ReadPlainly));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileSize));
    state.counters["floor_ms"] = Median(plain);
    ReportBesideFloor("checksum of a " + std::to_string(kFileSize >> 20) + " MB file (median)", Median(checksum),
                      "a plain buffered read of it", Median(plain), "ms", kGoalRatio);
}
BENCHMARK(BM_ChecksumBesidePlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOnInput(argc, argv, MakeFile, gFolder, "benchmark file");
}
