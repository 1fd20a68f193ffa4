/*
 * Pins the wording of the game and server status lines, and that setting the game line asks for a
 * redraw.
 */
#include "screens/gamewindow/StatusLines.h"

#include "ui/draw/Redraw.h"

#include "support/TestState.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusLinesTest, GameLineTellsOfflineHostingOrPlayers)
{
    EXPECT_EQ(FormatGameStatusLine(0, false), "Game: offline");
    // With no players the hosting flag makes no difference.
    EXPECT_EQ(FormatGameStatusLine(0, true), "Game: offline");
    EXPECT_EQ(FormatGameStatusLine(3, true), "Game: hosting 3");
    EXPECT_EQ(FormatGameStatusLine(2, false), "Game, players: 2");
}

TEST(StatusLinesTest, ServerLineTellsConnectionUsersAndRole)
{
    // A lost connection outranks both the 12 users and the hosting flag.
    EXPECT_EQ(FormatServerStatusLine(12, false, true), "Server: disconnected");
    EXPECT_EQ(FormatServerStatusLine(12, true, false), "Server:12 people");
    EXPECT_EQ(FormatServerStatusLine(0, true, false), "Server: no people");
    EXPECT_EQ(FormatServerStatusLine(5, true, true), "Server:5 hosted");
}

TEST(StatusLinesTest, SettingTheGameLineAsksForARedraw)
{
    TestState state;
    // Cleared after the state is set up, so the flag seen below comes from setting the line.
    ClearNeedsRedraw();
    SetGameStatusLine(2);
    EXPECT_TRUE(GetNeedsRedraw());
}

}  // namespace
