// The game commands that stand: view settings and their sync lines, plug-in functions, passing
// hands, the secret message, the last card drawn, ping and beep, and saving the game log.
#include "CommandTestSupport.h"

#include "commands/FileCommands.h"
#include "core/State.h"
#include "game/Item.h"
#include "plugin/Plugin.h"
#include "table/TableView.h"

#include "support/TestWidgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Types each command into a seated game and checks three things: the lines it writes, the state it
// leaves in gState, and the messages recorded in transport. The constructor copies the Quillmoor
// fixture into the test folder and then loads it, so the plug-in is there before a test body
// starts. Each test then calls Seat to choose how many players there are, since several commands
// answer differently to a player alone. Within a test the commands share one game, so an expected
// value often rests on the commands before it.
class GameCommandsTest : public CommandTest
{
protected:
    GameCommandsTest()
    {
        folder.CopyFixture("plugins/Quillmoor");
        gState->GetPlugin()->Load("Quillmoor");
    }

    // A card of the plug-in with game id gameId.
    static ItemClass Card(int index, int gameId)
    {
        ItemClass card;
        card.SetCardIndex(index);
        card.SetGameId(gameId);
        return card;
    }
};

TEST_F(GameCommandsTest, ZoomScaleAndTiltTakeTheirRangesAndDefaults)
{
    Seat(2);
    const std::string zoomError =
        "Invalid syntax on zoom command. It should be /zoom N, where N is a zoom percentage (between 50% and 700%).";
    const std::string scaleError =
        "Invalid syntax on scale command. It should be /scale N, where N is a scale percentage (between 20% and 300%).";
    const std::string tiltError =
        "Invalid syntax on tilt command. It should be /tilt N, where N is an angle (between 0% and 80 degrees).";
    TableSettings& table = gState->GetTableSettings();
    // The table view keeps the tilt a flat table goes back to.
    TableViewportClass view;
    // The slot holds the address of a local, so view has to stay alive for as long as commands run
    // in this test.
    gWidgetSlots(gState).tableView = &view;
    // The rows are one sequence, not separate cases: zoom, scale and angle are the values after
    // that row and all rows before it. /z700 leaves zoom at 7.0, and the two refused zooms after
    // it must keep it there. Moving or adding a row means working out the later values again.
    const struct
    {
        const char* command;
        Lines lines;
        float zoom, scale, angle;
    } cases[] = {
        {"/zoom 150%", {}, 1.5f, 1.0f, 40.0f},
        {"/zoom", {}, 1.0f, 1.0f, 40.0f},
        {"/z700", {}, 7.0f, 1.0f, 40.0f},
        {"/zoom 40", {zoomError}, 7.0f, 1.0f, 40.0f},
        {"/zoom 99999999999999", {zoomError}, 7.0f, 1.0f, 40.0f},
        {"/scale 20", {}, 7.0f, 0.2f, 40.0f},
        {"/scale 301", {scaleError}, 7.0f, 0.2f, 40.0f},
        {"/tilt 81", {tiltError}, 7.0f, 0.2f, 40.0f},
        {"/tilt", {}, 7.0f, 0.2f, 0.0f},
        // A flat table goes back to its last tilt whatever the argument; a tilted one takes it.
        {"/tilt 80", {}, 7.0f, 0.2f, 40.0f},
        {"/tilt 30", {}, 7.0f, 0.2f, 30.0f},
    };
    // All three settings are compared after each command, so a command that disturbs a setting
    // other than its own fails too.
    for (const auto& c : cases) {
        EXPECT_EQ(LinesOf(c.command), c.lines) << c.command;
        EXPECT_FLOAT_EQ(table.zoomFactor, c.zoom) << c.command;
        EXPECT_FLOAT_EQ(gState->GetScaleFactor(), c.scale) << c.command;
        EXPECT_FLOAT_EQ(table.angle, c.angle) << c.command;
    }

    // The table above ended at zoom 7.0 and scale 0.2, which the sync lines give as 700% and 20%.
    EXPECT_EQ(LinesOf("/zs"), Lines{"P1 sets everyone's table zoom to 700%."});
    EXPECT_EQ(LinesOf("/scalesync"), Lines{"P1 sets everyone's table scale to 20%."});
    // A total of two shows that the zoom, scale and tilt rows sent nothing and only the syncs did.
    // ASSERT ends the test on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(transport.sent.size(), 2u);
    EXPECT_EQ(transport.sent[0].kind, GENERICGAMEZOOMSYNC);
    EXPECT_EQ(transport.sent[0].text, "P1 sets everyone's table zoom to 700%.");
    EXPECT_TRUE(transport.sent[0].broadcast);
    EXPECT_EQ(transport.sent[1].kind, GENERICGAMESCALESYNC);
    EXPECT_EQ(LinesOf("/ps"),
              Lines{"Error: You can't sync everyone's table playmat because you don't have one loaded."});
}

