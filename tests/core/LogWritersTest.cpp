// Tests of the log writers through recording targets: the lines they hand on, the redraws they ask
// for and the lines of other threads that wait for the main thread.
#include "core/LogWriters.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// A line as a target received it.
struct Line
{
    std::string text;
    // -1 stands for no speaker, no card and no name position.
    int playerId = -1;
    int cardId = -1;
    int cardNamePos = -1;
};

// The recorders are at namespace scope because the target lambdas capture nothing. They outlive a
// single test, so the fixture empties them.
std::vector<Line> gGameLines;
std::vector<std::string> gPluginLines;
std::vector<std::string> gServerLines;
int gRedraws = 0;

// Puts recording targets in place for one test and brings the former ones back afterwards.
class LogWritersTest : public ::testing::Test
{
protected:
    LogWritersTest()
    {
        gGameLines.clear();
        gPluginLines.clear();
        gServerLines.clear();
        gRedraws = 0;
        SetLogTargets({[](const char* text, int playerId, int cardId, int cardNamePos) {
                           gGameLines.push_back({text, playerId, cardId, cardNamePos});
                       },
                       [](const char* text) { gPluginLines.emplace_back(text); },
                       [](const char* text) { gServerLines.emplace_back(text); }, [] { ++gRedraws; }});
    }
    ~LogWritersTest() override
    {
        // Lines still queued are delivered while the recording targets are in place. After the
        // next call they would go to the restored targets.
        FlushPendingLogLines();
        SetLogTargets(before);
    }

    // The initializer runs before the constructor body, so this holds the targets from before the
    // recording ones were set.
    const LogTargets before = GetLogTargets();
};

TEST_F(LogWritersTest, GameLogLineKeepsSpeakerCardAndPositionAndIsCutAt250)
{
    // Position 12 is the index of the full stop, just after "Alice plays ", where the card's name
    // belongs.
    WriteGameLogLine("Alice plays .", 4, 12, 12);
    ASSERT_EQ(gGameLines.size(), 1u);
    EXPECT_EQ(gGameLines[0].text, "Alice plays .");
    EXPECT_EQ(gGameLines[0].playerId, 4);
    EXPECT_EQ(gGameLines[0].cardId, 12);
    EXPECT_EQ(gGameLines[0].cardNamePos, 12);
    EXPECT_EQ(gRedraws, 1);

    // The text changes letter exactly at the limit, so a cut one character off would show as a
    // missing 'a' or an extra 'b'.
    const std::string longLine = std::string(250, 'a') + std::string(50, 'b');
    WriteGameLogString(longLine);
    WriteGameLogForPlayer("spoken", 7);
    ASSERT_EQ(gGameLines.size(), 3u);
    EXPECT_EQ(gGameLines[1].text, std::string(250, 'a'));
    EXPECT_EQ(gGameLines[1].playerId, -1);
    EXPECT_EQ(gGameLines[1].cardId, -1);
    EXPECT_EQ(gGameLines[2].playerId, 7);
}

TEST_F(LogWritersTest, WritersWithoutTheirTargetDropTheLine)
{
    // The redraw target stays set, which shows that asking for a frame does not depend on the line
    // having a target.
    SetLogTargets({nullptr, nullptr, nullptr, [] { ++gRedraws; }});
    WriteGameLog("lost");
    WritePluginLog("lost");
    WriteServerLog("lost");
    EXPECT_TRUE(gGameLines.empty() && gPluginLines.empty() && gServerLines.empty());
    EXPECT_EQ(gRedraws, 2) << "the game and server writers still ask for a frame";
}

TEST_F(LogWritersTest, PluginLogRedrawsOnlyThroughItsStringWriter)
{
    WritePluginLog("one");
    EXPECT_EQ(gRedraws, 0);
    WritePluginLogString("two");
    EXPECT_EQ(gRedraws, 1);
    EXPECT_EQ(gPluginLines, (std::vector<std::string>{"one", "two"}));
}

TEST_F(LogWritersTest, LinesOfAnotherThreadWaitForTheMainThreadInOrder)
{
    std::thread worker([] {
        WriteGameLog("from the worker 1");
        WritePluginLog("plug-in line");
        WriteServerLog("server line");
        WriteGameLogLine("from the worker 2", 3, -1, -1);
    });
    // Joining first means the worker has finished with the log before the recorders are read here.
    worker.join();
    EXPECT_TRUE(gGameLines.empty()) << "nothing reaches the targets off the main thread";
    EXPECT_TRUE(gPluginLines.empty());
    // The number of requests is left open; one is enough to bring the queue to the main thread.
    EXPECT_GT(gRedraws, 0) << "a queued line asks for the frame that takes it";

    // A line of the main thread comes after the queued ones.
    WriteGameLog("main");
    ASSERT_EQ(gGameLines.size(), 3u);
    EXPECT_EQ(gGameLines[0].text, "from the worker 1");
    EXPECT_EQ(gGameLines[1].text, "from the worker 2");
    EXPECT_EQ(gGameLines[1].playerId, 3);
    EXPECT_EQ(gGameLines[2].text, "main");
    EXPECT_EQ(gPluginLines.size(), 1u);
    EXPECT_EQ(gServerLines.size(), 1u);

    // Without a further write, the explicit flush has to deliver the line.
    std::thread([] { WriteServerLog("later"); }).join();
    FlushPendingLogLines();
    EXPECT_EQ(gServerLines, (std::vector<std::string>{"server line", "later"}));
}

}  // namespace
