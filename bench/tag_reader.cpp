// Tag reader speed over generated tagged files of 1, 10, 30 and 100 MB: the time must grow
// linearly, so the bytes per second must stay level across the sizes.
#include "core/TagText.h"

#include <benchmark/benchmark.h>

#include "BenchFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// File sizes in MB; the last is the largest.
constexpr int kSizes[] = {1, 10, 30, 100};
constexpr int kLargest = kSizes[std::size(kSizes) - 1];
// Timed passes over the largest file; the smaller ones get as many as their minimum time holds.
constexpr int kLargestIterations = 5;

std::string gFolder;
std::map<int, std::string> gFiles;  // size in MB -> path

// Writes a deck-like tagged file of about megabytes MB: many escaped card elements with an
// attribute, in mixed-case tags, and one <end> element at the very end. "" when it cannot be
// written whole.
std::string MakeTaggedFile(int megabytes)
{
    const std::string path = gFolder + "/tagged-" + std::to_string(megabytes) + ".txt";
    std::ofstream file(path, std::ios::binary);
    const size_t target = static_cast<size_t>(megabytes) * 1024 * 1024;
    size_t written = 0;
    std::string line;
    for (int i = 0; written < target; ++i) {
        line = "\t<Card id=\"" + std::to_string(i) + "\">Bolt &amp; Shock &lt;" + std::to_string(i % 97) +
               "&gt; &quot;Foil&quot;</card>\n";
        file << line;
        written += line.size();
    }
    file << "<end>last</end>\n";
    file.close();
    return file ? path : std::string();
}

std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Reads every card's id and text off a file stream, as the deck and saved-game readers do.
void BM_StreamReaders(benchmark::State& state)
{
    const std::string& path = gFiles.at(static_cast<int>(state.range(0)));
    std::string id;
    std::string text;
    for (auto _ : state) {
        std::ifstream file(path, std::ios::binary);
        int64_t cards = 0;
        while (SkipStreamToTag(file, "<card id=\"") >= 0) {
            ReadStreamUntilTag(file, id, "\">");
            ReadStreamUntilTag(file, text, "</card>");
            ++cards;
        }
        benchmark::DoNotOptimize(cards);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 1024 * 1024);
}

// Finds the one element at the end of the whole text, removes through it and unescapes the text.
void BM_TextReaders(benchmark::State& state)
{
    const std::string whole = ReadWhole(gFiles.at(static_cast<int>(state.range(0))));
    std::string out;
    std::string rest;
    std::string unescaped;
    // One untimed pass gives rest and unescaped their storage, so the timed passes measure the
    // readers and not the first touch of fresh memory.
    rest.assign(whole);
    UnescapeXmlText(unescaped, whole);
    for (auto _ : state) {
        GetTagText(whole, "end", out);
        GetTagTextFromBuffer(whole.c_str(), "END", out);
        rest.assign(whole);
        RemoveThroughClosingTag(rest, "end");
        UnescapeXmlText(unescaped, whole);
        benchmark::DoNotOptimize(unescaped);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 1024 * 1024);
}

void SmallerSizes(benchmark::internal::Benchmark* bench)
{
    for (int megabytes : kSizes) {
        if (megabytes != kLargest)
            bench->Arg(megabytes);
    }
}

BENCHMARK(BM_StreamReaders)->Apply(SmallerSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamReaders)->Arg(kLargest)->Iterations(kLargestIterations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextReaders)->Apply(SmallerSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextReaders)->Arg(kLargest)->Iterations(kLargestIterations)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    const auto makeFiles = [] {
        gFolder = MakeBenchFolder();
        if (gFolder.empty())
            return false;
        for (int megabytes : kSizes) {
            gFiles[megabytes] = MakeTaggedFile(megabytes);
            if (gFiles[megabytes].empty())
                return false;
        }
        return true;
    };
    return RunBenchmarksOnInput(argc, argv, makeFiles, gFolder, "tagged files");
}
