// The server view on the real program's window: where the Connect to Server menu's controls and
// the lobby's columns lie, connecting through the menu, and reading the lobby's list rows.
#pragma once

#include "core/FontKinds.h"
#include "support/PlayerWindow.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace lobby_window {

using player_window::Point;

constexpr int kBar = 14;
// The Server view tab on the bar, the one left of "Preferences".
constexpr int kServerTabX = kPreferencesViewTabX - (127 + 2);
inline constexpr Point kServerTab = {kServerTabX, kBar / 2};

// The view's top part, 252 high under the bar, holds the Connect to Server menu and, once
// connected, the lobby columns; controls are placed from its bottom edge, 14 high.
constexpr int kTopHeight = 252;

// The centre of a top-part control at (x, y) from its lower left.
constexpr Point TopPartControl(int x, int y, int width, int height = 14)
{
    return {x + width / 2, kBar + kTopHeight - y - height / 2};
}

inline constexpr Point kAdvancedSwitch = TopPartControl(200, 69, 120);
inline constexpr Point kServerIpField = TopPartControl(479, 52, 100);
inline constexpr Point kPortField = TopPartControl(610, 52, 40);
inline constexpr Point kConnectByIpButton = TopPartControl(430, 18, 100);
// The "Connect to the game matching server!" button, 320 by 20: only the menu draws there.
constexpr int kConnectButtonRect[4] = {200, kBar + kTopHeight - 136 - 20, 320, 20};
// The server chat input along the window's bottom.
inline constexpr Point kChatInput = {player_window::kWidth / 2, player_window::kHeight - 9};

// The lobby columns: the player info column from x 0, 130 wide, the player list column 4 pixels
// right of it, 200 wide, the game list column from x 338 to the window's edge.
constexpr int kListLeft = 134 + 4;
constexpr int kListRight = 134 + 200 - 16;
// The player list's rows start under its header bar, tabs and column titles, 49 pixels below the
// column's top edge, one row every 11 pixels.
constexpr int kFirstRowTop = kBar + 49;
constexpr int kRowHeight = 11;
constexpr int kGameListLeft = 338;
// The game list's rows and titles, between the notice line under its header and the buttons.
constexpr int kGameRowsTop = kBar + 46;
constexpr int kGameRowsBottom = kBar + kTopHeight - 34;
// The game list's buttons on one row, 18 above the column's bottom, each as wide as its caption
// and 3 apart: "Host a game...", then "Join selected game".
constexpr int kGameButtonsY = kBar + kTopHeight - 18 - 7;

// The game list's two buttons: "Host a game..." and, right of it, "Join selected game".
inline const Point kHostGameButton = {kGameListLeft + 10 + 15, kGameButtonsY};
inline Point JoinGameButton()
{
    return {kGameListLeft + 10 + GetTextWidth("Host a game...") + 6 + 3 + 15, kGameButtonsY};
}

// The top of the first pixel row of the game list band that differs between two images; -1 when
// none does.
inline int FirstChangedGameRow(const WindowImage& now, const WindowImage& before)
{
    for (int y = kGameRowsTop; y < kGameRowsBottom; ++y)
        if (now.CountDifferences(before, kGameListLeft + 4, y, 300, 1) > 3)
            return y;
    return -1;
}

// Waits until a game shows in viewer's game list, empty in emptyList; the top of its row, -1 when
// none showed within 30 s.
inline int WaitForListedGame(const PlayerWindow& viewer, const WindowImage& emptyList)
{
    using namespace std::chrono_literals;
    int row = -1;
    WaitUntil(
        [&] {
            row = FirstChangedGameRow(viewer.Image(), emptyList);
            return row >= 0;
        },
        30s);
    return row;
}

// How many pixels of a player list row's middle differ from those of the empty row five lines down:
// a row that shows a text differs in many.
inline int RowInk(const WindowImage& image, int row)
{
    const int top = kFirstRowTop + row * kRowHeight + 2;
    int count = 0;
    for (int y = top; y < top + kRowHeight - 4; ++y)
        for (int x = kListLeft; x < kListRight; ++x) {
            const Pixel a = image.At(x, y);
            const Pixel b = image.At(x, y + 5 * kRowHeight);
            count += a.red != b.red || a.green != b.green || a.blue != b.blue ? 1 : 0;
        }
    return count;
}