TEST_F(GameCommandsTest, SecretMessagesAreAnnouncedThenRevealed)
{
    Seat(2);
    // Revealing before anything was set still writes the line, with nothing after the colon.
    EXPECT_EQ(LinesOf("/reveal"), Lines{"P1 reveals his secret message: "});
    // The blanks and the tab between the command and its text are not part of the message, as the
    // next reveal shows.
    EXPECT_EQ(LinesOf("/secret \t the dragon wins"), Lines{"P1 sets a secret message."});
    EXPECT_EQ(LinesOf("/reveal"), Lines{"P1 reveals his secret message: the dragon wins"});
    // Both reveals and the setting are sent, so index 1 is the setting. Its text must announce the
    // secret without containing it.
    ASSERT_EQ(transport.sent.size(), 3u);
    EXPECT_EQ(transport.sent[1].kind, GENERICGAMEVIEWNOTICE);
    EXPECT_EQ(transport.sent[1].text, "P1 sets a secret message.");
}

TEST_F(GameCommandsTest, TheLastCardDrawnIsNamedWhenItIsACard)
{
    Seat(2);
    EXPECT_EQ(LinesOf("/lcd"), Lines{"No card was recently drawn."});
    // Card id 0 counts as a card: the command announces it instead of saying that none was drawn.
    // Its name comes out empty here, hence "drew ." in the expected line.
    gState->SetLastDrawnCardOwnerId(2);
    gState->SetLastDrawnCardId(0);
    EXPECT_EQ(LinesOf("/lastcarddrawn"), Lines{"P1 announces the last card drawn: P2 drew ."});
    // The log line also carries the id of the card it speaks of.
    EXPECT_EQ(GameLog().GetLineCardId(GameLog().GetNumEntries() - 1), 0);
    // The refused /lcd sent nothing, so the one message is the announcement.
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].text, "0\n42\nP1 announces the last card drawn: P2 drew .\n");
}

TEST_F(GameCommandsTest, HandsPassToTheNextOccupiedSeatAndBack)
{
    Seat(1);
    EXPECT_EQ(LinesOf("/ecw"), Lines{"There needs to be two or more players to exchange hands."});

    Seat(3);
    GameClass& game = gState->GetGame();
    // The seat number counts from zero, so 2 is seat 3. Seat 2 stays empty, which makes the
    // exchange step over a gap.
    game.SitPlayerInSeat(2, 2);  // seats 1, 3 and 4 hold P1, P2 and P3
    game.SitPlayerInSeat(3, 3);
    AllDecksRecordClass& decks = game.GetAllDecks();
    // Each hand, zone 0, gets one card whose game id is its owner's id times 100, so the id tells
    // where a card came from: 300 started with P3.
    for (int id = 1; id <= 3; ++id) {
        decks.AddCompleteDeck(id);
        decks.AddCard(id, 0, AllDecksRecordClass::kBottom, Card(id, id * 100));
    }
    EXPECT_EQ(LinesOf("/ecw"), Lines{"P1 has exchanged each player's hands clockwise."});
    EXPECT_EQ(decks.GetCardGameIdAt(2, 0, 0), 100) << "seat 1 passes to seat 3";
    EXPECT_EQ(decks.GetCardGameIdAt(3, 0, 0), 200) << "seat 3 to seat 4";
    EXPECT_EQ(decks.GetCardGameIdAt(1, 0, 0), 300) << "seat 4 to seat 1";
    // One card, not two: the hand was replaced by the one passed on, not added to it.
    EXPECT_EQ(decks.GetZoneCardCount(1, 0), 1);
    int decksSent = 0;
    for (const SentMessage& sent : transport.sent)
        decksSent += sent.kind == GENERICGAMEDECK ? 1 : 0;
    EXPECT_EQ(decksSent, 3);

    // This starts from the exchanged hands, so the opposite direction has to restore the first
    // deal exactly.
    RunLogCommand("/eccw");
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(decks.GetCardGameIdAt(id, 0, 0), id * 100) << "counter-clockwise hands them back";
}

