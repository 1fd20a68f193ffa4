// Dice, coins and random numbers: the lines the commands write and send, their limits, the
// sender check of received lines, and the uniformity of draws and shuffles.
#include "table/TableTestSupport.h"

#include "core/Random.h"
#include "table/Dice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

// Checks dice, coin and random-number lines against patterns, and shuffles and draws against
// chi-square limits. The constructor names the two listed players, so lines of the local player
// begin with Ann. Run clears the shared log before a command, while messages collect in sent until
// a test clears them. The last tests leave the commands aside and count the results of
// RandomInRange, ShuffleIntArray and a zone's Shuffle.
class DiceTest : public TableTest
{
protected:
    DiceTest()
    {
        // A uniform generator would still exceed a limit at p = 0.001 about once in a thousand
        // checks; the fixed seed gives every run the same draws and so the same verdict.
        SeedRandomGenerator(20240607);
        Game().GetPlayerList().GetEntry(0)->SetName("Ann");
        Game().GetPlayerList().GetEntry(1)->SetName("Bob");
    }

    // Runs command and gives the lines it wrote.
    template <typename Command>
    std::vector<std::string> Run(Command command, const char* text)
    {
        // The log is shared by all commands of a test, so it is emptied first; the returned copy
        // then holds this command's lines alone.
        GameLogLines::Lines().clear();
        command(text);
        return GameLogLines::Lines();
    }
};