// Opens the Server view and fills the Connect to Server menu's advanced settings with 127.0.0.1 and
// port, ready for a click on kConnectByIpButton; false, with what failed in why, when a step does
// not happen.
inline bool FillConnectMenu(const PlayerWindow& player, int port, std::string& why)
{
    using namespace std::chrono_literals;
    if (!player.Click(kServerTab)) {
        why = "no click";
        return false;
    }
    const WindowImage menu = player.SettledImage();
    if (!player.Click(kAdvancedSwitch) ||
        !WaitUntil(
            [&] { return player.Image().CountDifferences(menu, 420, kServerIpField.y - 30, 300, 80) > 200; }, 10s)) {
        why = "the advanced settings do not show";
        return false;
    }
    std::string erase;
    for (int i = 0; i < 8; ++i)
        erase += " Delete BackSpace";
    if (!player.FillField(kServerIpField, "127.0.0.1") || !player.Click(kPortField) || !player.Keys(erase) ||
        !TypeKeysByHand(std::to_string(port))) {
        why = "the address does not go in";
        return false;
    }
    return true;
}

// Opens the Server view and connects to the lobby server on 127.0.0.1:port through the menu's
// advanced settings; true once the lobby columns took the menu's place (its big connect button is
// gone). Until the server's operator has logged into his own lobby the server refuses everyone
// else: the click is given again.
inline bool ConnectThroughMenu(const PlayerWindow& player, int port, std::string& why)
{
    using namespace std::chrono_literals;
    if (!FillConnectMenu(player, port, why))
        return false;
    const WindowImage before = player.SettledImage();
    const int buttonPixels = kConnectButtonRect[2] * kConnectButtonRect[3];
    const auto menuGone = [&] {
        return player.Image().CountDifferences(before, kConnectButtonRect[0], kConnectButtonRect[1],
                                               kConnectButtonRect[2], kConnectButtonRect[3]) > buttonPixels / 20;
    };
    for (int attempt = 0; attempt < 6; ++attempt)
        if (player.Click(kConnectByIpButton) && WaitUntil(menuGone, 10s))
            return true;
    why = "the menu still shows";
    return false;
}

// Starts the lobby server's program, waits until it listens on port (up to 90 s on a loaded
// machine), starts both players' programs and connects each through its Connect to Server menu.
inline testing::AssertionResult StartLobbyAndConnect(PlayerWindow& server, int port, PlayerWindow& first,
                                                     PlayerWindow& second)
{
    using namespace std::chrono_literals;
    if (!server.Start())
        return testing::AssertionFailure() << "the server does not start: " << server.Errors();
    if (!WaitUntil([&] { return ConnectToLobby(port) != 0; }, 90s))
        return testing::AssertionFailure() << "the lobby server does not listen";
    for (PlayerWindow* player : {&first, &second})
        if (!player->Start())
            return testing::AssertionFailure() << "a player does not start: " << player->Errors();
    std::string why;
    for (PlayerWindow* player : {&first, &second})
        if (!ConnectThroughMenu(*player, port, why))
            return testing::AssertionFailure() << "a player does not get in: " << why;
    return testing::AssertionSuccess();
}

// The README's lobby: a server's run folder laid out by the script with "--server" on a free port,
// and two players' with "--name".
struct ReadmeLobby
{
    ReadmeLobby(const std::string& firstName, const std::string& secondName)
        : first(std::vector<std::string>{"--name", firstName}), second(std::vector<std::string>{"--name", secondName})
    {
    }
    testing::AssertionResult StartAndConnect() { return StartLobbyAndConnect(server, port, first, second); }

    const int port = FindFreeUdpPort();
    PlayerWindow server{std::vector<std::string>{"--server", std::to_string(port)}};
    PlayerWindow first;
    PlayerWindow second;
};

// The server log as the log panel's "Save log to file" button saves it; "" when no file came. The
// button stands in the header bar at the top of the log panel, whose top follows the whole-line
// rule: a few rows around it are tried. The file is removed first, so each save is a new one.
inline std::string SaveServerLog(const PlayerWindow& player)
{
    const std::string dump = "secure/ServerChatLogDump.txt";
    std::remove((player.Folder().Path() + "/" + dump).c_str());
    // The row that saved last time goes first: every window of the tests has the same layout.
    static int saved = kBar + kTopHeight - 2;
    std::vector<int> rows = {saved};
    for (int y = kBar + kTopHeight - 2; y <= kBar + kTopHeight + 16; y += 3)
        if (y != saved)
            rows.push_back(y);
    for (int y : rows) {
        if (!player.Click({175, y}))
            return "";
        if (WaitUntil([&] { return player.Folder().Exists(dump); }, std::chrono::seconds(2))) {
            saved = y;
            break;
        }
    }
    return player.Folder().ReadFile(dump);
}

}  // namespace lobby_window
