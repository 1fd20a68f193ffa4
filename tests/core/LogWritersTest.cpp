#include "core/LogWriters.h"

#include "core/LogServices.h"
#include "core/State.h"
#include "game/Game.h"
#include "plugin/Plugin.h"
#include "screens/Screens.h"
#include "server/Server.h"
#include "ui/Redraw.h"
#include "ui/TextField.h"

#include "ui/Viewport.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

// A fresh state object with the screens built, so the three log fields exist.
class LogWritersTest : public WorkFolderTest {
protected:
    LogWritersTest() { BuildAllWindows(); }
    ~LogWritersTest() override { FlushPendingLogLines(); }

    TextFieldClass& GameLog() { return *gState->GetWidgets().gameLogField; }
    TextFieldClass& PluginLog() { return *gState->GetWidgets().pluginLogField; }
    TextFieldClass& ServerLog() { return *gState->GetWidgets().serverLogField; }

    // Seats "Alice" with id 4 in the game's player list.
    void AddPlayer(const char* name, int id)
    {
        PlayerClass player;
        player.SetName(name);
        player.SetId(id);
        gState->GetGame().GetPlayerList().AddOrUpdatePlayer(player);
    }

    TestState state;
};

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

TEST_F(LogWritersTest, ChatLineOfBlanksWritesNothing)
{
    char text[] = "   ";
    EXPECT_EQ(SendChatLine(text, 4, -1, -1), 0);
    EXPECT_EQ(GameLog().GetNumEntries(), 0);
}

TEST_F(LogWritersTest, ChatLineIsTrimmedAndPrefixedWithTheSpeaker)
{
    AddPlayer("Alice", 4);
    char text[] = "  hello there   ";
    EXPECT_EQ(SendChatLine(text, 4, 9, 3), 11);
    ASSERT_EQ(GameLog().GetNumEntries(), 1);
    EXPECT_STREQ(GameLog().GetLineText(0), "Alice: hello there");
    EXPECT_EQ(GameLog().GetLinePlayerId(0), 4);
    EXPECT_EQ(GameLog().GetLineCardId(0), 9);
    EXPECT_EQ(GameLog().GetLineCardNameBegin(0), 3);

    char system[] = "a system line";
    EXPECT_EQ(SendChatLine(system, -1, -1, -1), 13);
    EXPECT_STREQ(GameLog().GetLineText(1), "a system line");
}

TEST_F(LogWritersTest, ChatOfOnlyASoundNameRecordsTheSoundAndWritesNoLine)
{
    AddPlayer("Alice", 4);
    folder.WriteFile("sounds/applause.wav", "RIFF");
    char text[] = "(applause.wav)";
    EXPECT_EQ(SendChatLine(text, 4, -1, -1), 14);
    EXPECT_EQ(GameLog().GetNumEntries(), 0);
    EXPECT_STREQ(gState->GetPlugin()->GetRecentOutgoingSound(0), "sounds/applause.wav");

    char withText[] = "Nice one! (applause.wav)";
    SendChatLine(withText, 4, -1, -1);
    ASSERT_EQ(GameLog().GetNumEntries(), 1);
    EXPECT_STREQ(GameLog().GetLineText(0), "Alice: Nice one!");
}

TEST_F(LogWritersTest, LobbyChatPrefixes)
{
    ClientRecordClass& members = gState->GetServer().GetClientList();
    for (auto [name, id] : {std::pair{"Bob", 5}, std::pair{"Cy", 6}, std::pair{"Me", 7}})
    {
        ClientClass client;
        client.SetName(name);
        client.SetId(id);
        members.AddOrReplace(client);
    }
    struct Case {
        char kind;
        int addressee;
        int ownId;
        const char* sent;
        const char* received;
    };
    const Case cases[] = {
        {'C', 6, 7, "Bob: hi", "Bob: hi"},
        {'P', 7, 7, "Bob (to you): hi", "Bob (on server):hi"},
        {'P', 6, 7, "Bob (to Cy): hi", "Bob (on server):hi"},
        {'P', 7, -1, "hi", "hi"},
        {'B', 6, 7, "hi", "hi"},
    };
    for (const Case& c : cases)
    {
        members.SetYourId(c.ownId);
        std::string out = "old";
        ComposeServerChatPrefix("hi", 5, c.addressee, c.kind, out);
        EXPECT_EQ(out, c.sent) << c.kind << c.addressee << c.ownId;
        ComposeServerChatPrefixReceived("hi", 5, c.addressee, c.kind, out);
        EXPECT_EQ(out, c.received) << c.kind << c.addressee << c.ownId;
    }

    std::string out;
    ComposeServerChatPrefix(std::string(300, 'x').c_str(), 5, 6, 'C', out);
    EXPECT_EQ(out, "Bob: " + std::string(245, 'x'));
}

}  // namespace
