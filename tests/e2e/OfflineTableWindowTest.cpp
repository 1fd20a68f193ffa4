// The offline table in the real programs' windows, read back from the X server's pixels: after a
// disconnect the joiner's table, seats and turn are those the program started with and his log's
// chat lines keep their names; over the stats area the players' names stand on their avatars and
// leave the seat labels beside them alone. The legacy program's disconnect is tested with its own
// windows in LegacyGameWindowTest.
#include "support/MainMenuWindow.h"
#include "support/OwnDisplayTest.h"
#include "support/PlayerWindow.h"

#include <chrono>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

using namespace player_window;

// The left column under the card preview: the stats area, 280 + 4 below the menu bar.
constexpr int kStatsTop = kMenuBarHeight + 280 + 4;
constexpr int kLeftWidth = kCentreLeft - 4;
// The seat labels stand right of the 50-pixel avatars.
constexpr int kSeatLabelsLeft = 53;
// The main menu's "Disconnect from Game".
constexpr int kDisconnectFromGameRow = 4;

using OfflineTableWindow = OwnDisplayTest;

TEST_F(OfflineTableWindow, ADisconnectLeavesTheFreshOfflineTableAndTheChatAsItWas)
{
    PlayerWindow ann("Ann");
    PlayerWindow bob("Bob");
    WithInkwellTrio(ann);
    ASSERT_TRUE(ann.Start()) << ann.Errors();
    ASSERT_TRUE(bob.Start()) << bob.Errors();
    ASSERT_TRUE(bob.MoveTo(kRestingPoint));
    const WindowImage fresh = bob.SettledImage();
    // A program still starting under load lets a typed line pass; once the log saves, it takes them.
    ASSERT_FALSE(ann.SaveGameLog("start").empty()) << "the game log's input line takes no line";

    const std::string port = std::to_string(FindFreeUdpPort());
    ASSERT_TRUE(ann.EnterLogLine("/host"));
    ASSERT_TRUE(ann.FillField(kHostPortField, port));
    ASSERT_TRUE(ann.Click(kHostButton));
    ASSERT_TRUE(ann.WaitForGameLogLine("You have successfully started hosting. Waiting for people to join..."));
    ASSERT_TRUE(bob.EnterLogLine("/join"));
    ASSERT_TRUE(bob.FillField(kJoinIpField, "127.0.0.1"));
    ASSERT_TRUE(bob.FillField(kJoinPortField, port));
    ASSERT_TRUE(bob.Click(kJoinButton));
    ASSERT_TRUE(bob.WaitForGameLogLine("You have successfully connected to a game..."));

    ASSERT_TRUE(ann.EnterLogLine("hello bob"));
    EXPECT_TRUE(bob.WaitForGameLogLine("Ann: hello bob"));
    ASSERT_TRUE(bob.EnterLogLine("hi ann"));
    EXPECT_TRUE(ann.WaitForGameLogLine("Bob: hi ann"));
    PlayACardTheOtherSees(ann, bob, "Ann");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(bob.MoveTo(kRestingPoint));
    const WindowImage playing = bob.SettledImage();

    // Bob leaves: his table is the one he started with, without Ann's card, seated and turned as
    // then, and his log shows its lines as before.
    const auto click = [&](int x, int y) { return bob.Click({x, y}); };
    ASSERT_GT(OpenMainMenu(click, [&] { return bob.Image(); }, playing), kMenuListWidth * kMenuListHeight / 10)
        << "the main menu does not open";
    ASSERT_TRUE(bob.Click({20, MenuRowY(kDisconnectFromGameRow)}));
    ASSERT_TRUE(bob.MoveTo(kRestingPoint));
    WindowImage left;
    EXPECT_TRUE(WaitForTableAsOn(bob, fresh, left)) << "the table is not the fresh offline one";
    EXPECT_EQ(left.CountDifferences(fresh, 0, kStatsTop, kLeftWidth, kHeight - kStatsTop), 0)
        << "the seats, turn and phase are not those of the fresh offline table";
    EXPECT_TRUE(LogLinesStillShow(left, playing)) << "the log's lines are drawn otherwise than before";
}

class SeatNamesWindow : public OwnDisplayTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(SeatNamesWindow, NamesOnTheAvatarsLeaveTheSeatLabelsBesideThem)
{
    PlayerWindow ann("Ann", GetParam());
    // No help texts: one would cover the panel under the pointer (the legacy program has none).
    ann.Folder().WriteFile("secure/Preferences.txt",
                           ann.Folder().ReadFile("secure/Preferences.txt") + "ISTOOLTIPSVISIBLE:0\r\n");
    ASSERT_TRUE(ann.Start()) << ann.Errors();
    ASSERT_TRUE(ann.MoveTo(kRestingPoint));
    const WindowImage away = ann.SettledImage();
    // The pointer over an empty corner of the stats area: every seated player's name shows on his
    // avatar, the test dummy's too, whose name is wider than the avatar.
    ASSERT_TRUE(ann.MoveTo({kLeftWidth - 16, kHeight - 10}));
    const WindowImage over = ann.SettledImage();
    EXPECT_GT(over.CountDifferences(away, 0, kStatsTop, kSeatLabelsLeft, kHeight - kStatsTop), 100)
        << "no names on the avatars";
    EXPECT_EQ(over.CountDifferences(away, kSeatLabelsLeft, kStatsTop, kLeftWidth - kSeatLabelsLeft, kHeight - kStatsTop),
              0)
        << "a name on an avatar covers the seat labels beside it";
}

INSTANTIATE_TEST_SUITE_P(Programs, SeatNamesWindow, testing::Values("tavvikard", "tavvikard-2011"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "tavvikard" ? std::string("Later")
                                                                           : std::string("Legacy");
                         });

}  // namespace

}  // namespace E2E_FILE
