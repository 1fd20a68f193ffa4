// The server view on the real program's window: one program runs the lobby server (bootserver.txt),
// another connects to it through the Connect to Server menu's advanced settings, driven with
// xdotool. The lobby columns take the menu's place, the connected line reaches the server log
// (saved with the log panel's own button) and a chat line typed into the server chat input reaches
// the server's chat log. The server's own window shows its log and runs the server commands typed
// into its chat input, a program watching the lobby with "/dcmonitor" starts a new server when the
// old one went away, and a login the program does not send is said in lines that show whole.
#include "support/GameDriver.h"
#include "support/KnownLobbyKeyForms.h"
#include "support/LobbyWindow.h"
#include "support/LoginKeyRelay.h"
#include "support/NoFileOverride.h"
#include "support/OwnDisplayTest.h"
#include "support/RelaunchedProgram.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

using namespace lobby_window;
using Program = PlayerWindow;

constexpr const char* kConnectedLine = "You have successfully connected to the Tavvikard server!";

// The inside of the server log field (left, top, width, height), between the log panel's header
// bar and the chat input, left of the scroll bar; and its first line.
constexpr int kLogRect[4] = {2, 285, 1008, 397};
constexpr int kFirstLogLine[4] = {2, 285, 1008, 11};
// The log panel's header bar right of its buttons, where no tooltip shows: one left over the log or
// the chat input would cover the log's lines.
const Point kQuietSpot = {900, 276};

// The operator's account: an administrator, whom the server commands obey. The server hashes the
// clear password when it reads the file; the operator's profile holds it.
const std::string kOperatorPassword = "heron-quill-42";
const std::string kOperatorAccount = "<accountrecord version=\"1\">\n\t<account><name>Host</name><password>" +
                                     kOperatorPassword + "</password><type>admin</type></account>\n</accountrecord>\n";

// The member names of a driver's lobby dump.
std::set<std::string> LobbyMembers(GameDriver& driver)
{
    static int dumps = 0;
    const std::string file = "lobby" + std::to_string(++dumps) + ".txt";
    std::set<std::string> names;
    if (!driver.Run(CommandLine({"lobbydump", file})))
        return names;
    for (const auto& row : LobbyDumpLines(ReadTextFile(driver.Path() + "/" + file), "member"))
        if (row.size() > 3)
            names.insert(row[3]);
    return names;
}

// Logs the driver of the player name into the lobby on port until it is a member: until its
// operator is in, a fresh server refuses everyone else.
bool EnterLobby(GameDriver& driver, const std::string& name, int port)
{
    for (int attempt = 0; attempt < 6; ++attempt) {
        if (!driver.Run(CommandLine({"lobbyconnect", "127.0.0.1", std::to_string(port)})))
            return false;
        if (WaitUntil([&] { return LobbyMembers(driver).count(name) > 0; }, 10s))
            return true;
    }
    return false;
}

// The right end of the text in the server log's rows: for each pixel row from the field's top, the
// rightmost pixel that differs from the field's colour in the line-high band that starts there;
// -1 where the band holds none.
std::vector<int> LogRowEnds(const WindowImage& image)
{
    const int top = kLogRect[1];
    const int bottom = kLogRect[1] + kLogRect[3];
    const Pixel field = image.At(kLogRect[0] + kLogRect[2] - 1, bottom - 1);
    std::vector<int> rightmost(static_cast<size_t>(bottom - top), -1);
    for (int y = top; y < bottom; ++y)
        for (int x = kLogRect[0] + kLogRect[2] - 1; x >= kLogRect[0]; --x) {
            const Pixel p = image.At(x, y);
            if (std::abs(p.red - field.red) + std::abs(p.green - field.green) + std::abs(p.blue - field.blue) > 24) {
                rightmost[static_cast<size_t>(y - top)] = x;
                break;
            }
        }
    const int pitch = GetFontHeight(1) + 1;
    std::vector<int> ends(rightmost.size(), -1);
    for (size_t y = 0; y < rightmost.size(); ++y)
        for (size_t row = y; row < std::min(rightmost.size(), y + static_cast<size_t>(pitch)); ++row)
            ends[y] = std::max(ends[y], rightmost[row]);
    return ends;
}

