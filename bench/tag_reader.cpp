// Tag reader speed over generated tagged files of 1, 10, 30 and 100 MB, each beside its floor in
// the same iterations: the card tags counted with memmem (for the stream readers after reading the file whole). Goals: the
// stream readers and the text readers each at most 3 times the floor at every size, and the time
// grows linearly: the largest file's floor-relative ratio at most 1.5 times the smallest's.
#include "core/TagText.h"

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "BenchStats.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// File sizes in MB, smallest first.
const std::vector<int> kSizes = BenchSize<std::vector<int>>({1, 10, 30, 100}, {1, 2});
const int kLargest = kSizes.back();
// Timed passes over the largest file; the smaller ones get as many as their minimum time holds.
constexpr int kLargestIterations = 5;
constexpr double kGoalRatio = 3.0;
constexpr double kLinearGoal = 1.5;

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

// The floor: counts the card tags of a text with memmem (the stream readers' floor reads the
// file whole first).
int64_t CountCardTags(const std::string& whole)
{
    static const char kTag[] = "<card id=\"";
    int64_t cards = 0;
    const char* at = whole.data();
    const char* end = at + whole.size();
    while ((at = static_cast<const char*>(memmem(at, static_cast<size_t>(end - at), kTag, sizeof kTag - 1))) !=
           nullptr) {
        ++cards;
        at += sizeof kTag - 1;
    }
    return cards;
}

// Ratio to the floor of each reader at each size, for the linearity goal.
std::map<int, double> gStreamRatios;
std::map<int, double> gTextRatios;

void ReportReaders(const char* readers, const char* floorName, int megabytes, const std::vector<double>& times,
                   const std::vector<double>& floors, std::map<int, double>& ratios)
{
    const double floor = Median(floors);
    ratios[megabytes] = floor > 0 ? Median(times) / floor : 0;
    ReportBesideFloor(std::string(readers) + " over " + std::to_string(megabytes) + " MB (median)", Median(times),
                      floorName, floor, "ms", kGoalRatio);
    if (megabytes != kLargest || ratios.count(kSizes.front()) == 0)
        return;
    const double growth = ratios[kSizes.front()] > 0 ? ratios[kLargest] / ratios[kSizes.front()] : 0;
    ReportGoal(std::string(readers) + " linear",
               std::string(readers) + " grow linearly: the " + std::to_string(kLargest) + " MB file's ratio to its " +
                   "floor " + FormatFigure("%.2f", growth) + " times the " + std::to_string(kSizes.front()) +
                   " MB file's, at most " + FormatFigure("%.1f", kLinearGoal),
               growth > 0, growth <= kLinearGoal);
}

// Reads every card's id and text off a file stream, as the deck and saved-game readers do.
void BM_StreamReaders(benchmark::State& state)
{
    const std::string& path = gFiles.at(static_cast<int>(state.range(0)));
    std::string id;
    std::string text;
    std::vector<double> times, floors;
    for (auto _ : state) {
        times.push_back(TimeMs([&] {
            std::ifstream file(path, std::ios::binary);
            int64_t cards = 0;
            while (SkipStreamToTag(file, "<card id=\"") >= 0) {
                ReadStreamUntilTag(file, id, "\">");
                ReadStreamUntilTag(file, text, "</card>");
                ++cards;
            }
            benchmark::DoNotOptimize(cards);
        }));
        floors.push_back(TimeMs([&path] { benchmark::DoNotOptimize(CountCardTags(ReadWhole(path))); }));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 1024 * 1024);
    ReportReaders("the stream readers", "the file read whole, its tags counted with memmem", static_cast<int>(state.range(0)), times, floors, gStreamRatios);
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
    std::vector<double> times, floors;
    for (auto _ : state) {
        times.push_back(TimeMs([&] {
            GetTagText(whole, "end", out);
            GetTagTextFromBuffer(whole.c_str(), "END", out);
            rest.assign(whole);
            RemoveThroughClosingTag(rest, "end");
            UnescapeXmlText(unescaped, whole);
            benchmark::DoNotOptimize(unescaped);
        }));
        floors.push_back(TimeMs([&whole] { benchmark::DoNotOptimize(CountCardTags(whole)); }));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 1024 * 1024);
    ReportReaders("the text readers", "the text's tags counted with memmem", static_cast<int>(state.range(0)), times, floors, gTextRatios);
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
