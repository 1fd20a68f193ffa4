// The legacy program's command dispatcher: its own shorter table in its own order, no chains, no
// spectator rule, no start-up file, its undefined line, "/update URL", the zoom sync's wire kind and
// canned texts without the label form.
#include "commands/Chat.h"
#include "commands/CommandTestSupport.h"
#include "commands/LogCommands.h"
#include "commands/StartUpCommands.h"
#include "plugin/Downloads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Only the lookup is tested, and no command runs. Rows that accept longer words depend on table
// order: "/getdeck2 x" reaches "/getdeck" only because that row is tried before "/get", and
// "/draw3" reaches "/draw" before the catch-all "/d". A new row placed after a shorter prefix row
// would never be reached.
TEST(LegacyCommandRows, TheLegacyTableTakesOnlyItsOwnWordsInItsOwnOrder)
{
    const struct
    {
        const char* command;
        const char* row;  // the row's first word; null: no row
    } cases[] = {
        {"/ping", "/ping"},
        {"/REPORTPLUGINCHECKSUM", "/reportpluginchecksum"},
        {"/dcmonitor", "/dcmonitor"},
        // whole-word rows end nothing: what is longer falls to "/d", which comes later
        {"/dcmonitors", "/d"},
        {"/secretword", "/secret"},
        {"/send2 a.txt", "/send"},
        {"/senddeck 2", "/send"},
        {"/getdeck2 x", "/getdeck"},
        {"/getscreen", "/get"},
        {"/updateallimages", "/updateallimages"},
        {"/update http://updates.example/q/updatelist.txt", "/update"},
        {"/mkupdate plugins/q/updatelist.txt", "/mkupdate"},
        {"/zs", "/zoomsync"},
        {"/pc", "/playerchoose"},
        {"/draw3", "/draw"},
        {"/disconnect", "/d"},
        {"/download http://x.example/a", "/d"},
        {"/rand 1,6", "/rand"},
        {"/rule", "/r"},
        {"/Flip 2", "/flip"},
        {"/clear", "/clear"},
        {"/fix", "/fix"},
        // the developer word only as it is spelled
        {"/vorrel", "/vorrel"},
        {"/Vorrel", nullptr},
        {"/savepreferences", "/save"},
        {"/logfile", nullptr},
        {"/load game1", "/load"},
        // the later program's commands
        {"/cleartable", nullptr},
        {"/ct", nullptr},
        {"/chooseplayer", nullptr},
        {"/cp", nullptr},
        {"/say hi", nullptr},
        {"/s hi", nullptr},
        {"/w 2 hi", nullptr},
        {"/tell 2 hi", nullptr},
        {"/zoom 150", nullptr},
        {"/spawn", nullptr},
        {"/function 2", nullptr},
        {"/c3", nullptr},
        {"/p2s1+1", nullptr},
        {"/=5", nullptr},
        {"/shuffle 2", nullptr},
        {"/netlog", nullptr},
        {"/screenshot", nullptr},
        {"/host", nullptr},
        {"/exit", nullptr},
        {"/nextturn", nullptr},
    };
    for (const auto& c : cases) {
        const char* row = FindLogCommandRow(c.command);
        // Null is handled apart so that a failure can name the row that wrongly matched. The
        // message is built only when the check fails, and row is not null then.
        if (c.row == nullptr)
            EXPECT_EQ(row, nullptr) << c.command << " ran " << row;
        else
            EXPECT_STREQ(row, c.row) << c.command;
    }
}

// Adds nothing to its base, but gives these tests a suite name of their own, since GoogleTest ties
// each suite name to one fixture class.
class CommandDispatcherLegacyTest : public CommandTest
{
};

