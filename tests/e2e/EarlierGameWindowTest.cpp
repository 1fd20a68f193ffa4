// Two real tavvikard-2011 programs on 127.0.0.1, each in the earlier program's run folder with the
// keyword-form sample plug-in, play through their windows only, driven with xdotool and read back
// from the X server's pixels and from the keyword saved games each writes on "/save". Ann hosts
// through the main menu's "Start Hosting Game..." and the hosting window; Bob joins through "Join
// Network Game..." and the join window. Ann loads her recent deck from her seat's menu, draws with
// the plug-in's "Draw" button and drags the card onto the table, where Bob sees it. After "Clear
// Table" Ann's "/load" of her saved game brings the card back on both tables.
#include "core/FontKinds.h"
#include "support/OwnDisplayTest.h"
#include "support/PlayerWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

using namespace player_window;

constexpr const char* kProgram = "tavvikard-2011";
constexpr const char* kSaved = "plugins/Pebblewick/saved/";
// The main menu's rows of the earlier program's list.
constexpr int kHostRow = 1;
constexpr int kJoinRow = 2;
constexpr int kClearTableRow = 12;

// A button's width, its caption's and 3 pixels on each side.
int ButtonWidth(const char* caption)
{
    return GetTextWidth(caption) + 6;
}

// The hosting window, 260 x 250 under the menu bar: its port field and its "Host" button right of
// "Cancel".
constexpr int kHostingWindowHeight = 250;
const Point kHostPort = ControlCentre(kHostingWindowHeight, 38, 168, 38, 14);
Point HostButton()
{
    return ControlCentre(kHostingWindowHeight, 8 + ButtonWidth("Cancel") + 5, 10, ButtonWidth("Host"), 14);
}
// The join window, 200 x 250: its port field and its "Connect" button right of "Cancel". Its host
// address field holds 127.0.0.1.
constexpr int kJoinWindowHeight = 250;
const Point kJoinPort = ControlCentre(kJoinWindowHeight, 36, 104, 40, 14);
Point ConnectButton()
{
    return ControlCentre(kJoinWindowHeight, 8 + ButtonWidth("Cancel") + 2, 164, ButtonWidth("Connect"), 14);
}

// The left column under the card preview's column (280 high) and its gap: the stats area with the
// box of the plug-in's one global statistic, then the seat panels, seat 0's first with its avatar.
constexpr int kStatsTop = kMenuBarHeight + 280 + 4;
constexpr int kSeatTop = kStatsTop + kMenuBarHeight + 21;
constexpr Point kSeatZeroAvatar = {27, kSeatTop + 30};
// The earlier program's function-button bar lies under its table, above the zone viewer: the
// plug-in's "Draw" first.
constexpr Point kEarlierDrawButton = {kCentreLeft + 14, 479};
// A seat's menu: three rows for each of the plug-in's two player statistics, "Edit Profile...",
// then "Load Recent Deck", whose submenu lists the recent decks. Rows are 12 pixels high and hang
// from 2 pixels above the point clicked.
constexpr int kLoadRecentDeckRow = 7;
constexpr int kMenuRow = 12;

// The table's band of the centre column.
constexpr int kTableBottom = kTableTop + kTableHeight;

bool Pointer(const PlayerWindow& player, Point at, const std::string& then = "")
{
    return player.Front() && RunXdotool("mousemove --window " + std::to_string(player.Id()) + " " +
                                        std::to_string(at.x) + " " + std::to_string(at.y) + " " + then);
}

// Chooses the main menu's row.
void ChooseMainMenuRow(PlayerWindow& player, int row)
{
    const WindowImage closed = player.SettledImage();
    ASSERT_GT(OpenMainMenu([&](int x, int y) { return player.Click({x, y}); }, [&] { return player.Image(); }, closed),
              kMenuListWidth * kMenuListHeight / 10)
        << "the main menu does not open";
    ASSERT_TRUE(player.Click({20, MenuRowY(row)}));
}

// Right-clicks at, points at row of the menu that opens and clicks the first row of the submenu that
// row opens. The menu's right edge is where the pixels right of the point stop changing.
void ChooseFirstOfSubmenu(PlayerWindow& player, Point at, int row)
{
    ASSERT_TRUE(Pointer(player, at));
    const WindowImage before = player.SettledImage();
    ASSERT_TRUE(Pointer(player, at, "click 3"));
    const int bandTop = at.y - 2;
    const int bandHeight = (row + 1) * kMenuRow;
    WindowImage open;
    ASSERT_TRUE(WaitUntil(
        [&] {
            open = player.Image();
            return open.CountDifferences(before, at.x + 2, bandTop, 30, bandHeight) > 100;
        },
        10s))
        << "no menu opens";
    int right = at.x + 2;
    for (int column = at.x + 2; column < std::min(kWidth, at.x + 400); ++column)
        if (open.CountDifferences(before, column, bandTop, 1, bandHeight) > 0)
            right = column;
    const int rowY = bandTop + row * kMenuRow + kMenuRow / 2;
    ASSERT_TRUE(Pointer(player, {at.x + 10, rowY}));
    const int subTop = rowY - kMenuRow / 2;
    ASSERT_TRUE(WaitUntil([&] { return player.Image().CountDifferences(open, right + 2, subTop, 30, kMenuRow) > 50; },
                          10s))
        << "no submenu opens";
    ASSERT_TRUE(Pointer(player, {right + 12, subTop + kMenuRow / 2}, "sleep 0.2 click 1"));
}

// The keyword saved game the player writes on "/save name" (a file of that name is removed first);
// "" when none came.
std::string SaveGame(PlayerWindow& player, const std::string& name)
{
    const std::string path = kSaved + name + ".txt";
    std::remove((player.Folder().Path() + "/" + path).c_str());
    if (!player.EnterLogLine("/save " + name))
        return "";
    WaitUntil([&] { return player.Folder().Exists(path); }, 15s);
    return player.Folder().ReadFile(path);
}

