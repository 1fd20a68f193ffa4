// The command dispatcher: which row a command runs, chains, the spectator rule, the switches, the
// game log's clearing, the start-up files and what a plug-in's start-up file may not run.
#include "CommandTestSupport.h"
#include "RefusedCommandSpellings.h"

#include "commands/CommandHooks.h"
#include "commands/StartUpCommands.h"
#include "game/GameMessages.h"
#include "plugin/Plugin.h"
#include "ui/widgets/Viewport.h"

#include "support/HookStandIns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Tests the dispatcher from the inside out. The first test asks FindLogCommandRow which table row
// a command matches, without running it or seating anyone. The LogCommandsTest cases then run
// commands, chains, log input and the user's start-up file, and compare lines, flags, sent
// messages and replaced hooks. PluginStartUpTest writes a plug-in's start-up file, runs it, and
// tells what ran from what was refused by how far the game log and the plug-in log have grown. The
// logs and switches keep their state within a test, so the order of commands matters.
TEST(LogCommandRowsTest, TheFirstRowThatMatchesInTableOrderRuns)
{
    // One row can answer to several words, and row names only its first, which is why /zs reports
    // /zoomsync. A blank at the end of an expected word is part of it: "/spawn " and "/spawn" are
    // different rows.
    const struct
    {
        const char* command;
        const char* row;  // the row's first word; null: no row
    } cases[] = {
        // case is ignored, and a prefix row takes longer words
        {"/ROLL", "/roll"},
        {"/Roll 2d6", "/roll"},
        {"/flipper", "/flip"},
        // "/d" only catches what no longer row took
        {"/disconnect", "/disconnect"},
        {"/dc3", "/d"},
        {"/d3", "/d"},
        {"/draw 3", "/draw"},
        {"/dl http://x.example/y", "/dl "},
        {"/dcmonitor", "/dcmonitor"},
        // "/d" takes a longer word that no row before it took, as the table orders it
        {"/dcmonitors", "/d"},
        {"/DCALARM", "/dcalarm"},
        // whole-word rows take the whole command only
        {"/nextturn", "/nextturn"},
        {"/nt 2", nullptr},
        {"/cleardrawing", "/cleardrawing"},
        {"/c3", "/c"},
        {"/cardfunction 3", "/cardfunction"},
        {"/random 1,6", "/random"},
        {"/rand 1,6", "/rand"},
        {"/rule", "/rule"},
        {"/r5", "/r"},
        {"/function 2", "/function"},
        {"/f2", "/f"},
        {"/zoomsync", "/zoomsync"},
        {"/zs", "/zoomsync"},
        {"/zoom 150", "/zoom"},
        {"/z150", "/z"},
        {"/player2stat1+1", "/player"},
        {"/p2s1+1", "/p"},
        {"/global1+1", "/global"},
        {"/g1+1", "/g"},
        {"/spawnx5 Forest", "/spawnx"},
        {"/spawn Forest", "/spawn "},
        {"/spawn", "/spawn"},
        {"/shuffleseat 2", "/shuffleseat"},
        {"/shuffle 2", "/shuffle"},
        {"/loadplaymat a.jpg", "/loadplaymat "},
        {"/log", "/log"},
        {"/logfile", "/log"},
        {"/load game1", "/load"},
        {"/savepreferences", "/savepreferences"},
        {"/save game1", "/save"},
        // a word that ends in a blank needs the blank
        {"/say hi", "/say "},
        {"/sayhi", nullptr},
        {"/s hi", "/s "},
        {"/w 2 hi", "/w "},
        {"/whisper 2 hi", "/whisper "},
        {"/send\t2 x", nullptr},
        {"/=5", "/="},
        {"/*2", "/*"},
        // nothing to match
        {"/", nullptr},
        {"/ roll", nullptr},
        {"roll", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const char* row = FindLogCommandRow(c.command);
        // A missing row is compared as a pointer. The message streams row only when the check
        // fails, and then row is not null.
        if (c.row == nullptr)
            EXPECT_EQ(row, nullptr) << c.command << " ran " << row;
        else
            EXPECT_STREQ(row, c.row) << c.command;
    }
}

class LogCommandsTest : public CommandTest
{
};

TEST_F(LogCommandsTest, EachCommandWritesItsLinesAndTheSwitchesToggle)
{
    Seat(2);
    // The rows run in order on the same switches, so a repeated command shows the other half of
    // its toggle: /dcmonitor goes on, then /DCMONITOR turns the same switch off.
    const struct
    {
        const char* command;
        Lines lines;
    } cases[] = {
        {"/nosuchcommand", {"Error: Log function undefined."}},
        {"/dcmonitor", {"Server disconnect monitor is ON."}},
        {"/DCMONITOR", {"Server disconnect monitor is OFF."}},
        {"/dcalarm", {"Server disconnect alarm is ON."}},
        {"/serverlog", {"Server logging has been enabled. Saving to secure/ServerChatLog.txt."}},
        {"/serverlog", {"Server logging has been disabled. Previous file is at secure/ServerChatLog.txt."}},
        {"/vorrel", {}},
        {"/draw 3", {"Your deck is empty, so you can't draw X cards."}},
        {"/mkupdate x",
         {"Getting updatelist checksums from local updatelist.txt entries.", "Error: can't find updatelist at x."}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinesOf(c.command), c.lines) << c.command;
    // The flags as the whole table leaves them: the alarm was toggled once and stays on, the
    // monitor twice and is off again.
    EXPECT_TRUE(gState->GetIsDeveloper());
    EXPECT_TRUE(gState->GetNetworkState().isServerDisconnectAlarm);
    EXPECT_FALSE(gState->GetNetworkState().isServerDisconnectMonitor);

    const int serverLines = ServerLog().GetNumEntries();
    gStandIns.lobbyPacketLogs.clear();
    RunLogCommand("/netlog");
    EXPECT_TRUE(gState->GetIsPrintingNetMessages());
    RunLogCommand("/netlog");
    // Lines may still be waiting to reach the server log, so the flush must come before they are
    // counted.
    FlushPendingLogLines();
    ASSERT_EQ(ServerLog().GetNumEntries(), serverLines + 2);
    EXPECT_STREQ(ServerLog().GetLineText(serverLines), "Logging for network bugs.");
    EXPECT_STREQ(ServerLog().GetLineText(serverLines + 1), "Stopped logging for network bugs.");
    // Each toggle also reaches the lobby's packet log, and both calls must carry the same name.
    EXPECT_EQ(gStandIns.lobbyPacketLogs, (std::vector<std::string>{"on 000NetLog", "off 000NetLog"}));
}

TEST_F(LogCommandsTest, LayoutAndMarkingCommandsReachTheirActions)
{
    Seat(2);
    // gStandIns is shared between tests, so the counter starts from zero to make the 1 below
    // belong to this command.
    gStandIns.panelHeightFixes = 0;
    EXPECT_EQ(LinesOf("/FIX"), Lines{});
    EXPECT_EQ(gStandIns.panelHeightFixes, 1);
    // Every spelling clears the markings and tells the other seats, without a line.
    for (const char* command : {"/cleardrawing", "/clearmarks", "/clearmarking", "/erasedrawing", "/erasemarks",
                                "/erasemarking", "/cleararrows", "/ERASEARROWS"}) {
        // Emptied for each spelling, so a count of one means that this spelling sent its own
        // message.
        transport.sent.clear();
        EXPECT_EQ(LinesOf(command), Lines{}) << command;
        ASSERT_EQ(transport.sent.size(), 1u) << command;
        EXPECT_EQ(GameKindFromWire(transport.sent[0].kind), GENERICGAMECLEARARROWS) << command;
    }
}

TEST_F(LogCommandsTest, HostAndJoinOpenTheirWindowsWithoutALine)
{
    Seat(2);
    // Static, so that lambdas without a capture can use it. It therefore outlives the test and is
    // cleared before use.
    static std::vector<std::string> opened;
    opened.clear();
    // gCommandHooks is global: the hooks found here are put back so that later tests don't call
    // these lambdas. The check in between is an EXPECT, which lets the test go on to the restore
    // even when it fails.
    const CommandHooks found = gCommandHooks;
    gCommandHooks.ShowHostGameWindow = [] { opened.emplace_back("host"); };
    gCommandHooks.ShowJoinGameByIpWindow = [] { opened.emplace_back("join"); };
    EXPECT_EQ(LinesOf("/join;/HOST"), Lines{});
    gCommandHooks = found;
    EXPECT_EQ(opened, (std::vector<std::string>{"join", "host"}));
}

TEST_F(LogCommandsTest, ClearingTheGameLogLeavesOnlyItsOwnLine)
{
    // Two lines go in first, so that a count of one shows both that they are gone and that the
    // notice was added after the clearing.
    GameLog().AddLine("one");
    GameLog().AddLine("two");
    ClearGameLog();
    ASSERT_EQ(GameLog().GetNumEntries(), 1);
    EXPECT_STREQ(GameLog().GetLineText(0), "Cleared Log.");
}

TEST_F(LogCommandsTest, ChainsSplitEveryCommandAndTheEleventhKeepsTheRest)
{
    Seat(2);
    EXPECT_EQ(LinesOf("/say hi;/dcalarm"), (Lines{"P1: hi", "Server disconnect alarm is ON."}));
    // The flag must be down once a chain ends, after a short chain as after an overlong one.
    EXPECT_FALSE(gState->GetIsRunningCommandChain());

    // Twelve commands: ten run alone, the eleventh holds the last two.
    std::string twelve = "/dcalarm";
    // Nine more after the first make ten /dcalarm, and the two /say bring the chain to twelve.
    for (int i = 1; i < 10; ++i)
        twelve += ";/dcalarm";
    twelve += ";/say a;/say b";
    const Lines lines = LinesOf(twelve);
    // Twelve commands give eleven lines, because the eleventh piece is "/say a;/say b" and says
    // everything after its first word.
    ASSERT_EQ(lines.size(), 11u);
    // The alarm was already on from the chain above, so the first of the ten toggles turns it off
    // and the tenth turns it on again.
    EXPECT_EQ(lines[9], "Server disconnect alarm is ON.");
    EXPECT_EQ(lines[10], "P1: a;/say b");
    EXPECT_FALSE(gState->GetIsRunningCommandChain());
}

TEST_F(LogCommandsTest, ASpectatorsCommandsDoNothingButHisChatIsSent)
{
    Seat(2);
    // Entry 0 is P1, the player who types the commands here.
    gState->GetGame().GetPlayerList().GetEntry(0)->SetIsSpectator(true);
    // The spectator rule comes before the lookup's complaint: even an unknown command writes no
    // error line.
    EXPECT_TRUE(LinesOf("/dcmonitor;/nosuchcommand").empty());
    EXPECT_FALSE(gState->GetNetworkState().isServerDisconnectMonitor);

    RunGameLogInput("hello;/dcmonitor");
    EXPECT_EQ(GameLines(), (Lines{"P1: hello;/dcmonitor"})) << "a line that does not begin with / is chat, unsplit";
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].kind, GENERICGAMECHAT);
}

