// Two players meet in the lobby of a local server (bootserver.txt) and play, through their windows
// only: both connect from the Connect to Server menu and see each other in the player list, chat,
// one hosts a game from the game list's "Host a game..." that shows in the other's game list, the
// other joins it with a click on its row and "Join selected game", and a card he plays reaches the
// host's table. Once as a direct game, once relayed by the server (proxy).
#include "core/FontKinds.h"
#include "support/LobbyWindow.h"
#include "support/OwnDisplayTest.h"

#include <chrono>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

using namespace lobby_window;

class LobbyPlayWindow : public OwnDisplayTest, public testing::WithParamInterface<bool>
{
};

TEST_P(LobbyPlayWindow, TwoPlayersMeetChatAndPlayAGameFoundInTheGameList)
{
    const bool proxy = GetParam();
    const int port = FindFreeUdpPort();
    // The server's operator logs into his own lobby as "Host".
    PlayerWindow server("Host");
    server.Folder().WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    PlayerWindow ann("Ann");
    // Ann's proxy test found that she can host without the proxy (1) or that she needs it (2): the
    // hosting window's "Use proxy server?" switch starts off or on accordingly.
    std::string preferences = ann.Folder().ReadFile("secure/Preferences.txt");
    const size_t tested = preferences.find("PROXYNEEDY:0");
    ASSERT_NE(tested, std::string::npos);
    preferences[tested + 11] = proxy ? '2' : '1';
    ann.Folder().WriteFile("secure/Preferences.txt", preferences);
    PlayerWindow bob("Bob");
    WithInkwellTrio(bob);
    ASSERT_TRUE(StartLobbyAndConnect(server, port, ann, bob));

    // "Ann", "Bob" and "Host" in name order on both lists, nothing on a fourth line.
    for (const PlayerWindow* player : {&ann, &bob}) {
        EXPECT_TRUE(WaitUntil(
            [&] {
                const WindowImage image = player->Image();
                return RowInk(image, 0) > 20 && RowInk(image, 1) > 20 && RowInk(image, 2) > 20;
            },
            20s))
            << "a player list does not show the three members";
        EXPECT_LT(RowInk(player->SettledImage(), 4), 5);
    }

    ASSERT_TRUE(ann.Click(kChatInput));
    ASSERT_TRUE(TypeKeysByHand("see you at the table"));
    ASSERT_TRUE(ann.Keys("Return"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            return server.Folder().ReadFile("secure/ServerChatLog.txt").find("Ann: see you at the table") !=
                   std::string::npos;
        },
        20s));
    std::string bobsLog;
    EXPECT_TRUE(WaitUntil(
        [&] {
            bobsLog = SaveServerLog(bob);
            return bobsLog.find("Ann: see you at the table") != std::string::npos;
        },
        20s))
        << bobsLog;

    // Ann hosts from the game list; the lobby being connected, her game is advertised there.
    const WindowImage emptyList = bob.SettledImage();
    ASSERT_TRUE(ann.Click(kHostGameButton));
    ASSERT_TRUE(ann.FillField(player_window::kHostPortField, std::to_string(FindFreeUdpPort())));
    ASSERT_TRUE(ann.Click(player_window::kHostButton));
    EXPECT_TRUE(ann.WaitForGameLogLine(proxy ? "You are hosting a proxy game, so you must remain connected to the server."
                                             : "You are hosting a regular game at "));

    const int row = WaitForListedGame(bob, emptyList);
    ASSERT_GE(row, 0) << "Ann's game does not show in Bob's game list";
    // The row's middle, a few pixels under its first inked line.
    ASSERT_TRUE(bob.Click({kGameListLeft + 40, row + 3}));
    ASSERT_TRUE(bob.Click(JoinGameButton()));
    EXPECT_TRUE(bob.WaitForGameLogLine("You have successfully connected to a game...", 30s));

    PlayACardTheOtherSees(bob, ann, "Bob");
}

std::string GameKind(const testing::TestParamInfo<bool>& info)
{
    return info.param ? "Proxy" : "Direct";
}

INSTANTIATE_TEST_SUITE_P(DirectAndProxy, LobbyPlayWindow, testing::Values(false, true), GameKind);

}  // namespace

}  // namespace E2E_FILE
