// Two real tavvikard-2011 programs on 127.0.0.1, each in the legacy program's run folder with the
// keyword-form sample plug-in, play through their windows only, driven with xdotool and read back
// from the X server's pixels and from the keyword saved games each writes on "/save". Ann hosts
// through the main menu's "Start Hosting Game..." and the hosting window; Bob joins through "Join
// Network Game..." and the join window. Ann loads her recent deck from her seat's menu, draws with
// the plug-in's "Draw" button and drags the card onto the table, where Bob sees it; or she spawns a
// blank card with a "Spawn" button, which both tables show and both logs tell. After "Clear Table"
// Ann's "/load" of her saved game brings the card back on both tables.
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

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

using namespace player_window;

constexpr const char* kProgram = "tavvikard-2011";
constexpr const char* kSaved = "plugins/Pebblewick/saved/";
// The main menu's rows of the legacy program's list.
constexpr int kHostRow = 1;
constexpr int kJoinRow = 2;
constexpr int kDisconnectRow = 4;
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
// The legacy program's function-button bar lies under its table, above the zone viewer: the
// plug-in's "Draw" first.
constexpr Point kLegacyDrawButton = {kCentreLeft + 14, 479};
// A seat's menu: three rows for each of the plug-in's two player statistics, "Edit Profile...",
// then "Load Recent Deck", whose submenu lists the recent decks. Rows are 12 pixels high and hang
// from 2 pixels above the point clicked.
constexpr int kLoadRecentDeckRow = 7;
constexpr int kMenuRow = 12;

// The table's band of the centre column.
constexpr int kTableBottom = kTableTop + kTableHeight;
// The captions of the zone tabs under the table, right of the player selector and its arrows, in
// the top row of the zone pane, above the zone viewer's cards.
constexpr int kZoneTabsLeft = kCentreLeft + 76;
constexpr int kZoneTabsTop = kChatTop - 102;
constexpr int kZoneTabsWidth = 220;
constexpr int kZoneTabsHeight = 12;

// Ann's most recent deck: three of "Smooth Pebble".
void WithPebbleTrio(const PlayerWindow& player)
{
    player.Folder().WriteFile("plugins/Pebblewick/decks/Pebble Trio.txt", "Deck:\n3\tSmooth Pebble\n");
    player.Folder().WriteFile("plugins/Pebblewick/recentdecks.txt", "RECENTDECK0:Pebble Trio.txt\r\n");
}

bool Pointer(const PlayerWindow& player, Point at, const std::string& then = "")
{
    return player.Front() && RunXdotool("mousemove --window " + std::to_string(player.Id()) + " " +
                                        std::to_string(at.x) + " " + std::to_string(at.y) + " " + then);
}