TEST_F(LogCommandsTest, TheLogInputRunsCommandsAndIgnoresAnEmptyLine)
{
    Seat(2);
    RunGameLogInput("");
    EXPECT_TRUE(GameLines().empty());
    EXPECT_TRUE(transport.sent.empty());

    // The input begins with a slash, so it is split at the semicolon, unlike chat.
    RunGameLogInput("/dcalarm;/say ok");
    EXPECT_EQ(GameLines(), (Lines{"Server disconnect alarm is ON.", "P1: ok"}));
}

TEST_F(LogCommandsTest, TheStartUpFileRunsEachSlashLineWhole)
{
    Seat(2);
    RunStartUpLogCommands();
    EXPECT_TRUE(GameLines().empty()) << "no file, nothing runs";

    // Four lines, three of which run. Blanks and tabs before the slash and the CR at the end do no
    // harm, and "zoom 150" is passed over because it has no slash. The third line is not split, so
    // P1 says "a;/dcmonitor" and the monitor is not toggled.
    folder.WriteFile("secure/StartUpLogCommands.txt",
                     "   /dcalarm\r\nzoom 150\n\t/say a;/dcmonitor\n/say from the start\n");
    RunStartUpLogCommands();
    EXPECT_EQ(GameLines(), (Lines{"Server disconnect alarm is ON.", "P1: a;/dcmonitor", "P1: from the start"}));
}

