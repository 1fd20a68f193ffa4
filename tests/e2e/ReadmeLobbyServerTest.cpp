// A newcomer follows the README: the run-folder script lays out a lobby server's folder and two
// players' folders, each program starts in its own, both players connect from the Server view's
// advanced settings, one hosts from the game list, the other joins there, and they play. The
// server's window shows where it is hosted and its own player's entry; the game list shows whole
// captions. A server laid out without the server option says in one line why it lets nobody in.
#include "core/FontKinds.h"
#include "support/LobbyWindow.h"
#include "support/OwnDisplayTest.h"

#include <chrono>
#include <regex>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

using namespace lobby_window;

constexpr const char* kRelaunchRefusal = "The server is busy relaunching. Please try again in a few seconds.";

bool SamePixel(const Pixel& a, const Pixel& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The game list's columns as the window shows them: each column's body is filled 3 pixels right of
// its header cell, in two colours by turns, which an empty line near the list's bottom shows.
// Returns each column's header cell as (left, width), up to the scroll bar.
std::vector<std::pair<int, int>> GameListColumns(const WindowImage& image)
{
    const int y = kGameRowsBottom - 4;
    std::vector<std::pair<int, int>> columns;
    Pixel turns[2] = {image.At(kGameListLeft + 3, y), image.At(kGameListLeft + 3, y)};
    int x = kGameListLeft + 3;
    while (x < player_window::kWidth) {
        const Pixel colour = image.At(x, y);
        if (columns.size() == 1)
            turns[1] = colour;
        if (!SamePixel(colour, turns[columns.size() % 2]) || (columns.size() == 1 && SamePixel(colour, turns[0])))
            break;
        int end = x;
        while (end < player_window::kWidth && SamePixel(image.At(end, y), colour))
            ++end;
        columns.push_back({x - 3, end - x});
        x = end;
    }
    return columns;
}

// Whether column c's caption shows whole in the header row above the list: its ink, between the
// cell's left edge and the sort arrow at its right, spans the caption's width in the header font.
testing::AssertionResult CaptionShowsWhole(const WindowImage& image, std::pair<int, int> cell, const char* caption)
{
    // The header is one line of Helvetica 10 plus one pixel; its arrow square as wide, one in from
    // the cell's right edge.
    constexpr int kHeaderHeight = 11;
    const int top = kGameRowsTop - kHeaderHeight;
    const int left = cell.first + 2;
    const int arrow = cell.first + cell.second - kHeaderHeight - 1;
    const Pixel body = image.At(left, top + 1);
    int inkLeft = -1;
    int inkRight = -1;
    for (int x = left; x < arrow; ++x)
        for (int y = top + 1; y < kGameRowsTop - 1; ++y)
            if (!SamePixel(image.At(x, y), body)) {
                inkLeft = inkLeft < 0 ? x : inkLeft;
                inkRight = x;
            }
    const int shown = inkRight - inkLeft + 1;
    const int whole = GetTextWidthInFont(1, caption);
    // The last letter's ink stops short of its advance by a pixel or two; a cut caption loses a letter.
    if (inkLeft >= 0 && shown >= whole - 3)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << caption << "\" shows " << shown << " of its " << whole
                                       << " pixels in a column " << cell.second << " wide";
}

using ReadmeLobbyServer = OwnDisplayTest;

TEST_F(ReadmeLobbyServer, ANewcomerStartsALobbyServerAndTwoPlayersLogInAndPlayThroughIt)
{
    ReadmeLobby lobby("Ann", "Bob");
    ASSERT_GT(lobby.port, 0);
    PlayerWindow& server = lobby.server;
    PlayerWindow& ann = lobby.first;
    PlayerWindow& bob = lobby.second;
    const int port = lobby.port;
    EXPECT_EQ(server.Folder().ReadFile("bootserver.txt"), std::to_string(port) + "\r\n");
    EXPECT_EQ(server.Folder().ReadFile("secure/PlayerProfile.txt").rfind("PLAYERPROFILENAME:Host\r\n", 0), 0u);
    EXPECT_EQ(bob.Folder().ReadFile("secure/PlayerProfile.txt").rfind("PLAYERPROFILENAME:Bob\r\n", 0), 0u);

    ASSERT_TRUE(lobby.StartAndConnect());

    // The server's own player logged in first, and its log says where players find it.
    const std::string serverLog = SaveServerLog(server);
    EXPECT_NE(serverLog.find("----------New player (Host) arrived."), std::string::npos) << serverLog;
    EXPECT_EQ(serverLog.find(kRelaunchRefusal), std::string::npos) << serverLog;
    EXPECT_TRUE(std::regex_search(
        serverLog, std::regex("You are hosting at [0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+:" + std::to_string(port))))
        << serverLog;

    // With nobody chosen the player info shows one's own entry: the server's version and plug-in
    // lines read as Ann's do (the rows under the avatar, above the e-mail line).
    const int infoTop = kBar + 97 - 10;
    const int infoHeight = 14 + 14;
    EXPECT_LT(server.SettledImage().CountDifferences(ann.SettledImage(), 0, infoTop, 128, infoHeight), 5)
        << "the server's player info does not show its own version and plug-in";

    // Ann hosts from the game list.
    const WindowImage emptyList = bob.SettledImage();
    ASSERT_TRUE(ann.Click(kHostGameButton));
    ASSERT_TRUE(ann.FillField(player_window::kHostPortField, std::to_string(FindFreeUdpPort())));
    ASSERT_TRUE(ann.Click(player_window::kHostButton));
    EXPECT_TRUE(ann.WaitForGameLogLine("You are hosting a proxy game, so you must remain connected to the server."));

    const int row = WaitForListedGame(bob, emptyList);
    ASSERT_GE(row, 0) << "Ann's game does not show in Bob's game list";

    // Her game's short cells ("1", "2", "No") leave every caption whole.
    const WindowImage listed = bob.SettledImage();
    const std::vector<std::pair<int, int>> columns = GameListColumns(listed);
    const char* const captions[] = {"Description", "Plugin",     "# Players", "Max Players",
                                    "Creator",     "Spectators", "Password",  "Type"};
    ASSERT_GE(columns.size(), 7u) << "the game list's columns do not show";
    // "Type", the last, may run under the scroll bar.
    for (size_t c = 1; c < 7; ++c)
        EXPECT_TRUE(CaptionShowsWhole(listed, columns[c], captions[c]));

    ASSERT_TRUE(bob.Click({kGameListLeft + 40, row + 3}));
    ASSERT_TRUE(bob.Click(JoinGameButton()));
    EXPECT_TRUE(bob.WaitForGameLogLine("You have successfully connected to a game...", 30s));

    // Bob loads the run folder's recent deck and draws: Ann's table follows.
    const WindowImage menuClosed = bob.SettledImage();
    const auto click = [&](int x, int y) { return bob.Click({x, y}); };
    const auto grab = [&] { return bob.Image(); };
    ASSERT_GT(OpenMainMenu(click, grab, menuClosed), kMenuListWidth * kMenuListHeight / 10)
        << "the main menu does not open";
    ASSERT_TRUE(bob.Click(player_window::kReloadRecentDeck));
    EXPECT_TRUE(ann.WaitForGameLogLine("Bob loads a deck."));
    ASSERT_TRUE(bob.DrawWithTheButton("Bob"));
    EXPECT_TRUE(ann.WaitForGameLogLine("Bob draws a card."));
}

TEST_F(ReadmeLobbyServer, AServerWhosePlayerIsNotHostSaysWhyInOneLine)
{
    const int port = FindFreeUdpPort();
    ASSERT_GT(port, 0);
    // The player's run folder with bootserver.txt put in by hand: its player is Moorwalker.
    PlayerWindow server(std::vector<std::string>{});
    server.Folder().WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    ASSERT_TRUE(server.Start()) << server.Errors();
    const std::string line = "This server refused its own player \"Moorwalker\": a lobby server lets its own player "
                             "in first, and only as \"Host\". Name the player Host and start it again.";
    std::string log;
    EXPECT_TRUE(WaitUntil(
        [&] {
            log = SaveServerLog(server);
            return log.find(line) != std::string::npos;
        },
        30s))
        << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << "said more than once: " << log;
    EXPECT_EQ(log.find(kRelaunchRefusal), std::string::npos) << log;
}

}  // namespace

}  // namespace E2E_FILE
