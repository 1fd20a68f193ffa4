// Spawned cards between two real programs: "/spawn" on Ann's seat puts a blank card on both
// tables, where Bob's window shows it, and both seats' logs say so; a game saved with the spawned
// card on the table and loaded back after "Clear Table" brings the card back on both seats.
#include "support/DriverWindowTest.h"

#include <chrono>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr const char* kSpawnedCard = " -3/";

class SpawnPlay : public TwoSeatWindowTest
{
protected:
    // The table line of seat's game: "table <count>:" and each card's index first.
    std::string Table(GameDriver& seat) { return StateLine(seat.GameState(), "table "); }
    bool HoldsSpawnedCard(GameDriver& seat) { return Table(seat).find(kSpawnedCard) != std::string::npos; }
};

TEST_F(SpawnPlay, ASpawnShowsInBothLogsAndASavedGameBringsTheSpawnedCardBackOnBothSeats)
{
    const WindowImage bare = Settled(bob);
    ASSERT_TRUE(ann.Run(CommandLine({"type", "/spawn"})));
    EXPECT_TRUE(ann.WaitForGameLogLine("Ann spawns a card.")) << ann.GameLog();
    EXPECT_TRUE(bob.WaitForGameLogLine("Ann spawns a card.")) << bob.GameLog();
    ASSERT_TRUE(WaitForSameGame(ann, bob)) << ann.GameState() << "\n" << bob.GameState();
    EXPECT_TRUE(HoldsSpawnedCard(bob)) << Table(bob);
    EXPECT_GT(WaitForTableChange(bob, bare, 200), 200) << "the spawned card does not show on Bob's table";

    // Saved, cleared away and loaded back: both tables hold it again.
    ASSERT_TRUE(ann.Run(CommandLine({"type", "/save spawned"})));
    ASSERT_TRUE(WaitUntil(
        [&] { return ann.CountGameLogLines("Ann saves the game as plugins/Quillmoor/saved/spawned.txt.") > 0; }, 15s))
        << ann.GameLog();
    const std::string saved = ReadTextFile(ann.Path() + "/plugins/Quillmoor/saved/spawned.txt");
    EXPECT_NE(saved.find("<card><id>-3</id><owner>Ann</owner>"), std::string::npos) << saved;
    ASSERT_TRUE(ann.Menu("Clear Table"));
    ASSERT_TRUE(WaitUntil([&] { return Table(ann) == "table 0:" && Table(bob) == "table 0:"; }, 15s))
        << Table(ann) << "\n"
        << Table(bob);
    ASSERT_TRUE(ann.Run(CommandLine({"type", "/load spawned"})));
    EXPECT_TRUE(WaitUntil([&] { return HoldsSpawnedCard(ann) && HoldsSpawnedCard(bob); }, 15s)) << Table(ann) << "\n"
                                                                                                << Table(bob);
    EXPECT_TRUE(WaitForSameGame(ann, bob)) << ann.GameState() << "\n" << bob.GameState();
}

}  // namespace

}  // namespace E2E_FILE