// Reads the plug-in's start-up file: what runs shows in the game log, what is refused only in the
// plug-in log.
class PluginStartUpTest : public CommandTest
{
protected:
    PluginStartUpTest()
    {
        folder.CopyFixture("plugins/Quillmoor");
        gState->GetPlugin()->Load("Quillmoor");
        Seat(2);
    }

    // Puts text in the file that RunPluginStartUpLogCommands reads for the loaded plug-in, then
    // runs it. The flush comes last so that a caller who counts log entries afterwards also sees
    // the refusals.
    void RunPluginFile(const std::string& text)
    {
        folder.WriteFile("plugins/Quillmoor/StartUpLogCommands.txt", text);
        RunPluginStartUpLogCommands(*gState->GetPlugin());
        FlushPendingLogLines();
    }
};

TEST_F(PluginStartUpTest, RefusedCommandsDoNotRunInAnySpellingAndOthersDo)
{
    for (const RefusedCommandSpelling& spelling : kRefusedCommandSpellings) {
        // Both logs grow from one spelling to the next, so each file is judged only by the entries
        // added after these counts.
        const int before = GameLog().GetNumEntries();
        const int pluginBefore = PluginLog().GetNumEntries();
        RunPluginFile(spelling.fileText);
        const Lines ran = GameLines(before);
        // An empty mayRun means that nothing at all may run. "/roll;/delete x" is such a case: the
        // whole line is refused, its harmless roll included. Where the roll stands on a line of
        // its own it must run, and only the start of its line is compared because the result
        // varies.
        if (spelling.mayRun[0] == '\0')
            EXPECT_TRUE(ran.empty()) << spelling.fileText << " ran " << ran[0];
        else
            EXPECT_TRUE(ran.size() == 1 && ran[0].rfind("P1 rolls ", 0) == 0) << spelling.fileText;
        // A refusal must leave a trace: every file in the table adds at least one entry to the
        // plug-in log.
        EXPECT_GT(PluginLog().GetNumEntries(), pluginBefore) << spelling.fileText;
    }

    // The counterpart: permitted commands do run from the same file, so the silence above comes
    // from refusing and not from a file that was never read.
    const int before = GameLog().GetNumEntries();
    RunPluginFile("/reportpluginchecksum\n/dcalarm\n");
    const Lines ran = GameLines(before);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0], "Your plugin's checksum is " + std::to_string(gState->GetPlugin()->ComputeChecksum()) + ".");
    EXPECT_EQ(ran[1], "Server disconnect alarm is ON.");
}

}  // namespace