TEST_F(CommandDispatcherLegacyTest, ALineIsOneCommandASpectatorRunsItAndNoRowSaysSoPlainly)
{
    Seat(2);
    // The role is set before the command is sent, so the ON line and the flag below show that
    // being a spectator does not block it.
    gState->GetGame().GetPlayerList().GetEntry(0)->SetIsSpectator(true);
    EXPECT_EQ(LinesOf("/dcmonitor"), Lines{"Server disconnect monitor is ON."});
    EXPECT_TRUE(gState->GetNetworkState().isServerDisconnectMonitor);

    // The later program would clear the log and switch the alarm on.
    const int before = GameLog().GetNumEntries();
    // The whole text is looked up as one command. "/clear" takes no longer word, so
    // "/clear;/dcalarm" finds no row: the single undefined line appears, and neither half runs.
    RunGameLogInput("/clear;/dcalarm");
    EXPECT_EQ(GameLines(before), Lines{"Log function undefined."});
    EXPECT_FALSE(gState->GetNetworkState().isServerDisconnectAlarm);
    EXPECT_FALSE(gState->GetIsRunningCommandChain());

    // The capital letter makes the word unknown and leaves the developer flag off. The exact
    // spelling then sets the flag without writing a line.
    EXPECT_EQ(LinesOf("/Vorrel"), Lines{"Log function undefined."});
    EXPECT_FALSE(gState->GetIsDeveloper());
    EXPECT_TRUE(LinesOf("/vorrel").empty());
    EXPECT_TRUE(gState->GetIsDeveloper());
}

TEST_F(CommandDispatcherLegacyTest, TheStartUpFileIsNotRead)
{
    // The first test of this fixture shows that "/dcmonitor" prints a line and sets its flag, so
    // an empty log and a clear flag here mean the command never ran.
    folder.WriteFile("secure/StartUpLogCommands.txt", "/dcmonitor\n");
    RunStartUpLogCommands();
    EXPECT_TRUE(GameLines().empty());
    EXPECT_FALSE(gState->GetNetworkState().isServerDisconnectMonitor);
}

TEST_F(CommandDispatcherLegacyTest, ZoomSyncLeavesAsTheLegacyKind)
{
    Seat(2);
    LinesOf("/zs");
    // Fatal on failure, because the next line reads the first element. Exactly one message may
    // leave for one "/zs".
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].kind, 36);
}

TEST_F(CommandDispatcherLegacyTest, UpdateQueuesTheUpdateListFromItsAddress)
{
    // Both a blank and a tab stand before the address. The queue entry checked below must hold the
    // address without them.
    RunLogCommand("/update \thttp://updates.example/q/updatelist.txt");
    FlushPendingLogLines();
    // Guards the index of the last line, which would be -1 for an empty log. The notice belongs in
    // the plug-in log, and the game log must stay empty.
    ASSERT_GT(PluginLog().GetNumEntries(), 0);
    EXPECT_EQ(PluginLog().GetLineText(PluginLog().GetNumEntries() - 1),
              std::string("Updating plugin from URL: http://updates.example/q/updatelist.txt..."));
    const DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
    ASSERT_EQ(queue.GetNumEntries(), 1);
    EXPECT_STREQ(queue.GetEntry(0)->GetURL(), "http://updates.example/q/updatelist.txt");
    EXPECT_TRUE(GameLines().empty());
}

TEST_F(CommandDispatcherLegacyTest, ACannedTextWithTwoMarksIsChatNotALabelledCommand)
{
    Seat(2);
    // The text goes out whole as chat, marks included, and the alarm stays off. Sending the bare
    // "/dcalarm" afterwards turns it on, which proves that this route can run commands and that
    // the first result was due to the marks.
    SendCannedMessage("!Greet!/dcalarm");
    EXPECT_EQ(GameLines(), Lines{"P1: !Greet!/dcalarm"});
    EXPECT_FALSE(gState->GetNetworkState().isServerDisconnectAlarm);

    SendCannedMessage("/dcalarm");
    EXPECT_TRUE(gState->GetNetworkState().isServerDisconnectAlarm);
}

}  // namespace
