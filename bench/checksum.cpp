// Speed of the update-list file checksum against a plain buffered read of the same file.
#include "core/Files.h"

#include <benchmark/benchmark.h>

#include "BenchFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t kFileSize = 100u * 1024u * 1024u;

std::string gFolder;
std::string gPath;

// Writes 100 MB of text-like bytes (letters, line ends and some high bytes) to a temporary folder.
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

void BM_GetFileChecksum(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GetFileChecksum(gPath.c_str()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileSize);
}
BENCHMARK(BM_GetFileChecksum)->Unit(benchmark::kMillisecond);

void BM_PlainBufferedRead(benchmark::State& state)
{
    std::vector<char> chunk(1 << 16);
    for (auto _ : state) {
        std::FILE* file = std::fopen(gPath.c_str(), "rb");
        size_t total = 0, got;
        while ((got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) {
            benchmark::DoNotOptimize(chunk.data());
            total += got;
        }
        std::fclose(file);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileSize);
}
BENCHMARK(BM_PlainBufferedRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOnInput(argc, argv, MakeFile, gFolder, "benchmark file");
}
