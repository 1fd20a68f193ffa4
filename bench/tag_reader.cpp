// Tag reader speed over generated tagged files of 1, 10, 30 and 100 MB, each beside its floor in
// the same iterations. The stream readers take every card's id and text off a file stream; their
// floor reads the file whole into a kept buffer, finds each of the readers' tags by its first
// character with memchr and matches the rest without regard to case, passing over NULs as the
// readers do, and copies each card's id and text. The text readers find the one element at the
// end (with case and without), copy the text and cut it through that element, and unescape the
// whole text; their floor finds the tags by the first letter of their name with memchr, copies
// what follows the element, and unescapes the escapes as the file writes them into a buffer of the
// text's size.
// Both floors are checked to give the readers' results. Goals: the stream readers and the text
// readers each at most 3 times the floor at every size (medians), and the time grows linearly:
// the largest file's floor-relative ratio at most 1.5 times the smallest's.
#include "core/TagText.h"
#include "core/TextHelpers.h"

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
#include <string_view>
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

// Just past the first match of tag (lower case) in [from, end), nullptr when none: each place
// holding its first character, found with memchr, has the rest matched without regard to case,
// NULs passed over as the readers pass over them.
const char* FindTagPlainly(const char* from, const char* end, std::string_view tag)
{
    while ((from = static_cast<const char*>(std::memchr(from, tag[0], static_cast<size_t>(end - from)))) != nullptr) {
        const char* at = from + 1;
        size_t matched = 1;
        for (; matched < tag.size() && at < end; ++at) {
            if (*at == '\0')
                continue;
            if (ToLowerCase(*at) != tag[matched])
                break;
            ++matched;
        }
        if (matched == tag.size())
            return at;
        ++from;
    }
    return nullptr;
}