TEST_F(GameCommandsTest, PluginFunctionsRunByNumberAndSayWhenThereIsNone)
{
    Seat(2);
    // Number 20 gets a reply when no function stands behind it. 21, 0 and a word that is no number
    // end without a line.
    EXPECT_EQ(LinesOf("/function 20"), Lines{"Function is not defined."});
    EXPECT_EQ(LinesOf("/c20"), Lines{"Function is not defined."});
    EXPECT_TRUE(LinesOf("/function 21").empty());
    EXPECT_TRUE(LinesOf("/function x").empty());
    EXPECT_TRUE(LinesOf("/f 0").empty());
}

TEST_F(GameCommandsTest, PingAndBeepNeedAConnection)
{
    Seat(1);
    EXPECT_EQ(LinesOf("/ping"), Lines{"You can't ping because you aren't connected with anyone."});
    Seat(2);
    EXPECT_EQ(LinesOf("/ping"), Lines{"Pinging players..."});
    EXPECT_TRUE(LinesOf("/beep").empty());
    // The /ping typed while alone is not among these two messages; they come from the /ping and
    // /beep of the seated pair.
    ASSERT_EQ(transport.sent.size(), 2u);
    EXPECT_EQ(transport.sent[0].kind, GENERICGAMEPING);
    EXPECT_EQ(transport.sent[1].kind, GENERICGAMEBEEP);
    EXPECT_TRUE(transport.sent[1].broadcast);
}

TEST_F(GameCommandsTest, TheGameLogIsSavedBelowThePluginsLogsFolderOnly)
{
    Seat(2);
    // A std::tm counts years from 1900 and months from 0, so 112 is written as 12 and month 3 as
    // 04. The fields of one digit are padded: 9, 5 and 3 give 09.05.03.
    std::tm when = {};
    when.tm_year = 112;
    when.tm_mon = 3;
    when.tm_mday = 11;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 3;
    EXPECT_EQ(ChatLogNameForTime(when), "12-04-11,09.05.03");

    // Puts a known line in the log, so the saved file can be checked for content and not just for
    // being there.
    RunLogCommand("/say keep me");
    EXPECT_EQ(LinesOf("/log game1.TXT"), Lines{"You have saved the game chat log to plugins/Quillmoor/logs/game1.TXT"});
    EXPECT_NE(folder.ReadFile("plugins/Quillmoor/logs/game1.TXT").find("P1: keep me"), std::string::npos);
    // Three ways out of logs/: climbing at once, an absolute path, and climbing after a plain
    // folder name, where a/.. returns to logs/ and the second .. leaves it.
    for (const char* escape : {"/log ../../../secure/x", "/log /tmp/x", "/log a/../../b"}) {
        EXPECT_EQ(LinesOf(escape),
                  Lines{"Error: Syntax should be /log NAME, where NAME is a file name in your plugin's logs/ folder."})
            << escape;
    }
    // The error line alone would not prove that nothing was written. Three folders up from
    // plugins/Quillmoor/logs is the test folder itself, so the first path would have ended in
    // secure/.
    EXPECT_FALSE(folder.Exists("secure/x.txt"));
}

}  // namespace
