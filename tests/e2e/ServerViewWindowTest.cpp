// The server view on the real program's window: one program runs the lobby server (bootserver.txt),
// another connects to it through the Connect to Server menu's advanced settings, driven with
// xdotool. The lobby columns take the menu's place, the connected line reaches the server log
// (saved with the log panel's own button) and a chat line typed into the server chat input reaches
// the server's chat log.
#include "support/LobbyWindow.h"
#include "support/OwnDisplayTest.h"

#include <chrono>
#include <memory>
#include <string>

using namespace std::chrono_literals;

namespace {

using namespace lobby_window;
using Program = PlayerWindow;

constexpr const char* kConnectedLine = "You have successfully connected to the Tavvikard server!";

using ServerViewWindow = OwnDisplayTest;

TEST_F(ServerViewWindow, APlayerConnectsByAddressSeesTheLobbyAndChatsToTheServer)
{
    const int port = FindFreeUdpPort();
    // The server's operator logs into his own lobby as "Host".
    Program server("Host");
    server.Folder().WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    Program player("Cleo");
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(WaitUntil([&] { return ConnectToLobby(port) != 0; }, 30s)) << "the lobby server does not listen";
    ASSERT_TRUE(player.Start());

    std::string why;
    ASSERT_TRUE(ConnectThroughMenu(player, port, why)) << why;

    ASSERT_TRUE(player.Click(kChatInput));
    ASSERT_TRUE(TypeKeysByHand("hi from cleo"));
    ASSERT_TRUE(player.Keys("Return"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            return server.Folder().ReadFile("secure/ServerChatLog.txt").find("Cleo: hi from cleo") != std::string::npos;
        },
        20s))
        << server.Folder().ReadFile("secure/ServerChatLog.txt");

    const std::string log = SaveServerLog(player);
    EXPECT_NE(log.find(kConnectedLine), std::string::npos) << log;
    EXPECT_NE(log.find("Cleo: hi from cleo"), std::string::npos) << log;
}

TEST_F(ServerViewWindow, WithoutTheOnlineServerListTheLocalListOffersItsServer)
{
    const int port = FindFreeUdpPort();
    Program server("Host");
    server.Folder().WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    Program player("Cleo");
    player.Folder().WriteFile("serverlist.txt", "NAME:\tHome Lobby\tWANIP:\t127.0.0.1\tLANIP:\t127.0.0.1\tPORT:\t" +
                                                    std::to_string(port) + "\tONLINESINCE:\tx\tINFO:\ty\n");
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(WaitUntil([&] { return ConnectToLobby(port) != 0; }, 30s)) << "the lobby server does not listen";
    ASSERT_TRUE(player.Start());
    ASSERT_TRUE(player.Click(kServerTab));
    const WindowImage menu = player.SettledImage();

    // The list cannot be fetched here: the local one fills the server pull-down, and its button
    // shows beside the big connect button.
    ASSERT_TRUE(player.Click({kConnectButtonRect[0] + 100, kConnectButtonRect[1] + 10}));
    const Point trackerButton = TopPartControl(430, 136 - 17, 80);
    ASSERT_TRUE(
        WaitUntil([&] { return player.Image().CountDifferences(menu, 430, trackerButton.y - 7, 160, 14) > 100; }, 90s))
        << "the server list's button does not show";

    const WindowImage before = player.SettledImage();
    const auto menuGone = [&] {
        return player.Image().CountDifferences(before, kConnectButtonRect[0], kConnectButtonRect[1],
                                               kConnectButtonRect[2], kConnectButtonRect[3]) >
               kConnectButtonRect[2] * kConnectButtonRect[3] / 20;
    };
    bool connected = false;
    for (int attempt = 0; attempt < 6 && !connected; ++attempt) {
        ASSERT_TRUE(player.Click(trackerButton));
        connected = WaitUntil(menuGone, 10s);
    }
    EXPECT_TRUE(connected) << "the menu still shows";
}

}  // namespace
