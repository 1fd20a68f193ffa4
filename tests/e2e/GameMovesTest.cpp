// Two real program processes play cards at one table: decks loaded on each seat, draws, moves
// between players' and shared zones, shuffles, visibility changes, turns and phases from both
// sides; afterwards both seats hold the same game.
#include "support/GameDriver.h"

#include "core/ZoneOwners.h"
#include "platform/XTestDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

// Drives two program instances, a host seated as owner 1 and a joiner as owner 2, by text
// commands, and judges them by their dumped game state and game log. The fixture connects both and
// waits until their states agree before a test body runs. Each test then runs commands on one
// seat, waits for the other to catch up, and only then compares zone lines, counts or log text.
constexpr const char* kDeck = "plugins/Quillmoor/decks/Moorland Scribes.dek";
constexpr int kHand = 0;
constexpr int kFolio = 1;
constexpr int kArchive = 2;

// Builds the fields of a move command in the order source owner, zone and position, then target
// owner and zone, then the bottom flag. Move(2, kHand, 1, 2, kFolio, true) yields move, 2, 0, 1,
// 2, 1, 1.
std::string Move(int owner, int zone, int position, int toOwner, int toZone, bool bottom = false)
{
    return CommandLine({"move", std::to_string(owner), std::to_string(zone), std::to_string(position),
                    std::to_string(toOwner), std::to_string(toZone), bottom ? "1" : "0"});
}

class GameMoves : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip or a failed assertion here returns from SetUp, and the test body then does not
        // run.
        if (!TestHasDisplay())
            GTEST_SKIP() << "needs the test display";
        std::string why;
        ASSERT_TRUE(HostAndJoin(host, joiner, why)) << why;
        ASSERT_TRUE(WaitForSameGame(host, joiner)) << host.GameState() << "\n" << joiner.GameState();
    }

    // Googletest builds a new fixture for each test, so no cards or log lines carry over between
    // tests.
    GameDriver host{"Ann"};
    GameDriver joiner{"Bob"};
};

TEST_F(GameMoves, TheJoinersLoadedDeckFillsHisZonesOnTheHost)
{
    ASSERT_TRUE(joiner.Run(CommandLine({"loaddeck", kDeck})));
    const std::string mine = joiner.GameState();
    const int folio = CountAfter(ZoneLine(mine, 2, kFolio), " cards ");
    // Without this check, two empty zones would compare equal below and the test would prove
    // nothing.
    ASSERT_GT(folio, 0) << mine;
    ASSERT_TRUE(WaitUntil([&] { return ZoneLine(host.GameState(), 2, kFolio) == ZoneLine(mine, 2, kFolio); }, 15s))
        << host.GameState() << "\n"
        << mine;
    EXPECT_TRUE(host.WaitForGameLogLine("Bob loads a deck.")) << host.GameLog();
    ASSERT_TRUE(WaitForSameGame(host, joiner)) << host.GameState() << "\n" << joiner.GameState();
}

