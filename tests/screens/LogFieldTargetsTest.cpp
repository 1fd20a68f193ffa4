// Tests of the log fields as the targets of the log writers: the lines they take, the server chat
// log file, the plug-in log's clear button and the game log input's Enter.
#include "screens/gamewindow/LogFields.h"

#include "core/LogWriters.h"
#include "game/Game.h"
#include "net/PlayerList.h"
#include "screens/StateWidgets.h"
#include "server/Server.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "support/LogFieldsTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The log fields with the screens' own targets.
class LogFieldTargetsTest : public LogFieldsTest
{
protected:
    // GoogleTest builds a new fixture for each test, so this connection is made afresh every time
    // and no test sees lines left by another.
    LogFieldTargetsTest() { ConnectLogFields(); }
};

// The two 12s in the game log call mean different things: the first comes back as the card id, the
// second as the place of the card's name in the text. "Alice plays " fills indexes 0 to 11, so
// index 12 is where the name goes, just before the full stop.
TEST_F(LogFieldTargetsTest, EachLogTakesItsLinesWithSpeakerAndCard)
{
    ClearNeedsRedraw();
    WriteGameLogLine("Alice plays .", 4, 12, 12);
    WritePluginLog("plug-in line");
    WriteServerLog("server line");
    ASSERT_EQ(GameLog().GetNumEntries(), 1);
    EXPECT_STREQ(GameLog().GetLineText(0), "Alice plays .");
    EXPECT_EQ(GameLog().GetLinePlayerId(0), 4);
    EXPECT_EQ(GameLog().GetLineCardId(0), 12);
    EXPECT_EQ(GameLog().GetLineCardNameBegin(0), 12);
    EXPECT_TRUE(GetNeedsRedraw());
    ASSERT_EQ(PluginLog().GetNumEntries(), 1);
    EXPECT_STREQ(PluginLog().GetLineText(0), "plug-in line");
    ASSERT_EQ(ServerLog().GetNumEntries(), 1);
    EXPECT_STREQ(ServerLog().GetLineText(0), "server line");
}

// A line takes its speaker's name and colour from the player list when it is written, and keeps
// them. It must not look the id up again later, because ids are reused.
TEST_F(LogFieldTargetsTest, AGameLogLineKeepsItsSpeakerWhenTheIdGoesToAnotherPlayer)
{
    PlayerClass bob;
    bob.SetName("Bob");
    bob.SetColor(6);
    bob.SetId(2);
    PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    players.AddOrUpdatePlayer(bob);
    WriteGameLogLine("Bob: hi", 2, -1, -1);
    // The list holds only id 2 here. A line with an unknown id is still added, but without a
    // speaker.
    WriteGameLogLine("Nobody: hi", 7, -1, -1);

    // Leaving a game gives id 2 to the offline table's test dummy.
    players.Clear();
    PlayerClass dummy;
    dummy.SetName("Test Dummy");
    dummy.SetId(2);
    players.AddOrUpdatePlayer(dummy);
    const TextFieldEntryClass* line = GameLog().GetLine(0);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->GetHasSpeaker());
    EXPECT_EQ(line->GetSpeakerName(), "Bob");
    EXPECT_EQ(line->GetSpeakerColor(), 6);
    EXPECT_FALSE(GameLog().GetLine(1)->GetHasSpeaker()) << "no player 7 when the line came";
}

TEST_F(LogFieldTargetsTest, WritersWithoutTheirFieldDropTheLine)
{
    delete GetWidgets().mainWindow;
    // This has to follow the delete before any writer runs, or a writer could reach a freed field
    // through an old pointer.
    ResetWindowPointers();
    ClearNeedsRedraw();
    WriteGameLog("lost");
    WritePluginLog("lost");
    WriteServerLog("lost");
    EXPECT_TRUE(GetNeedsRedraw()) << "the game and server writers still ask for a frame";
}

TEST_F(LogFieldTargetsTest, ClearPluginLogLeavesOnlyItsNotice)
{
    WritePluginLog("one");
    WritePluginLog("two");
    ClearNeedsRedraw();
    // The notice is written after the old lines are removed, so the count goes from two to one,
    // not to zero or three.
    ClearPluginLogFunction();
    ASSERT_EQ(PluginLog().GetNumEntries(), 1);
    EXPECT_STREQ(PluginLog().GetLineText(0), "Plugin log cleared.");
    EXPECT_TRUE(GetNeedsRedraw());
}

TEST_F(LogFieldTargetsTest, TheLogInputsEnterEmptiesItAndRunsItsText)
{
    TextInputClass input;
    GetWidgets().logInputField = &input;
    input.SetText("");
    GameLogEnterFunction();
    EXPECT_EQ(GameLog().GetNumEntries(), 0) << "an empty Enter runs nothing";

    input.SetText("/dcalarm");
    // A caret away from 0 lets the check below show that Enter moves it back.
    input.SetCaret(5);
    ClearNeedsRedraw();
    GameLogEnterFunction();
    // The input lives on this test's stack, so the shared pointer is dropped before the first
    // ASSERT, which would leave the function on failure.
    GetWidgets().logInputField = nullptr;
    ASSERT_EQ(GameLog().GetNumEntries(), 1);
    EXPECT_STREQ(GameLog().GetLineText(0), "Server disconnect alarm is ON.");
    EXPECT_STREQ(input.GetText(), "");
    EXPECT_EQ(input.GetCaret(), 0);
    EXPECT_TRUE(GetNeedsRedraw());
}

TEST_F(LogFieldTargetsTest, ServerChatLogFileOnlyWhileSwitchedOnAndNotHosting)
{
    WriteServerLog("before the switch");
    EXPECT_FALSE(folder.Exists("secure/ServerChatLog.txt"));

    gState->GetProgramState().isServerChatLogging = true;
    WriteServerLogString("hello lobby");
    const std::string file = folder.ReadFile("secure/ServerChatLog.txt");
    // Date text, "@", hour and minute without leading zeros, a tab and the line.
    ASSERT_NE(file.find('\t'), std::string::npos);
    // The date text takes indexes 0 to 7, which puts the "@" at index 8.
    const std::string stamp = file.substr(0, file.find('\t'));
    EXPECT_EQ(stamp[2], '-');
    EXPECT_EQ(stamp[8], '@');
    EXPECT_EQ(file.substr(file.find('\t')), "\thello lobby\r\n");

    gState->GetServer().SetIsHost(true);
    WriteServerLog("on the server itself");
    EXPECT_EQ(folder.ReadFile("secure/ServerChatLog.txt"), file);
    // The field takes all three lines. The switch and hosting decide only about the file.
    ASSERT_EQ(ServerLog().GetNumEntries(), 3);
    EXPECT_STREQ(ServerLog().GetLineText(2), "on the server itself");
}

}  // namespace