// Whether line shows whole in a row of the server log: a row's text ends where the line's last
// character does, the line's width in the log's font right of where the text starts.
bool ShowsWhole(const std::vector<int>& ends, const std::string& line)
{
    const int end = kLogRect[0] + 1 + GetTextWidthInFont(1, line);
    return std::any_of(ends.begin(), ends.end(), [&](int x) { return x >= end - 2 && x <= end; });
}

using ServerViewWindow = OwnDisplayTest;

TEST_F(ServerViewWindow, APlayerConnectsByAddressSeesTheLobbyAndChatsToTheServer)
{
    const int port = FindFreeUdpPort();
    // The server's operator logs into his own lobby as "Host".
    Program server("Host");
    server.Folder().WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    Program player("Cleo");
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(WaitUntil([&] { return ConnectToLobby(port) != 0; }, 90s)) << "the lobby server does not listen";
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
    ASSERT_TRUE(WaitUntil([&] { return ConnectToLobby(port) != 0; }, 90s)) << "the lobby server does not listen";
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

TEST_F(ServerViewWindow, TheServersWindowShowsItsLogAndRunsTheCommandsTypedIntoIt)
{
    const int port = FindFreeUdpPort();
    Program server("Host");
    server.Folder().WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    server.Folder().WriteFile("secure/AccountRecord.txt", kOperatorAccount);
    server.Folder().WriteFile("secure/PlayerProfile.txt",
                              PlayerWindow::Profile("Host") + "PLAYERPROFILEPASSWORD:" + kOperatorPassword + "\r\n");
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(WaitUntil([&] { return ConnectToLobby(port) != 0; }, 90s)) << "the lobby server does not listen";
    GameDriver cleo("Cleo");
    ASSERT_TRUE(cleo.Start());
    ASSERT_TRUE(EnterLobby(cleo, "Cleo", port)) << cleo.ServerLog();

    // A broadcast typed by the operator reaches the player.
    ASSERT_TRUE(server.Click(kChatInput));
    ASSERT_TRUE(RunXdotool("mousemove --window " + std::to_string(server.Id()) + " " +
                           std::to_string(kQuietSpot.x) + " " + std::to_string(kQuietSpot.y)));
    ASSERT_TRUE(TypeKeysByHand("/broadcast hello all"));
    ASSERT_TRUE(server.Keys("Return"));
    EXPECT_TRUE(cleo.WaitForGameLogLine("SERVER BROADCAST: hello all")) << cleo.GameLog();
    const WindowImage logged = server.SettledImage();

    // "/clear" leaves the field empty: one colour all over.
    ASSERT_TRUE(TypeKeysByHand("/clear"));
    ASSERT_TRUE(server.Keys("Return"));
    const auto inkIn = [](const WindowImage& image, const int(&rect)[4]) {
        const Pixel field = image.At(rect[0] + rect[2] - 1, rect[1] + rect[3] - 1);
        return image.Count(rect[0], rect[1], rect[2], rect[3], [&](const Pixel& p) {
            return std::abs(p.red - field.red) + std::abs(p.green - field.green) + std::abs(p.blue - field.blue) > 24;
        });
    };
    WindowImage cleared;
    EXPECT_TRUE(WaitUntil(
        [&] {
            cleared = server.SettledImage();
            return inkIn(cleared, kLogRect) == 0;
        },
        10s))
        << inkIn(cleared, kLogRect) << " pixels of ink left in the log";
    // Before it the server's lines showed; the first line's row differs from the empty field.
    EXPECT_GT(logged.CountDifferences(cleared, kLogRect[0], kLogRect[1], kLogRect[2], kLogRect[3]), 200);
    EXPECT_GT(logged.CountDifferences(cleared, kFirstLogLine[0], kFirstLogLine[1], kFirstLogLine[2], kFirstLogLine[3]),
              20);

    // A chat line after it is the field's first line again, and reaches the player.
    ASSERT_TRUE(TypeKeysByHand("back again"));
    ASSERT_TRUE(server.Keys("Return"));
    EXPECT_TRUE(WaitUntil([&] { return cleo.ServerLog().find("Host: back again") != std::string::npos; }, 10s))
        << cleo.ServerLog();
    EXPECT_TRUE(WaitUntil([&] { return inkIn(server.Image(), kFirstLogLine) > 20; }, 10s));
}

// A password login that the program does not send says so in the server log in lines that each
// show whole, remedy and all, in the window at its smallest, 1024 x 700: another key than the one
// kept for the server, and each thing that can be wrong with the file of kept keys.
TEST_F(ServerViewWindow, ALoginNotSentIsSaidInLinesThatShowWholeInTheSmallestWindow)
{
    static_assert(player_window::kWidth == 1024 && player_window::kHeight == 700);
    const int port = FindFreeUdpPort();
    const std::string address = "127.0.0.1:" + std::to_string(port);
    Program server("Host");
    server.Folder().WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    server.Folder().WriteFile("secure/AccountRecord.txt",
                              "<accountrecord version=\"1\">\n\t<account><name>Moda</name><password>tallow-kestrel-9"
                              "</password><type>admin</type></account>\n</accountrecord>\n");
    // Without root's power over file modes, the program goes by them as any other user.
    Program moda("Moda", "tavvikard", NoFileOverrideLauncher());
    moda.Folder().WriteFile("secure/PlayerProfile.txt",
                            PlayerWindow::Profile("Moda") + "PLAYERPROFILEPASSWORD:tallow-kestrel-9\r\n");
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(WaitUntil([&] { return ConnectToLobby(port) != 0; }, 90s)) << "the lobby server does not listen";
    ASSERT_TRUE(WaitUntil([&] { return server.Folder().Exists("secure/LobbySecretKey.txt"); }, 30s));
    const std::string serverKey = LoginPublicKeyHex(server.Folder().ReadFile("secure/LobbySecretKey.txt"));
    ASSERT_TRUE(moda.Start());
    std::string why;
    ASSERT_TRUE(FillConnectMenu(moda, port, why)) << why;

    struct Case
    {
        std::string what;
        std::function<bool()> make;
        std::vector<std::string> lines;
    };
    std::vector<Case> cases = {
        {"another key",
         [&] {
             moda.Folder().WriteFile("secure/KnownLobbyKeys.txt", address + " " + std::string(64, 'b') + "\n");
             return true;
         },
         {"The lobby server at " + address + " sent another login key than the one kept for it (kept " +
              std::string(16, 'b') + "..., sent " + serverKey.substr(0, 16) + "...), so your login was not sent.",
          "If its operator made a new key, remove the line of " + address +
              " from secure/KnownLobbyKeys.txt and connect again."}},
    };
    // One form for each line: a line already shown would stand for a later one.
    OutsideFolder outside;
    for (const KnownLobbyKeyForm& form : KnownLobbyKeyForms(moda.Folder().Path(), address, outside.Path(), serverKey))
        if (std::none_of(cases.begin(), cases.end(), [&](const Case& c) { return c.lines[0] == form.line; }))
            cases.push_back({form.what, form.make, {form.line}});
    for (const Case& c : cases) {
        ASSERT_TRUE(c.make()) << c.what;
        std::vector<int> ends;
        const auto allShow = [&] {
            ends = LogRowEnds(moda.Image());
            return std::all_of(c.lines.begin(), c.lines.end(),
                               [&](const std::string& line) { return ShowsWhole(ends, line); });
        };
        // Until the server's operator is in his own lobby, the server refuses everyone else.
        bool shown = false;
        for (int attempt = 0; attempt < 6 && !shown; ++attempt)
            shown = moda.Click(kConnectByIpButton) && WaitUntil(allShow, 10s);
        std::string shownEnds;
        for (size_t y = 0; y < ends.size(); ++y)
            if (ends[y] >= 0 && (y == 0 || ends[y] != ends[y - 1]))
                shownEnds += " " + std::to_string(ends[y]);
        EXPECT_TRUE(shown) << c.what << ": the log's rows end at" << shownEnds;
    }
}

// Each frame starts from black and the panels paint over it, each leaving its background out
// where what lies on it paints: on the server's own window no patch of that black shows, and the
// edges that nothing covers (beside the log, below the player list and the game list's buttons)
// show the panels' colour.
TEST_F(ServerViewWindow, TheServersLobbyViewPaintsEveryPanelAroundWhatCoversIt)
{
    const int port = FindFreeUdpPort();
    Program server("Host");
    server.Folder().WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(WaitUntil([&] { return ConnectToLobby(port) != 0; }, 90s)) << "the lobby server does not listen";
    ASSERT_TRUE(server.MoveTo(kQuietSpot));
    const WindowImage image = server.SettledImage();

    const auto isBlack = [](const Pixel& p) { return p.red < 24 && p.green < 24 && p.blue < 24; };
    // Text and outlines are black too, but no stroke of theirs is 4 pixels thick.
    int patches = 0;
    for (int top = 0; top + 4 <= player_window::kHeight; top += 2)
        for (int left = 0; left + 4 <= player_window::kWidth; left += 2)
            patches += image.Count(left, top, 4, 4, isBlack) == 16 ? 1 : 0;
    EXPECT_EQ(patches, 0) << "black patches where a panel should be";

    // The game list's panel below its buttons, and in its colour the player list's panel below
    // the list and the log panel's column left of its field's outline.
    const Pixel panel = image.At(700, 260);
    EXPECT_FALSE(isBlack(panel));
    const Point edges[] = {
        {200, 250}, {0, kLogRect[1] + 2}, {0, kLogRect[1] + kLogRect[3] / 2}, {0, kLogRect[1] + kLogRect[3] - 2}};
    for (const Point& at : edges) {
        const Pixel p = image.At(at.x, at.y);
        EXPECT_TRUE(p.red == panel.red && p.green == panel.green && p.blue == panel.blue)
            << at.x << ',' << at.y << ": " << p.red << ' ' << p.green << ' ' << p.blue;
    }
}

// A program watching the lobby with "/dcmonitor" (among its start-up commands) starts itself again
// in its own folder when the server goes away; laid out as the server's folder (bootserver.txt, the
// operator's name), the new program hosts the lobby on the same port, and after its pause (shortened
// for the test) the watching program logs back in there.
TEST_F(ServerViewWindow, AWatchingProgramRelaunchesTheServerThatWentAway)
{
    const int port = FindFreeUdpPort();
    Program server("Host");
    server.Folder().WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    Program watcher("Mona");
    watcher.Folder().WriteFile("secure/StartUpLogCommands.txt", "/dcmonitor\r\n");
    // The watcher's pause after the relaunch is the new server's time to start listening: 15 s
    // are ample for that here, where a user's machine is given 45.
    ScopedEnvironment pause;
    pause.Set("TAVVIKARD_TEST_RELAUNCH_PAUSE_MS", "15000");
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(WaitUntil([&] { return ConnectToLobby(port) != 0; }, 90s)) << "the lobby server does not listen";
    ASSERT_TRUE(watcher.Start());
    std::string why;
    ASSERT_TRUE(ConnectThroughMenu(watcher, port, why)) << why;

    watcher.Folder().WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    watcher.Rename("Host");
    const pid_t old = server.Pid();
    ASSERT_TRUE(server.Close());
    EXPECT_FALSE(ProcessRuns(old));

    pid_t relaunched = -1;
    EXPECT_TRUE(
        WaitUntil([&] { return (relaunched = ProgramRunningIn(watcher.Folder().Path(), watcher.Pid())) > 0; }, 60s))
        << "no program was started in the watcher's folder";
    TestDisplay display;
    StartedElsewhere relaunchedProgram(display, relaunched);
    ASSERT_GT(relaunched, 0);
    EXPECT_TRUE(WaitUntil([&] { return ConnectToLobby(port) != 0; }, 30s)) << "the new server does not listen";

    GameDriver dora("Dora");
    ASSERT_TRUE(dora.Start());
    ASSERT_TRUE(EnterLobby(dora, "Dora", port)) << dora.ServerLog();
    EXPECT_EQ(LobbyMembers(dora).count("Host"), 1u);
    EXPECT_TRUE(WaitUntil([&] { return LobbyMembers(dora).count("Mona") > 0; }, 90s))
        << "the watching program did not log back in";
}

}  // namespace

}  // namespace E2E_FILE
