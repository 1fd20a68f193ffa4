// A new game's start position between two real programs: the plug-in's saved/start.txt on the
// seat that starts the game is dealt there and reaches the other seat; the legacy program has no
// start position and starts every new game empty.
#include "support/GameDriver.h"

#include "platform/XTestDisplay.h"

#include <gtest/gtest.h>

#include <string>

namespace E2E_FILE {

namespace {

constexpr const char* kNewGameLine = "You have started a new game.";

class StartPosition : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!TestHasDisplay())
            GTEST_SKIP() << "needs the test display";
    }
};

// The card indexes and owners of a dump's zone or table line: " <index>/<game id>/<owner>/..."
// becomes "<index>@<owner>" each.
std::string CardsOf(const std::string& line)
{
    std::string cards;
    const size_t colon = line.find(':');
    size_t at = colon == std::string::npos ? line.size() : colon + 1;
    while (at < line.size()) {
        const size_t end = line.find(' ', at + 1);
        const std::string card = line.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        const size_t first = card.find('/');
        const size_t second = card.find('/', first + 1);
        const size_t third = card.find('/', second + 1);
        cards += (cards.empty() ? "" : " ") + card.substr(0, first) + "@" + card.substr(second + 1, third - second - 1);
        at = end == std::string::npos ? line.size() : end;
    }
    return cards;
}

// Bob, who joined Ann's game, starts a new game with a start file of his plug-in's: Ann's Hand,
// Bob's Archive and the table are dealt as the file says, on both seats.
TEST_F(StartPosition, ANewGameDealsTheStartFileAndTheOtherSeatGetsIt)
{
    GameDriver ann("Ann");
    GameDriver bob("Bob");
    bob.WriteFile("plugins/Quillmoor/saved/start.txt",
                  "<save>\r\n<numseats>2</numseats>\r\n<turn>3</turn>\r\n"
                  "<player><name>Ann</name><seat>0</seat>\r\n"
                  "<zone0><card><id>2</id><owner>Ann</owner></card></zone0>\r\n</player>\r\n"
                  "<player><name>Bob</name><seat>1</seat>\r\n"
                  "<zone2><card><id>4</id><owner>Bob</owner></card><card><id>1</id><owner>Bob</owner></card>"
                  "</zone2>\r\n</player>\r\n"
                  "<table><card><id>3</id><owner>Ann</owner><x>0.25</x><y>-0.5</y></card></table>\r\n</save>\r\n");
    std::string why;
    ASSERT_TRUE(HostAndJoin(ann, bob, why)) << why;

    ASSERT_TRUE(bob.Menu("New Game"));
    ASSERT_TRUE(bob.WaitForGameLogLine(kNewGameLine)) << bob.GameLog();
    ASSERT_TRUE(WaitForSameGame(ann, bob)) << ann.GameState() << "\n" << bob.GameState();
    const std::string state = ann.GameState();
    EXPECT_EQ(StateLine(state, "turn: "), "turn: 3") << state;
    EXPECT_EQ(StateLine(state, "seated: "), "seated: 1 2") << state;
    EXPECT_EQ(CardsOf(ZoneLine(state, 1, 0)), "2@1") << state;
    EXPECT_EQ(CardsOf(ZoneLine(state, 2, 2)), "4@2 1@2") << state;
    EXPECT_EQ(CardsOf(StateLine(state, "table ")), "3@1") << state;
    EXPECT_EQ(bob.CountGameLogLines(kNewGameLine), 1) << "the start position writes no line of its own";
}

// The legacy program ignores a start file: the new game is empty, though the same file, loaded
// by name, deals its cards.
TEST_F(StartPosition, TheLegacyProgramStartsEveryNewGameEmpty)
{
    GameDriver ann("Ann", GameDriver::Program::kLegacy);
    GameDriver bob("Bob", GameDriver::Program::kLegacy);
    std::string why;
    ASSERT_TRUE(HostAndJoin(ann, bob, why)) << why;
    // Bob's own game with a card in each zone and one on the table becomes his start file.
    ASSERT_TRUE(bob.Run(CommandLine({"deal", "2", "1", "1"})));
    ASSERT_TRUE(bob.Run(CommandLine({"type", "/save start"})));
    ASSERT_TRUE(bob.WaitForGameLogLine("Bob saves the game as plugins/Pebblewick/saved/start.txt.")) << bob.GameLog();

    ASSERT_TRUE(bob.Menu("New Game"));
    ASSERT_TRUE(bob.WaitForGameLogLine(kNewGameLine)) << bob.GameLog();
    std::string state = bob.GameState();
    EXPECT_EQ(CountAfter(StateLine(state, "table "), "table "), 0) << state;
    EXPECT_EQ(CountAfter(ZoneLine(state, 2, 0), " cards "), 0) << state;

    ASSERT_TRUE(bob.Run(CommandLine({"type", "/load start"})));
    state = bob.GameState();
    EXPECT_EQ(CountAfter(StateLine(state, "table "), "table "), 1) << state;
    EXPECT_EQ(CountAfter(ZoneLine(state, 2, 0), " cards "), 1) << state;
}

}  // namespace

}  // namespace E2E_FILE