TEST_F(GameMoves, AScriptOfPlayFromBothSeatsLeavesTheSameGameOnBoth)
{
    ASSERT_TRUE(host.Run(CommandLine({"loaddeck", kDeck})));
    ASSERT_TRUE(joiner.Run(CommandLine({"loaddeck", kDeck})));
    ASSERT_TRUE(WaitForSameGame(host, joiner)) << host.GameState() << "\n" << joiner.GameState();
    // Counted on seat 1 but also used for seat 2 at the end, which holds because both seats load
    // the same deck.
    const int folio = CountAfter(ZoneLine(host.GameState(), 1, kFolio), " cards ");
    ASSERT_GE(folio, 8) << host.GameState();

    // Each command waits until the driver has run it; the other seat catches up through the host.
    const std::string script[][2] = {
        {"host", "draw\t1"},
        {"joiner", "draw\t3"},
        {"host", Move(1, kHand, 0, 1, kArchive)},
        {"joiner", Move(2, kHand, 1, 2, kFolio, true)},
        {"joiner", Move(2, kFolio, 0, kSharedOwner, 0)},
        {"host", Move(kSharedOwner, 0, 0, 1, kHand)},
        {"host", "shuffle\t1\t1"},
        {"joiner", "shuffle\t2\t1"},
        {"host", "reveal\t1\t0\t1\t2"},
        {"joiner", "reveal\t2\t3\t1"},
        {"host", "turn"},
        {"joiner", "phase"},
        {"joiner", "phase"},
        {"host", "draw\t2"},
    };
    for (const auto& step : script) {
        GameDriver& seat = step[0] == "host" ? host : joiner;
        ASSERT_TRUE(seat.Run(step[1])) << step[1];
        // Every step lands on both seats before the next, so the two never race on one zone.
        ASSERT_TRUE(WaitForSameGame(host, joiner)) << step[1] << "\n" << host.GameState() << "\n" << joiner.GameState();
    }

    const std::string state = host.GameState();
    // Seat 1 draws one card, archives it, takes the shared card and draws two: 1 - 1 + 1 + 2 = 3.
    EXPECT_EQ(CountAfter(ZoneLine(state, 1, kHand), " cards "), 3) << state;
    EXPECT_EQ(CountAfter(ZoneLine(state, 1, kArchive), " cards "), 1) << state;
    EXPECT_EQ(CountAfter(ZoneLine(state, 2, kHand), " cards "), 2) << state;
    // Seat 2 draws three, puts one back at the bottom and sends one to the shared zone: -3 + 1 - 1
    // = -3. The shuffle changes no count.
    EXPECT_EQ(CountAfter(ZoneLine(state, 2, kFolio), " cards "), folio - 3) << state;
    // The closing word "cards" pins the whole list of viewers: a longer list such as 1 2 3 would
    // not match.
    EXPECT_NE(ZoneLine(state, 1, kHand).find(" visible 1 2 cards"), std::string::npos) << state;
    EXPECT_NE(ZoneLine(state, 2, 3).find(" visible 1 cards"), std::string::npos) << state;
    // The newline keeps a value such as 10 from matching.
    EXPECT_NE(state.find("turn: 1\n"), std::string::npos) << state;
    EXPECT_NE(state.find("phase: 2\n"), std::string::npos) << state;
}

TEST_F(GameMoves, AMoveOnOneSeatWritesItsLineInTheOthersGameLog)
{
    ASSERT_TRUE(joiner.Run(CommandLine({"loaddeck", kDeck})));
    ASSERT_TRUE(WaitForSameGame(host, joiner)) << host.GameState() << "\n" << joiner.GameState();
    // Taken once the deck load has reached both seats, so that what the log gains afterwards comes
    // from the move.
    const std::string before = host.GameLog();
    ASSERT_TRUE(joiner.Run(Move(2, kFolio, 0, 2, kArchive)));
    ASSERT_TRUE(WaitForSameGame(host, joiner)) << host.GameState() << "\n" << joiner.GameState();
    // The log is awaited separately from the state, and its growth ensures that the substr below
    // has text to return.
    ASSERT_TRUE(WaitUntil([&] { return host.GameLog().size() > before.size(); }, 15s));
    const std::string added = host.GameLog().substr(before.size());
    // Searching backwards from position 0 matches only at the very start, so the added text must
    // begin with Bob's name.
    EXPECT_EQ(added.rfind("Bob ", 0), 0u) << added;
    EXPECT_NE(added.find("Archive"), std::string::npos) << added;
}

// Packs a seat opens into its zone reach the other seat, after the opener's line.
TEST_F(GameMoves, PacksOpenedOnOneSeatFillTheZoneOnTheOther)
{
    ASSERT_TRUE(joiner.Run(CommandLine({"type", "/addpack <kind>Tidewater Booster</kind><zone>Folio</zone>"})));
    const std::string mine = joiner.GameState();
    // No deck is loaded in this test, so the count is the pack's alone.
    ASSERT_EQ(CountAfter(ZoneLine(mine, 2, kFolio), " cards "), 11) << mine;
    ASSERT_TRUE(WaitUntil([&] { return ZoneLine(host.GameState(), 2, kFolio) == ZoneLine(mine, 2, kFolio); }, 15s))
        << host.GameState() << "\n"
        << mine;
    // Read without a wait, since the cards that follow this line have already arrived.
    EXPECT_NE(host.GameLog().find("Bob loads \"Tidewater Booster\" to his Folio zone and shuffles it."),
              std::string::npos)
        << host.GameLog();
}

}  // namespace

}  // namespace E2E_FILE
