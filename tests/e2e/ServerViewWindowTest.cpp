// The server view on the real program's window: one program runs the lobby server (bootserver.txt),
// another connects to it through the Connect to Server menu's advanced settings, driven with
// xdotool. The lobby columns take the menu's place, the connected line reaches the server log
// (saved with the log panel's own button) and a chat line typed into the server chat input reaches
// the server's chat log.
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/WindowImage.h"

#include <chrono>
#include <memory>
#include <string>

using namespace std::chrono_literals;

namespace {

constexpr int kWidth = kRunFolderWindowWidth;
constexpr int kHeight = kRunFolderWindowHeight;
constexpr int kBar = 14;
// The Server view tab on the bar, the one left of "Preferences".
constexpr int kServerTabX = 520 - (127 + 2);

// The Connect to Server menu fills the view's top part, 252 high under the bar at first; its
// controls are placed from its bottom edge, 14 high.
constexpr int kMenuHeight = 252;

struct Point
{
    int x;
    int y;
};

// The centre of a menu control at (x, y) from the menu's lower left.
constexpr Point MenuControl(int x, int y, int width, int height = 14)
{
    return {x + width / 2, kBar + kMenuHeight - y - height / 2};
}

const Point kAdvancedSwitch = MenuControl(200, 69, 120);
const Point kServerIpField = MenuControl(479, 52, 100);
const Point kPortField = MenuControl(610, 52, 40);
const Point kConnectByIpButton = MenuControl(430, 18, 100);
// The "Connect to the game matching server!" button, 320 by 20: only the menu draws there.
constexpr int kConnectButtonRect[4] = {200, kBar + kMenuHeight - 136 - 20, 320, 20};
// The chat input along the window's bottom.
const Point kChatInput = {kWidth / 2, kHeight - 9};

constexpr const char* kConnectedLine = "You have successfully connected to the Tavvikard server!";

class Program
{
public:
    explicit Program(const std::string& name)
    {
        mLaidOut = LayOutRunFolder(mFolder);
        mFolder.WriteFile("secure/PlayerProfile.txt",
                          "PLAYERPROFILENAME:" + name + "\r\nPLAYERPROFILEAVATAR:unknown\r\nPLAYERPROFILECOLOR:6\r\n");
    }

    ~Program()
    {
        if (mRun && mRun->program)
            CloseProgramWindow(mRun->display, *mRun->program, 20s);
    }

    const TestFolder& Folder() const { return mFolder; }

    bool Start()
    {
        if (!mLaidOut)
            return false;
        mRun = std::make_unique<ProgramRun>(mFolder, std::make_pair(kWidth, kHeight));
        return mRun->window != 0;
    }

    bool Front() const
    {
        const std::string id = std::to_string(mRun->window);
        return RunXdotool("windowraise " + id) && RunXdotool("windowfocus --sync " + id);
    }

    bool Click(Point at) const
    {
        return Front() && RunXdotool("mousemove --window " + std::to_string(mRun->window) + " " + std::to_string(at.x) +
                                     " " + std::to_string(at.y) + " sleep 0.2 click 1");
    }

    bool Keys(const std::string& keys) const { return Front() && RunXdotool("key --delay 30 " + keys); }

    // Empties the field under the point and types text (no letter twice in a row) into it.
    bool FillField(Point at, const std::string& text) const
    {
        std::string erase;
        for (int i = 0; i < 24; ++i)
            erase += " Delete BackSpace";
        return Click(at) && Keys(erase) && RunXdotool("type --delay 30 '" + text + "'");
    }

    WindowImage Image() const
    {
        Front();
        return WindowImage(mRun->display, mRun->window, kWidth, kHeight);
    }

    WindowImage SettledImage() const
    {
        return SettledWindowImage([&] { return Image(); }, 1, 10s);
    }

private:
    TestFolder mFolder;
    bool mLaidOut = false;
    std::unique_ptr<ProgramRun> mRun;
};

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

    ASSERT_TRUE(player.Click({kServerTabX, kBar / 2}));
    const WindowImage menu = player.SettledImage();
    ASSERT_TRUE(player.Click(kAdvancedSwitch));
    // The advanced rows show under the switch.
    ASSERT_TRUE(WaitUntil(
        [&] { return player.Image().CountDifferences(menu, 420, kServerIpField.y - 30, 300, 80) > 200; }, 10s))
        << "the advanced settings do not show";
    ASSERT_TRUE(player.FillField(kServerIpField, "127.0.0.1"));
    ASSERT_TRUE(player.Click(kPortField));
    std::string erase;
    for (int i = 0; i < 8; ++i)
        erase += " Delete BackSpace";
    ASSERT_TRUE(player.Keys(erase));
    ASSERT_TRUE(TypeKeysByHand(std::to_string(port)));
    const WindowImage before = player.SettledImage();

    // The lobby columns take the menu's place: its big connect button is gone. Until the server's
    // operator has logged into his own lobby, the server refuses everyone else: the click is given
    // again.
    const int buttonPixels = kConnectButtonRect[2] * kConnectButtonRect[3];
    const auto menuGone = [&] {
        return player.Image().CountDifferences(before, kConnectButtonRect[0], kConnectButtonRect[1],
                                               kConnectButtonRect[2], kConnectButtonRect[3]) > buttonPixels / 20;
    };
    bool connected = false;
    for (int attempt = 0; attempt < 6 && !connected; ++attempt) {
        ASSERT_TRUE(player.Click(kConnectByIpButton));
        connected = WaitUntil(menuGone, 10s);
    }
    EXPECT_TRUE(connected) << "the menu still shows";

    ASSERT_TRUE(player.Click(kChatInput));
    ASSERT_TRUE(TypeKeysByHand("hi from cleo"));
    ASSERT_TRUE(player.Keys("Return"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            return server.Folder().ReadFile("secure/ServerChatLog.txt").find("Cleo: hi from cleo") != std::string::npos;
        },
        20s))
        << server.Folder().ReadFile("secure/ServerChatLog.txt");

    // The log panel's "Save log to file" button, in the header bar at the top of the log panel,
    // whose top follows the whole-line rule: a few rows around it are tried.
    const std::string dump = "secure/ServerChatLogDump.txt";
    for (int y = kBar + kMenuHeight - 2; y <= kBar + kMenuHeight + 16 && !player.Folder().Exists(dump); y += 3) {
        ASSERT_TRUE(player.Click({175, y}));
        WaitUntil([&] { return player.Folder().Exists(dump); }, 2s);
    }
    const std::string log = player.Folder().ReadFile(dump);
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
    ASSERT_TRUE(player.Click({kServerTabX, kBar / 2}));
    const WindowImage menu = player.SettledImage();

    // The list cannot be fetched here: the local one fills the server pull-down, and its button
    // shows beside the big connect button.
    ASSERT_TRUE(player.Click({kConnectButtonRect[0] + 100, kConnectButtonRect[1] + 10}));
    const Point trackerButton = MenuControl(430, 136 - 17, 80);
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
