#include "core/LogWriters.h"

#include "core/LogServices.h"
#include "server/Server.h"
#include "ui/Redraw.h"

#include "support/LogFieldsTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

using LogWritersTest = LogFieldsTest;

TEST_F(LogWritersTest, GameLogLineKeepsSpeakerCardAndPositionAndIsCutAt250)
{
    ClearNeedsRedraw();
    WriteGameLogLine("Alice plays .", 4, 12, 12);
    ASSERT_EQ(GameLog().GetNumEntries(), 1);
    EXPECT_STREQ(GameLog().GetLineText(0), "Alice plays .");
    EXPECT_EQ(GameLog().GetLinePlayerId(0), 4);
    EXPECT_EQ(GameLog().GetLineCardId(0), 12);
    EXPECT_EQ(GameLog().GetLineCardNameBegin(0), 12);
    EXPECT_TRUE(GetNeedsRedraw());

    const std::string longLine = std::string(250, 'a') + std::string(50, 'b');
    WriteGameLogString(longLine);
    WriteGameLogForPlayer("spoken", 7);
    EXPECT_EQ(GameLog().GetLineText(1), std::string(250, 'a'));
    EXPECT_EQ(GameLog().GetLinePlayerId(1), -1);
    EXPECT_EQ(GameLog().GetLineCardId(1), -1);
    EXPECT_EQ(GameLog().GetLinePlayerId(2), 7);
}

TEST_F(LogWritersTest, WritersWithoutTheirFieldDropTheLine)
{
    delete gState->GetWidgets().mainWindow;
    gState->ResetWindowPointers();
    ClearNeedsRedraw();
    WriteGameLog("lost");
    WritePluginLog("lost");
    WriteServerLog("lost");
    EXPECT_TRUE(GetNeedsRedraw()) << "the game and server writers still ask for a frame";
}

TEST_F(LogWritersTest, PluginLogRedrawsOnlyThroughItsStringWriterAndClears)
{
    ClearNeedsRedraw();
    WritePluginLog("one");
    EXPECT_FALSE(GetNeedsRedraw());
    WritePluginLogString("two");
    EXPECT_TRUE(GetNeedsRedraw());
    ASSERT_EQ(PluginLog().GetNumEntries(), 2);
    EXPECT_STREQ(PluginLog().GetLineText(1), "two");

    ClearPluginLogFunction();
    ASSERT_EQ(PluginLog().GetNumEntries(), 1);
    EXPECT_STREQ(PluginLog().GetLineText(0), "Plugin log cleared.");
}

TEST_F(LogWritersTest, ServerChatLogFileOnlyWhileSwitchedOnAndNotHosting)
{
    WriteServerLog("before the switch");
    EXPECT_FALSE(folder.Exists("secure/ServerChatLog.txt"));

    gState->GetProgramState().isServerChatLogging = true;
    WriteServerLogString("hello lobby");
    const std::string file = folder.ReadFile("secure/ServerChatLog.txt");
    // Date text, "@", hour and minute without leading zeros, a tab and the line.
    ASSERT_NE(file.find('\t'), std::string::npos);
    const std::string stamp = file.substr(0, file.find('\t'));
    EXPECT_EQ(stamp[2], '-');
    EXPECT_EQ(stamp[8], '@');
    EXPECT_EQ(file.substr(file.find('\t')), "\thello lobby\r\n");

    gState->GetServer().SetIsHost(true);
    WriteServerLog("on the server itself");
    EXPECT_EQ(folder.ReadFile("secure/ServerChatLog.txt"), file);
    ASSERT_EQ(ServerLog().GetNumEntries(), 3);
    EXPECT_STREQ(ServerLog().GetLineText(2), "on the server itself");
}

TEST_F(LogWritersTest, LinesOfAnotherThreadWaitForTheMainThreadInOrder)
{
    std::thread worker([] {
        WriteGameLog("from the worker 1");
        WritePluginLog("plug-in line");
        WriteServerLog("server line");
        WriteGameLogLine("from the worker 2", 3, -1, -1);
    });
    worker.join();
    EXPECT_EQ(GameLog().GetNumEntries(), 0) << "nothing touches the fields off the main thread";
    EXPECT_EQ(PluginLog().GetNumEntries(), 0);

    // A line of the main thread comes after the queued ones.
    WriteGameLog("main");
    ASSERT_EQ(GameLog().GetNumEntries(), 3);
    EXPECT_STREQ(GameLog().GetLineText(0), "from the worker 1");
    EXPECT_STREQ(GameLog().GetLineText(1), "from the worker 2");
    EXPECT_EQ(GameLog().GetLinePlayerId(1), 3);
    EXPECT_STREQ(GameLog().GetLineText(2), "main");
    EXPECT_EQ(PluginLog().GetNumEntries(), 1);
    EXPECT_EQ(ServerLog().GetNumEntries(), 1);

    std::thread([] { WriteServerLog("later"); }).join();
    FlushPendingLogLines();
    EXPECT_STREQ(ServerLog().GetLineText(1), "later");
}

}  // namespace