// Chooses the main menu's row.
void ChooseMainMenuRow(PlayerWindow& player, int row)
{
    const WindowImage closed = player.SettledImage();
    ASSERT_GT(OpenMainMenu(
                  [&](int x, int y) {
                      return player.Click({x, y});
                  },
                  [&] { return player.Image(); }, closed),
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
    ASSERT_TRUE(
        WaitUntil([&] { return player.Image().CountDifferences(open, right + 2, subTop, 30, kMenuRow) > 50; }, 10s))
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

using LegacyGameWindow = OwnDisplayTest;

// Ann hosts on a free port and Bob joins; Bob's seat shows at Ann's table. Fatal failures end the
// caller's test.
void HostAndJoin(PlayerWindow& ann, PlayerWindow& bob)
{
    const std::string port = std::to_string(FindFreeUdpPort());
    ChooseMainMenuRow(ann, kHostRow);
    if (testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(ann.FillField(kHostPort, port));
    ASSERT_TRUE(ann.Click(HostButton()));

    std::this_thread::sleep_for(2s);
    const WindowImage hosting = ann.SettledImage();
    ChooseMainMenuRow(bob, kJoinRow);
    if (testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(bob.FillField(kJoinPort, port));
    ASSERT_TRUE(bob.Click(ConnectButton()));
    ASSERT_TRUE(WaitUntil(
        [&] {
            return ann.SettledImage().CountDifferences(hosting, 0, kStatsTop, kCentreLeft - 4, kHeight - kStatsTop) >
                   200;
        },
        20s))
        << "Bob's seat does not show at Ann's table";
}

// Loads Ann's recent deck into her seat and draws: the card shows in her zone viewer, where it
// is returned with the window's image after the draw. Fatal failures end the caller's test.
void LoadAndDraw(PlayerWindow& ann, Point& card, WindowImage& drawn)
{
    ChooseFirstOfSubmenu(ann, kSeatZeroAvatar, kLoadRecentDeckRow);
    if (testing::Test::HasFatalFailure())
        return;
    std::this_thread::sleep_for(2s);
    const WindowImage beforeDraw = ann.SettledImage();
    ASSERT_TRUE(ann.Click(kLegacyDrawButton));
    ASSERT_TRUE(WaitUntil(
        [&] {
            drawn = ann.SettledImage();
            return ChangedCentre(drawn, beforeDraw, kZoneViewerBandTop, kZoneViewerBandBottom).x > 0;
        },
        15s))
        << "the drawn card does not show in the zone viewer";
    card = ChangedCentre(drawn, beforeDraw, kZoneViewerBandTop, kZoneViewerBandBottom);
}

// Ann loads, draws and drags the card onto the middle of her table; Bob sees it on his. Returns
// Ann's window with the card played. Fatal failures end the caller's test.
WindowImage PlayACardBobSees(PlayerWindow& ann, PlayerWindow& bob)
{
    Point card{};
    WindowImage drawn;
    LoadAndDraw(ann, card, drawn);
    if (testing::Test::HasFatalFailure())
        return {};
    const WindowImage bare = bob.SettledImage();
    // A drag a busy display lets pass is made again.
    const Point landing = kTableCentre;
    bool moved = false;
    for (int attempt = 0; attempt < 3 && !moved; ++attempt) {
        EXPECT_TRUE(ann.Drag(card, landing, drawn));
        moved = WaitUntil(
            [&] { return ann.SettledImage().CountDifferences(drawn, landing.x - 20, landing.y - 20, 40, 40) > 500; },
            10s);
    }
    EXPECT_TRUE(moved) << "the card from " << card.x << "," << card.y << " does not show where it was dropped";
    const WindowImage played = ann.SettledImage();
    WindowImage seen;
    EXPECT_TRUE(WaitForTableChange(bob, bare, seen)) << "the card Ann played does not show on Bob's table";
    return played;
}

TEST_F(LegacyGameWindow, OneHostsTheOtherJoinsACardAnnPlaysShowsOnBobsTableAndHerSavedGameBringsItBack)
{
    PlayerWindow ann("Ann", kProgram);
    PlayerWindow bob("Bob", kProgram);
    WithPebbleTrio(ann);
    ASSERT_TRUE(ann.Start()) << ann.Errors();
    ASSERT_TRUE(bob.Start()) << bob.Errors();
    // The sample plug-in is loaded: the log's input line takes "/save", which needs one.
    ASSERT_EQ(FirstTableCard(SaveGame(ann, "start")), "") << "no game table with a plug-in";

    HostAndJoin(ann, bob);
    if (HasFatalFailure())
        return;
    const WindowImage played = PlayACardBobSees(ann, bob);
    if (HasFatalFailure())
        return;
    const Point landing = kTableCentre;

    // Bob's saved game holds the card as Ann's does.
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
        [&] { return ann.SettledImage().CountDifferences(played, landing.x - 20, landing.y - 20, 40, 40) < 100; }, 15s))
        << "the loaded card does not show where it lay";
    EXPECT_TRUE(WaitUntil([&] { return FirstTableCard(SaveGame(bob, "loaded")) == card0; }, 15s))
        << "the loaded card does not reach Bob's table";
}

TEST_F(LegacyGameWindow, TheZoneTabsUnderTheTableFollowADeckLoadAndADraw)
{
    PlayerWindow ann("Ann", kProgram);
    WithPebbleTrio(ann);
    ASSERT_TRUE(ann.Start()) << ann.Errors();
    ASSERT_TRUE(ann.MoveTo(kRestingPoint));
    const WindowImage fresh = ann.SettledImage();
    Point card{};
    WindowImage drawn;
    LoadAndDraw(ann, card, drawn);
    if (HasFatalFailure())
        return;
    // The tabs' counts, which read 0 before, read the hand's card and the deck's two others.
    EXPECT_GT(drawn.CountDifferences(fresh, kZoneTabsLeft, kZoneTabsTop, kZoneTabsWidth, kZoneTabsHeight), 30)
        << "the zone tabs under the table do not follow the zones";
}

TEST_F(LegacyGameWindow, ADisconnectLeavesTheFreshOfflineTableAndTheChatAsItWas)
{
    PlayerWindow ann("Ann", kProgram);
    PlayerWindow bob("Bob", kProgram);
    WithPebbleTrio(ann);
    ASSERT_TRUE(ann.Start()) << ann.Errors();
    ASSERT_TRUE(bob.Start()) << bob.Errors();
    ASSERT_TRUE(bob.MoveTo(kRestingPoint));
    const WindowImage fresh = bob.SettledImage();
    HostAndJoin(ann, bob);
    if (HasFatalFailure())
        return;

    // A line of each reaches Bob's log, each with its speaker's name.
    for (PlayerWindow* speaker : {&ann, &bob}) {
        bob.MoveTo(kRestingPoint);
        const WindowImage before = bob.SettledImage();
        ASSERT_TRUE(speaker->EnterLogLine(speaker == &ann ? "hello bob" : "hi ann"));
        bob.MoveTo(kRestingPoint);
        EXPECT_TRUE(WaitUntil(
            [&] {
                return bob.SettledImage().CountDifferences(before, kLogLinesLeft, kLogLinesTop, kLogLinesWidth,
                                                           kLogLinesBottom - kLogLinesTop) > 50;
            },
            15s))
            << "a chat line does not show in Bob's log";
    }
    PlayACardBobSees(ann, bob);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(bob.MoveTo(kRestingPoint));
    const WindowImage playing = bob.SettledImage();

    // Bob leaves: his table is the one he started with, without Ann's card, seated and turned as
    // then ("Turn:0", his own seat and the test dummy's), and his log shows its lines as before.
    ChooseMainMenuRow(bob, kDisconnectRow);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(bob.MoveTo(kRestingPoint));
    WindowImage left;
    EXPECT_TRUE(WaitForTableAsOn(bob, fresh, left)) << "the table is not the fresh offline one";
    EXPECT_EQ(left.CountDifferences(fresh, 0, kStatsTop, kCentreLeft - 4, kHeight - kStatsTop), 0)
        << "the seats, turn and phase are not those of the fresh offline table";
    EXPECT_TRUE(LogLinesStillShow(left, playing)) << "the log's lines are drawn otherwise than before";
}

// A plug-in function that a test adds: "Spawn", a button after the sample's four.
constexpr const char* kSpawnFunction = "GENERALFUNCTION4:\"SPAWNCARD\" \"Spawn\" 1\n";

Point SpawnButton()
{
    int x = kCentreLeft;
    for (const char* caption : {"Draw", "Roll", "Next Phase", "Discard Top"})
        x += ButtonWidth(caption) + 1;
    return {x + ButtonWidth("Spawn") / 2, kLegacyDrawButton.y};
}

// The top row of the first line of the game log that differs between before and after, or -1:
// a new line lands under the last one, at the bottom once the log is full.
int NewLogLineTop(const WindowImage& after, const WindowImage& before)
{
    for (int y = kLogLinesTop; y < kLogLinesBottom; ++y)
        if (after.CountDifferences(before, kLogLinesLeft, y, kLogLinesWidth, 1) > 0)
            return y;
    return -1;
}

TEST_F(LegacyGameWindow, ASpawnShowsInBothLogsAndAGameSavedWithTheSpawnedCardBringsItBackOnBothTables)
{
    PlayerWindow ann("Ann", kProgram);
    PlayerWindow bob("Bob", kProgram);
    for (PlayerWindow* player : {&ann, &bob})
        player->Folder().WriteFile("plugins/Pebblewick/plugininfo.txt",
                                   player->Folder().ReadFile("plugins/Pebblewick/plugininfo.txt") + kSpawnFunction);
    ASSERT_TRUE(ann.Start()) << ann.Errors();
    ASSERT_TRUE(bob.Start()) << bob.Errors();
    HostAndJoin(ann, bob);
    if (HasFatalFailure())
        return;

    // Ann's "Spawn" puts a blank card on both tables; both logs end in the same new line.
    const WindowImage annBefore = ann.SettledImage();
    const WindowImage bobBefore = bob.SettledImage();
    ASSERT_TRUE(ann.Click(SpawnButton()));
    WindowImage annAfter;
    WindowImage bobAfter;
    EXPECT_TRUE(WaitForTableChange(ann, annBefore, annAfter)) << "no card shows on Ann's table";
    EXPECT_TRUE(WaitForTableChange(bob, bobBefore, bobAfter)) << "no card shows on Bob's table";
    EXPECT_TRUE(WaitUntil(
        [&] {
            annAfter = ann.SettledImage();
            bobAfter = bob.SettledImage();
            return NewLogLineTop(annAfter, annBefore) >= 0 && NewLogLineTop(bobAfter, bobBefore) >= 0;
        },
        15s))
        << "a log does not take a new line";
    // The same text on both, wherever each log puts it.
    const int annLine = NewLogLineTop(annAfter, annBefore);
    const int bobLine = NewLogLineTop(bobAfter, bobBefore);
    EXPECT_GT(annAfter.CountDifferences(annBefore, kLogLinesLeft, annLine, kLogLinesWidth, 12), 50);
    EXPECT_EQ(annAfter.CountDifferencesShifted(bobAfter, kLogLinesLeft, annLine, kLogLinesWidth, 12, bobLine - annLine),
              0)
        << "the two logs' new lines differ";
    const std::string annSaved = SaveGame(ann, "spawned");
    EXPECT_EQ(FirstTableCard(annSaved), "-3") << annSaved;
    EXPECT_EQ(FirstTableCard(SaveGame(bob, "seen")), "-3");

    // "Clear Table" empties both tables; Ann's "/load" brings the spawned card back on both.
    ChooseMainMenuRow(ann, kClearTableRow);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(WaitUntil([&] { return FirstTableCard(SaveGame(bob, "cleared")).empty(); }, 15s))
        << "the card stays on Bob's table";
    ASSERT_TRUE(ann.EnterLogLine("/load spawned"));
    EXPECT_TRUE(WaitUntil([&] { return FirstTableCard(SaveGame(bob, "loaded")) == "-3"; }, 15s))
        << "the spawned card does not come back to Bob's table";
    EXPECT_EQ(FirstTableCard(SaveGame(ann, "reloaded")), "-3");
}

}  // namespace

}  // namespace E2E_FILE
