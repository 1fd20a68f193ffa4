// A 1,000-card deck in the plug-in's decks folder, where the program keeps decks: reading its tagged
// file and filling a player's zones with it, beside a plain read of the same file; and writing the
// file back, beside writing the same bytes to a temporary file, flushing it to the disk and renaming
// it over the old one, as every save must. Each pair is timed in the same iterations. Goals: the
// read with the fill at most 30 times its plain read, the write at most 1.5 times its floor.
#include "BenchFolder.h"
#include "BenchStats.h"
#include "SampleSpread.h"

#include "app/ProgramHooks.h"
#include "core/State.h"
#include "deck/Deck.h"
#include "game/Game.h"
#include "plugin/Plugin.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kDatabaseCards = 3000;
constexpr int kDeckCards = 1000;
constexpr int kDeckZones = 4;
constexpr double kReadGoalRatio = 30.0;
constexpr double kWriteGoalRatio = 1.5;
// Relative to the working folder: the program reads decks only below it.
constexpr const char* kDecks = "plugins/Bench/decks/";

std::string gFolder;
std::string gDeckPath;

// A plug-in of kDatabaseCards cards over two sets, four deck zones loading into four game zones
// (two shuffled), a game of two players, and a deck file of kDeckCards cards spread over the zones.
bool MakeInput()
{
    gFolder = MakeBenchFolder();
    std::error_code ec;
    if (gFolder.empty() || chdir(gFolder.c_str()) != 0 || !std::filesystem::create_directories(kDecks, ec))
        return false;
    InstallProgramHooks();
    gState = new StateClass();
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetName("Bench");
    plugin.SetNumColumns(4);
    for (int column = 0; column < 4; ++column)
        plugin.SetColumnName(column, column == 0 ? "Name" : column == 1 ? "Set" : column == 2 ? "Image" : "Text");
    for (int i = 0; i < kDatabaseCards; ++i) {
        const std::string row = "Card & Name " + std::to_string(i) + "\t" + (i % 2 != 0 ? "Odd" : "Even") + "\timage_" +
                                std::to_string(i) + "\tSome rules text that a card carries.";
        plugin.ReadCardDataRow(0, row.c_str());
    }
    plugin.SortCards();
    plugin.SetNumGameZones(kDeckZones + 1);
    plugin.SetNumDeckZones(kDeckZones);
    for (int zone = 0; zone < kDeckZones; ++zone) {
        plugin.SetDeckZoneName(zone, ("Zone " + std::to_string(zone)).c_str());
        plugin.SetDeckZoneLoadTarget(zone, zone + 1, false);
        plugin.SetDeckZoneShuffledOnLoad(zone, zone % 2 == 0);
    }
    GameClass& game = gState->GetGame();
    for (int id : {1, 2}) {
        PlayerClass player;
        player.SetId(id);
        player.SetName("P" + std::to_string(id));
        game.GetPlayerList().AddOrUpdatePlayer(player);
    }
    game.SetPlayerListOwnId(1);

    DeckClass deck;
    deck.MatchSuperZonesToPlugin();
    for (int i = 0; i < kDeckCards; ++i) {
        const int card = i * 7 % kDatabaseCards;
        DeckCardClass entry;
        entry.SetNameAndSet(plugin.GetCardField(card, 0), plugin.GetCardField(card, 1), "");
        deck.SuperZoneAt(i % kDeckZones).AddCard(entry);
    }
    gDeckPath = std::string(kDecks) + "bench.dek";
    return !deck.WriteDeckFile(gDeckPath.c_str());
}

// The floor of a read: the file's size from fstat and its bytes in one read().
std::string ReadPlainly(const std::string& path)
{
    std::string bytes;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (fd < 0)
        return bytes;
    if (fstat(fd, &info) == 0) {
        bytes.resize(static_cast<size_t>(info.st_size));
        bytes.resize(static_cast<size_t>(std::max<ssize_t>(read(fd, bytes.data(), bytes.size()), 0)));
    }
    close(fd);
    return bytes;
}

// The floor of a save: bytes to a temporary file beside path, flushed and renamed over it.
bool WritePlainly(const std::string& path, const std::string& bytes)
{
    const std::string temp = path + ".tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && fsync(fd) == 0;
    close(fd);
    return written && std::rename(temp.c_str(), path.c_str()) == 0;
}

