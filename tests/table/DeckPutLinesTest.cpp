// The line of a deck put on a seat, which the table writes when the game's notice tells of the put:
// the seat that loads the deck and every seat that receives it each write their own.
#include "table/TableTestSupport.h"

#include "game/Decks.h"

#include "support/CapturedLogLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DeckPutLinesTest = TableTest;

TEST_F(DeckPutLinesTest, EachSeatWritesItsOwnLineForADeckPut)
{
    Plugin().SetGameZoneName(1, "Library");
    const struct
    {
        bool actingSeat;
        int owner;
        int zone;
        bool logged;
        const char* line;
    } cases[] = {
        {true, 1, -1, true, "P1 loads a deck."},
        {false, 1, -1, true, "P1 loads a deck."},
        {true, 2, -1, true, "P1 loads a deck to P2."},
        {false, 2, -1, true, "P1 loads a deck to P2's zones."},
        {true, 1, 1, true, "P1 loads a deck to Library."},
        {false, 1, 1, true, "P1 loads a deck to Library."},
        {true, 2, 1, true, "P1 loads a deck to P2's Library."},
        {false, 2, 1, true, "P1 loads a deck to P2's Library."},
        {true, 2, 1, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line != nullptr ? c.line : "unlogged");
        std::vector<ItemClass> zones(c.zone < 0 ? 3 : 1);
        GameLogLines::Lines().clear();
        ASSERT_EQ(PutDeckOnSeat(Game(), {1, c.owner, c.zone, c.actingSeat, c.logged}, zones), nullptr);
        FlushPendingLogLines();
        EXPECT_EQ(GameLogLines::Lines(), c.line != nullptr ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
}

}  // namespace
