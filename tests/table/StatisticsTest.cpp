// Player and global statistics: the arithmetic, the lines and messages of a change, and a change
// received from another seat.
#include "table/TableTestSupport.h"

#include "game/PlayerCodec.h"
#include "table/Statistics.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Checks statistics at three levels: the bare arithmetic, changes made at this seat, and changes
// that arrive as messages. The constructor names the statistics and players that the log lines
// quote, and sets Round to 3 and Bob's Life to 20, from which the expected numbers follow. Local
// changes are checked by their log lines, the messages in sent and the stored values, received
// ones by the stored values and the lines.
class StatisticsTest : public TableTest
{
protected:
    StatisticsTest()
    {
        Plugin().SetGlobalStatName(0, "Round");
        Plugin().SetGlobalStatName(1, "Tide");
        Plugin().SetPlayerStatName(0, "Life");
        Plugin().SetPlayerStatName(1, "Ink");
        // List entries count from 0 but player ids from 1, so entry 0 is player 1 and entry 1 is
        // player 2.
        Game().GetPlayerList().GetEntry(0)->SetName("Ann");
        Game().GetPlayerList().GetEntry(1)->SetName("Bob");
        Game().GetPlayerList().GetEntry(1)->SetStat(0, 20);
        Game().SetGlobalStat(0, 3);
    }
};

TEST_F(StatisticsTest, ArithmeticStaysInRange)
{
    struct Case
    {
        int old;
        int operand;
        int op;
        int result;
    };
    // Division drops the fraction, so -7 / 2 is -3. Results beyond the int range stop at its ends.
    // An unknown operation such as 7, a division by zero and INT_MIN / -1 all return the old
    // value.
    const Case cases[] = {
        {3, 4, kStatSet, 4},
        {3, 4, kStatAdd, 7},
        {3, 4, kStatSubtract, -1},
        {3, 4, kStatMultiply, 12},
        {-7, 2, kStatDivide, -3},
        {9, 5, kStatZero, 0},
        {9, 5, 7, 9},
        {INT_MAX, 1, kStatAdd, INT_MAX},
        {INT_MIN, 1, kStatSubtract, INT_MIN},
        {INT_MAX, INT_MAX, kStatMultiply, INT_MAX},
        {INT_MIN, 2, kStatMultiply, INT_MIN},
        {9, 0, kStatDivide, 9},
        {INT_MIN, -1, kStatDivide, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyStatOperation(c.old, c.operand, c.op), c.result) << c.old << " op " << c.op << " " << c.operand;
}

TEST_F(StatisticsTest, ChangesWriteTheirLineAndMessage)
{
    ChangeGlobalStat(1, 0, 1, kStatAdd);
    SetPlayerStatValue(1, 2, 0, 17);
    // Dividing by 0 keeps Round at 4 but is still logged, as (+0), and sent.
    ChangeGlobalStat(1, 0, 0, kStatDivide);
    // No player has id 7, so the line says "Unknown", yet the change is made: 4 * 2 = 8.
    ChangeGlobalStat(7, 0, 2, kStatMultiply);
    EXPECT_EQ(
        GameLogLines::Lines(),
        (std::vector<std::string>{"Ann changes Round to 4. (3->4) (+1)", "Ann changes Bob's Life to 17. (20->17) (-3)",
                                  "Ann changes Round to 4. (4->4) (+0)", "Unknown changes Round to 8. (4->8) (+4)"}));
    const std::vector<StatChangePayload> sentStats =
        sent.Decoded(GENERICGAMESTATCHANGE, &DecodeStatChange, &EncodeStatChange);
    ASSERT_EQ(sentStats.size(), 4u);
    // The message carries the new value 4, not the step of 1. For a global statistic the player id
    // is the changer's.
    EXPECT_EQ(sentStats[0], (StatChangePayload{.value = 4, .stat = 0, .playerId = 1, .changerId = 1, .global = true}));
    EXPECT_EQ(sentStats[1],
              (StatChangePayload{.value = 17, .stat = 0, .playerId = 2, .changerId = 1, .global = false}));
}

TEST_F(StatisticsTest, QuickChangesAndTheSpectatorRule)
{
    // With global statistics the quick change takes the first of them.
    ChangePlayerStat(1, 0, kStatAdd, 2);
    EXPECT_EQ(Game().GetGlobalStat(0), 5);
    // With no global statistics the same call reaches the player's own: Bob's Life goes from 20 to
    // 15.
    Plugin().SetNumGlobalStats(0);
    ChangePlayerStat(2, 0, kStatSubtract, 5);
    EXPECT_EQ(Game().GetPlayerList().GetStatById(2, 0), 15);
    // A spectator changes no player statistic.
    Game().GetPlayerList().GetEntry(0)->SetIsSpectator(true);
    // Ann, the changer, is the spectator here, not Bob, whose Life is the target.
    SetPlayerStatValue(1, 2, 0, 1);
    EXPECT_EQ(Game().GetPlayerList().GetStatById(2, 0), 15);
}

TEST_F(StatisticsTest, ReceivedChanges)
{
    GameMessage message;
    message.kind = GENERICGAMESTATCHANGE;
    message.sender = 2;
    // One field to a line: value, statistic, player, changer and the global flag. This sets global
    // statistic 1, Tide, to 9.
    message.text = "9\n1\n2\n2\n1\n";
    Game().ReceiveStatChange(message);
    EXPECT_EQ(Game().GetGlobalStat(1), 9);
    message.text = "12\n0\n1\n2\n0\n";
    Game().ReceiveStatChange(message);
    EXPECT_EQ(Game().GetPlayerList().GetStatById(1, 0), 12);
    // A player who left, and a short payload, change nothing.
    message.text = "5\n0\n9\n2\n0\n";
    // Player 9 is not in the list, so the 5 is stored nowhere and no line is written.
    Game().ReceiveStatChange(message);
    message.text = "5\n0\n1\n";
    Game().ReceiveStatChange(message);
    EXPECT_EQ(Game().GetPlayerList().GetStatById(1, 0), 12);
    // Two lines for four messages: the ignored ones are not logged either.
    EXPECT_EQ(GameLogLines::Lines(), (std::vector<std::string>{"Bob changes Tide to 9. (0->9) (+9)",
                                                               "Bob changes Ann's Life to 12. (0->12) (+12)"}));
}

}  // namespace