void BM_ReadDeckAndFillZones(benchmark::State& run)
{
    std::vector<double> program, floor;
    for (auto _ : run) {
        DeckClass& deck = gState->GetDeck();
        bool failed = false;
        program.push_back(TimeMs([&deck, &failed] {
            failed = deck.ReadDeckFile(gDeckPath.c_str());
            deck.LoadToPlayer(1);
        }));
        floor.push_back(TimeMs([] { benchmark::DoNotOptimize(ReadPlainly(gDeckPath)); }));
        if (failed) {
            run.SkipWithError("the deck file was not read");
            return;
        }
    }
    if (gState->GetDeck().GetTotalCards() != kDeckCards) {
        run.SkipWithError("the deck lost cards");
        return;
    }
    ReportBesideFloor("reading a deck of 1000 cards and filling the zones (median)", Median(program),
                      "a plain read of the file", Median(floor), "ms", kReadGoalRatio);
}
BENCHMARK(BM_ReadDeckAndFillZones)->Unit(benchmark::kMillisecond);

// Milliseconds of this thread's processor time (user and system) that work() takes: what a write
// costs apart from the waits on the disk, which a busy disk draws out for program and floor alike.
template <typename Work>
double ThreadCpuMs(Work work)
{
    auto now = [] {
        timespec time = {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) * 1e-6;
    };
    const double start = now();
    work();
    return now() - start;
}

// Writes a block takes, so that each figure is the mean of a block: one write's wait on this
// shared machine's disk swings between about a millisecond and ten from one to the next, so that
// the medians of single writes fall now on the one side, now on the other.
constexpr int kWritesPerBlock = 8;

void BM_WriteDeckFile(benchmark::State& run)
{
    const std::string path = std::string(kDecks) + "written.dek";
    const std::string plainPath = std::string(kDecks) + "plain.dek";
    if (gState->GetDeck().ReadDeckFile(gDeckPath.c_str())) {
        run.SkipWithError("the deck file was not read");
        return;
    }
    const std::string bytes = ReadPlainly(gDeckPath);
    std::vector<double> program, floor, programCpu, floorCpu;
    bool failed = false;
    // A block of writes: its mean wall time into times, its mean processor time into cpu.
    auto block = [&](std::vector<double>& times, std::vector<double>& cpu, auto write) {
        double wall = 0;
        cpu.push_back(ThreadCpuMs([&] {
                          for (int i = 0; i < kWritesPerBlock; ++i)
                              wall += TimeMs([&] { failed = !write() || failed; });
                      }) /
                      kWritesPerBlock);
        times.push_back(wall / kWritesPerBlock);
    };
    auto writeProgram = [&] { return !gState->GetDeck().WriteDeckFile(path.c_str()); };
    auto writeFloor = [&] { return WritePlainly(plainPath, bytes); };
    // Each goes first every other time: a write pays for what the file system still settles of
    // the writes before it (the inodes their renames freed), whichever made those.
    for (auto _ : run) {
        if (program.size() % 2 == 0) {
            block(program, programCpu, writeProgram);
            block(floor, floorCpu, writeFloor);
        } else {
            block(floor, floorCpu, writeFloor);
            block(program, programCpu, writeProgram);
        }
        if (failed) {
            run.SkipWithError("the deck file was not written");
            return;
        }
    }
    // The write must have saved the whole deck, not an empty one.
    DeckClass written;
    if (written.ReadDeckFile(path.c_str()) || written.GetTotalCards() != kDeckCards) {
        run.SkipWithError("the written deck does not hold the deck's cards");
        return;
    }
    bench_run::SetGoalLine("write processor time", "writing a deck of 1000 cards: processor time (median) " +
                                                       FormatFigure("%.3f", Median(programCpu)) + " ms, the floor's " +
                                                       FormatFigure("%.3f", Median(floorCpu)) +
                                                       " ms; the rest of the wall time is the wait on the disk");
    ReportMediansBesideFloor(
        "writing a deck of 1000 cards (median of blocks of " + std::to_string(kWritesPerBlock) + " writes' means)",
        program, "the same bytes written, flushed and renamed into place", floor, "ms", kWriteGoalRatio);
}
BENCHMARK(BM_WriteDeckFile)->Unit(benchmark::kMillisecond)->Iterations(BenchSize(100, 2));

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOnInput(argc, argv, MakeInput, gFolder, "deck file");
}