TEST_F(DiceTest, CommandsWriteAndSendOneLine)
{
    struct Case
    {
        void (*command)(const char*);
        const char* text;
        const char* line;  // a pattern of the whole line
        int kind;          // the kind it is sent as
    };
    // The brackets in the patterns check the arithmetic: /rd6-1 turns 1 to 6 into 0 to 5, and /r+1
    // turns them into 2 to 7. Without a count or sides, one 6-sided die is rolled. Bounds given as
    // 6,1 are put in order, and the widest pair spans 4294967296 values, more than an int can
    // count.
    const Case cases[] = {
        {LogCommandRoll, "/roll", R"(Ann rolls 1 6-sided die\. The result: [1-6]\.)", GENERICGAMEROLLDIE},
        {LogCommandRoll, "/rolld20+3 2",
         R"(Ann rolls 2 20-sided dice\. The results: \(\+3 to each\) (\d+),(\d+)\. \(sum:\d+, avg:\d+\.\d*\))",
         GENERICGAMEROLLDIE},
        {LogCommandR, "/rd6-1", R"(Ann rolls 1 6-sided die\. The result: \(-1\) [0-5]\.)", GENERICGAMEROLLDIE},
        {LogCommandR, "/r+1 5", R"(Ann rolls 5 6-sided dice\. The results: \(\+1 to each\) ([2-7],){4}[2-7]\. .*)",
         GENERICGAMEROLLDIE},
        {LogCommandRoll, "/rolld0", R"(Ann rolls 1 0-sided die\. The result: 1\.)", GENERICGAMEROLLDIE},
        {LogCommandFlip, "/flip 3", R"(Ann flips 3 coins\. The results: ((HEADS|TAILS),){2}(HEADS|TAILS)\.)",
         GENERICGAMEFLIPCOIN},
        {LogCommandRandom, "/random 6,1 3",
         R"(Ann randomly generates 3 numbers \(between 1 and 6\)\. The result: [1-6],[1-6],[1-6]\.  \(sum:.*\))",
         GENERICGAMEVIEWNOTICE},
        {LogCommandRandom, "/random (1,6) 3", R"(Ann randomly generates 3 numbers \(between 1 and 6\).*)",
         GENERICGAMEVIEWNOTICE},
        {LogCommandRand, "/rand -2147483648,2147483647",
         R"(Ann randomly generates 1 number \(between -2147483648 and 2147483647\)\. The result: -?\d+\. )",
         GENERICGAMEVIEWNOTICE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Several rows share a kind, so messages of an earlier row would otherwise turn up in
        // OfKind below.
        sent.all.clear();
        const std::vector<std::string> lines = Run(c.command, c.text);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(std::regex_match(lines[0], std::regex(c.line))) << lines[0];
        // The wire text ends with its NUL.
        EXPECT_EQ(sent.OfKind(c.kind), std::vector<std::string>{lines[0] + '\0'});
    }
}

TEST_F(DiceTest, SyntaxAndLimitErrorsDrawNothing)
{
    const std::string rollSyntax = "Roll syntax error: Should be /rolldS+A N, where S=number of sides, A=amount to add "
                                   "to each roll, and N=number of times to roll.";
    const std::string randomSyntax = "Error: Syntax should be \"/random L,U N\", where L=lower, U=upper, N=quantity to "
                                     "generate (N is optional).";
    // 51 is the first count above the limit of 50; flips and random numbers below have the same
    // limit.
    EXPECT_EQ(Run(LogCommandRoll, "/roll 51"),
              std::vector<std::string>{"Roll error: the maximum amount of rolls at one time is 50."});
    EXPECT_EQ(Run(LogCommandRoll, "/rolldx").front(), rollSyntax);
    EXPECT_EQ(Run(LogCommandFlip, "/flip 51"),
              std::vector<std::string>{"Flip error: the maximum amount of flips at one time is 50."});
    EXPECT_EQ(Run(LogCommandRandom, "/random 1,6 1000000000"),
              std::vector<std::string>{"Random error: the maximum amount of numbers at one time is 50."});
    // The three forms lack the comma, lack the count after a bracketed pair, and have an upper
    // bound that is no number. The count is optional only without brackets: "/random (1,6) 3" is
    // accepted above.
    for (const char* text : {"/random 1 6", "/random (1,6)", "/random 1,x"})
        EXPECT_EQ(Run(LogCommandRandom, text), std::vector<std::string>{randomSyntax}) << text;
    // Nothing clears sent in this test, so this covers every command run above.
    EXPECT_TRUE(sent.all.empty());
}

TEST_F(DiceTest, RandomPlayerAndTheLocalPlayerRule)
{
    ChooseRandomPlayer();
    EXPECT_TRUE(std::regex_match(GameLogLines::Lines().back(), std::regex("Ann randomly chooses a player: (Ann|Bob)")));
    // An empty list draws nothing and writes nothing; neither does a local player who left.
    Game().GetPlayerList().Clear();
    GameLogLines::Lines().clear();
    ChooseRandomPlayer();
    RollDice(6, 1, 0);
    FlipCoinFunction();
    EXPECT_TRUE(GameLogLines::Lines().empty());
}

// The point stays even when no decimals follow: 14 / 2 gives "7.", which is why the roll pattern
// above allows zero digits after it.
TEST_F(DiceTest, AverageKeepsItsPoint)
{
    EXPECT_EQ(FormatAverage(15, 2), "7.5");
    EXPECT_EQ(FormatAverage(14, 2), "7.");
    EXPECT_EQ(FormatAverage(-7, 2), "-3.5");
}

// Sender 2 is Bob. A line that opens with his own name is logged as it came; one that opens with
// Ann's gets "Bob: " in front, so it can't pass for a roll of hers.
TEST_F(DiceTest, ReceivedLinesSpeakOnlyForTheirSender)
{
    GameMessage message;
    message.sender = 2;
    for (int kind : {GENERICGAMEROLLDIE, GENERICGAMEFLIPCOIN, GENERICGAMEVIEWNOTICE}) {
        message.kind = kind;
        GameLogLines::Lines().clear();
        message.text = "Bob rolls 1 6-sided die. The result: 4.";
        Game().ReceiveResultLine(message);
        message.text = "Ann rolls 1 20-sided die. The result: 20.";
        Game().ReceiveResultLine(message);
        EXPECT_EQ(GameLogLines::Lines(), (std::vector<std::string>{"Bob rolls 1 6-sided die. The result: 4.",
                                                                   "Bob: Ann rolls 1 20-sided die. The result: 20."}));
    }
}

// Chi-square of counts against equal expectation.
double ChiSquare(const std::vector<int>& counts, int draws)
{
    // The cast keeps the fraction: 100000 draws over 6 faces expect 16666.67 each, where integer
    // division would give 16666.
    const double expected = double(draws) / counts.size();
    double sum = 0;
    for (int count : counts)
        sum += (count - expected) * (count - expected) / expected;
    return sum;
}

// Critical values of the chi-square distribution at p = 0.001 by degrees of freedom.
constexpr double kCritical1 = 10.83;
// Degrees of freedom are the number of outcomes less one: 5 for six faces, 23 for the 24 orders of
// four values, 99 for a hundred faces.
constexpr double kCritical5 = 20.52;
constexpr double kCritical23 = 49.73;
constexpr double kCritical99 = 148.23;

// Even the rarest outcome, one of a hundred faces, is expected 1000 times, far above the handful
// per bucket that the chi-square approximation needs.
constexpr int kDraws = 100000;

// An outcome that never came up has no entry in the map and so no zero here; callers must check
// the number of buckets themselves.
template <typename Map>
std::vector<int> Counts(const Map& map)
{
    std::vector<int> counts;
    for (const auto& entry : map)
        counts.push_back(entry.second);
    return counts;
}

TEST_F(DiceTest, DiceAndCoinsAreUniform)
{
    struct Case
    {
        int low;
        int high;
        double critical;
    };
    for (const Case c : {Case{1, 6, kCritical5}, Case{1, 100, kCritical99}, Case{0, 1, kCritical1}}) {
        // All counts start at 0, so a value never drawn still adds its full expected count to the
        // sum.
        std::vector<int> counts(static_cast<size_t>(c.high - c.low + 1));
        for (int i = 0; i < kDraws; ++i)
            ++counts[static_cast<size_t>(RandomInRange(c.low, c.high) - c.low)];
        EXPECT_LT(ChiSquare(counts, kDraws), c.critical) << c.low << ".." << c.high;
    }
}

TEST_F(DiceTest, ShufflesAreUniform)
{
    // Every order of four values, from the array shuffle and from a zone's.
    std::map<std::array<int, 4>, int> arrays;
    std::map<std::vector<int>, int> zones;
    ItemClass zone = Zone(1);
    for (int i = 0; i < 4; ++i)
        zone.AddChildAtBottom(Card(100 + i, 1, i));
    for (int i = 0; i < kDraws; ++i) {
        // The array starts from the same order each round, while the zone goes on from its last
        // one; a uniform shuffle gives all orders equal chances from either start.
        std::array<int, 4> values = {0, 1, 2, 3};
        ShuffleIntArray(4, values.data());
        ++arrays[values];
        zone.SetIsShuffled(false);
        zone.Shuffle();
        ++zones[GameIds(zone)];
    }
    for (const std::vector<int>& buckets : {Counts(arrays), Counts(zones)}) {
        // Four distinct values have 4! = 24 orders. A missing one would be absent from the
        // buckets, so the size is checked before the spread.
        ASSERT_EQ(buckets.size(), 24u);
        EXPECT_LT(ChiSquare(buckets, kDraws), kCritical23);
    }
}

}  // namespace