// The card index of the first table card of a keyword saved game; "" when the table is empty.
std::string FirstTableCard(const std::string& saved)
{
    std::smatch match;
    return std::regex_search(saved, match, std::regex("TABLECARD0CARDID:(-?[0-9]+)")) ? match[1].str() : "";
}

// Waits until the table band of the player's window differs from before in more than 500 pixels.
bool WaitForTableChange(PlayerWindow& player, const WindowImage& before, WindowImage& now)
{
    return WaitUntil(
        [&] {
            now = player.SettledImage();
            return now.CountDifferences(before, kCentreLeft, kTableTop, kCentreWidth, kTableHeight) > 500;
        },
        15s);
}

using EarlierGameWindow = OwnDisplayTest;

TEST_F(EarlierGameWindow, OneHostsTheOtherJoinsACardAnnPlaysShowsOnBobsTableAndHerSavedGameBringsItBack)
{
    PlayerWindow ann("Ann", kProgram);
    PlayerWindow bob("Bob", kProgram);
    ann.Folder().WriteFile("plugins/Pebblewick/decks/Pebble Trio.txt", "Deck:\n3\tSmooth Pebble\n");
    ann.Folder().WriteFile("plugins/Pebblewick/recentdecks.txt", "RECENTDECK0:Pebble Trio.txt\r\n");
    ASSERT_TRUE(ann.Start()) << ann.Errors();
    ASSERT_TRUE(bob.Start()) << bob.Errors();
    // The sample plug-in is loaded: the log's input line takes "/save", which needs one.
    ASSERT_EQ(FirstTableCard(SaveGame(ann, "start")), "") << "no game table with a plug-in";

    const std::string port = std::to_string(FindFreeUdpPort());
    ChooseMainMenuRow(ann, kHostRow);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(ann.FillField(kHostPort, port));
    ASSERT_TRUE(ann.Click(HostButton()));

    // Bob's seat shows up in Ann's stats area once he has joined.
    std::this_thread::sleep_for(2s);
    const WindowImage hosting = ann.SettledImage();
    ChooseMainMenuRow(bob, kJoinRow);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(bob.FillField(kJoinPort, port));
    ASSERT_TRUE(bob.Click(ConnectButton()));
    EXPECT_TRUE(WaitUntil(
        [&] { return ann.SettledImage().CountDifferences(hosting, 0, kStatsTop, kCentreLeft - 4, kHeight - kStatsTop) > 200; },
        20s))
        << "Bob's seat does not show at Ann's table";

    // Ann loads her recent deck into her seat and draws: the card shows in her zone viewer.
    ChooseFirstOfSubmenu(ann, kSeatZeroAvatar, kLoadRecentDeckRow);
    if (HasFatalFailure())
        return;
    std::this_thread::sleep_for(2s);
    const WindowImage beforeDraw = ann.SettledImage();
    ASSERT_TRUE(ann.Click(kEarlierDrawButton));
    WindowImage drawn;
    ASSERT_TRUE(WaitUntil(
        [&] {
            drawn = ann.SettledImage();
            return ChangedCentre(drawn, beforeDraw, kZoneViewerBandTop, kZoneViewerBandBottom).x > 0;
        },
        15s))
        << "the drawn card does not show in the zone viewer";
    const Point card = ChangedCentre(drawn, beforeDraw, kZoneViewerBandTop, kZoneViewerBandBottom);
    const WindowImage bare = bob.SettledImage();

    // Ann drags it onto the middle of her table; a drag a busy display lets pass is made again.
    const Point landing = kTableCentre;
    bool moved = false;
    for (int attempt = 0; attempt < 3 && !moved; ++attempt) {
        ASSERT_TRUE(ann.Drag(card, landing, drawn));
        moved = WaitUntil(
            [&] { return ann.SettledImage().CountDifferences(drawn, landing.x - 20, landing.y - 20, 40, 40) > 500; },
            10s);
    }
    ASSERT_TRUE(moved) << "the card from " << card.x << "," << card.y << " does not show where it was dropped";
    const WindowImage played = ann.SettledImage();

    // Bob sees it on his table, and his saved game holds it as Ann's does.
    WindowImage seen;
    EXPECT_TRUE(WaitForTableChange(bob, bare, seen)) << "the card Ann played does not show on Bob's table";
    const std::string annSaved = SaveGame(ann, "played");
    const std::string card0 = FirstTableCard(annSaved);
    ASSERT_NE(card0, "") << annSaved;
    EXPECT_EQ(FirstTableCard(SaveGame(bob, "seen")), card0);

    // "Clear Table" empties both tables; Ann's "/load" brings the card back where it lay.
    ChooseMainMenuRow(ann, kClearTableRow);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(WaitUntil(
        [&] { return ann.SettledImage().CountDifferences(played, landing.x - 20, landing.y - 20, 40, 40) > 500; }, 10s))
        << "the card stays on Ann's table";
    EXPECT_TRUE(WaitUntil([&] { return FirstTableCard(SaveGame(bob, "cleared")).empty(); }, 15s))
        << "the card stays on Bob's table";
    ASSERT_TRUE(ann.EnterLogLine("/load played"));
    EXPECT_TRUE(WaitUntil(
        [&] { return ann.SettledImage().CountDifferences(played, landing.x - 20, landing.y - 20, 40, 40) < 100; },
        15s))
        << "the loaded card does not show where it lay";
    EXPECT_TRUE(WaitUntil([&] { return FirstTableCard(SaveGame(bob, "loaded")) == card0; }, 15s))
        << "the loaded card does not reach Bob's table";
}

}  // namespace