// The stream readers' floor: the file read whole into a buffer kept between runs, the readers' tags
// found in it as FindTagPlainly finds them, and each card's id and text copied out.
int64_t CopyCardTexts(const std::string& path, std::string& buffer, std::string& id, std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return 0;
    std::fseek(file, 0, SEEK_END);
    buffer.resize(static_cast<size_t>(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    buffer.resize(std::fread(buffer.data(), 1, buffer.size(), file));
    std::fclose(file);
    static constexpr std::string_view kOpen = "<card id=\"", kIdEnd = "\">", kClose = "</card>";
    const char* end = buffer.data() + buffer.size();
    int64_t cards = 0;
    const char* at = buffer.data();
    while ((at = FindTagPlainly(at, end, kOpen)) != nullptr) {
        const char* idEnd = FindTagPlainly(at, end, kIdEnd);
        const char* close = idEnd != nullptr ? FindTagPlainly(idEnd, end, kClose) : nullptr;
        if (close == nullptr)
            break;
        id.assign(at, idEnd - kIdEnd.size());
        text.assign(idEnd, close - kClose.size());
        at = close;
        ++cards;
    }
    return cards;
}

// The first place of tag in text from from on, as the file writes it; npos when none. A tagged text
// holds a '<' every few bytes, so the first letter of the tag's name is looked for with memchr, and
// the tag compared whole where it stands.
size_t FindAsWritten(std::string_view text, std::string_view tag, size_t from = 0)
{
    const size_t name = tag.find_first_not_of("</");
    for (size_t at = from + name; at < text.size(); ++at) {
        const void* found = std::memchr(text.data() + at, tag[name], text.size() - at);
        if (found == nullptr)
            break;
        at = static_cast<size_t>(static_cast<const char*>(found) - text.data());
        if (text.compare(at - name, tag.size(), tag) == 0)
            return at - name;
    }
    return std::string_view::npos;
}

// The text readers' floor: the same tags found as the file writes them (FindAsWritten) and their
// text copied, what follows the closing tag copied, and the whole text unescaped into a buffer of
// its size, each escape as the file writes it.
void ReadTextPlainly(const std::string& whole, std::string& out, std::string& rest, std::string& unescaped)
{
    const std::string_view text(whole);
    auto elementText = [&text, &out] {
        const size_t open = FindAsWritten(text, "<end>");
        const size_t close = open != std::string_view::npos ? FindAsWritten(text, "</end>", open + 5) : open;
        if (close != std::string_view::npos)
            out.assign(text.substr(open + 5, close - open - 5));
    };
    elementText();
    elementText();
    const size_t close = FindAsWritten(text, "</end>");
    rest.assign(close != std::string_view::npos ? text.substr(close + 6) : text);
    static constexpr struct
    {
        std::string_view escape;
        char character;
    } kEscapes[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    unescaped.resize(whole.size());
    char* to = unescaped.data();
    const char* at = whole.data();
    const char* end = at + whole.size();
    while (at < end) {
        const char* amp = static_cast<const char*>(std::memchr(at, '&', static_cast<size_t>(end - at)));
        const char* stretchEnd = amp != nullptr ? amp : end;
        std::memcpy(to, at, static_cast<size_t>(stretchEnd - at));
        to += stretchEnd - at;
        if (amp == nullptr)
            break;
        at = amp + 1;
        char character = '&';
        for (const auto& e : kEscapes) {
            if (static_cast<size_t>(end - amp) >= e.escape.size() && amp[1] == e.escape[1] &&
                std::memcmp(amp, e.escape.data(), e.escape.size()) == 0) {
                character = e.character;
                at = amp + e.escape.size();
                break;
            }
        }
        *to++ = character;
    }
    unescaped.resize(static_cast<size_t>(to - unescaped.data()));
}

// Ratio to the floor of each reader at each size, for the linearity goal.
std::map<int, double> gStreamRatios;
std::map<int, double> gTextRatios;

void ReportReaders(const char* readers, const char* floorName, int megabytes, const std::vector<double>& times,
                   const std::vector<double>& floors, std::map<int, double>& ratios)
{
    const double floor = Median(floors);
    ratios[megabytes] = floor > 0 ? Median(times) / floor : 0;
    std::printf("%s over %d MB: %.3g ms (%s), floor %.3g ms (%s)\n", readers, megabytes, Median(times),
                SpreadText(times).c_str(), floor, SpreadText(floors).c_str());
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
    std::string buffer;
    std::string floorId;
    std::string floorText;
    int64_t programCards = 0;
    int64_t floorCards = 0;
    const auto readCards = [&] {
        std::ifstream file(path, std::ios::binary);
        int64_t cards = 0;
        while (SkipStreamToTag(file, "<card id=\"") >= 0) {
            ReadStreamUntilTag(file, id, "\">");
            ReadStreamUntilTag(file, text, "</card>");
            ++cards;
        }
        programCards = cards;
    };
    // One untimed pass of each gives the floor's buffer its storage, so that no timed pass pays for
    // the first touch of fresh memory.
    readCards();
    CopyCardTexts(path, buffer, floorId, floorText);
    std::vector<double> times, floors;
    for (auto _ : state) {
        times.push_back(TimeMs(readCards));
        floors.push_back(TimeMs([&] { floorCards = CopyCardTexts(path, buffer, floorId, floorText); }));
    }
    if (programCards != floorCards || floorCards == 0 || id != floorId || text != floorText) {
        state.SkipWithError("the floor did not find the cards the readers found");
        return;
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 1024 * 1024);
    ReportReaders("the stream readers",
                  "the file read whole, its tags found by memchr and a case-blind match, ids and texts copied",
                  static_cast<int>(state.range(0)), times, floors, gStreamRatios);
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
    std::string floorOut;
    std::string floorRest;
    std::string floorUnescaped;
    rest.assign(whole);
    UnescapeXmlText(unescaped, whole);
    ReadTextPlainly(whole, floorOut, floorRest, floorUnescaped);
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
        floors.push_back(TimeMs([&] {
            ReadTextPlainly(whole, floorOut, floorRest, floorUnescaped);
            benchmark::DoNotOptimize(floorUnescaped);
        }));
    }
    if (floorOut != out || floorRest != rest || floorUnescaped != unescaped) {
        state.SkipWithError("the floor's text differs from the readers'");
        return;
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 1024 * 1024);
    ReportReaders("the text readers",
                  "the same tags found by memchr for their name's first letter, their text and what follows "
                  "copied, and unescaped plainly",
                  static_cast<int>(state.range(0)), times, floors, gTextRatios);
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
