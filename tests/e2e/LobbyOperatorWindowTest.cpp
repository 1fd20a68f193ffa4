// The lobby's operator at work, on the three real windows of a lobby server laid out by the
// README's command and two players: the operator, named administrator in the account file without
// a password, sees the moderator buttons and his server commands obey him; he broadcasts, reloads
// the accounts, switches the load-test bots, boots a player and bans him, and the ban holds across a
// restart until he takes it out of the ban file. His "Disconnect from Server" closes the lobby:
// the players are told, a player who tries again gets a clear answer, and the activity log says
// "Closed server", as it does after his Quit. Raw clients against the real server show which
// accounts give their rights and which do not.
#include "support/GameDriver.h"
#include "support/LobbyServerDriverTest.h"
#include "support/LobbyWindow.h"
#include "support/OwnDisplayTest.h"
#include "support/RawLobbyClient.h"

#include "core/FontKinds.h"

#include <chrono>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

using namespace lobby_window;

constexpr const char* kRelaunchRefusal = "The server is busy relaunching. Please try again in a few seconds.";

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The player list column from x 134; the middle of its row (from 0, in name order).
constexpr int kPlayerColumnLeft = 134;
Point PlayerRow(int row)
{
    return {kListLeft + 20, kFirstRowTop + row * kRowHeight + kRowHeight / 2};
}

// The moderator buttons "Boot", "Ban 1D", "Ban 1W" and "Ban Perm" under the player list: 5 pixels
// in and 10 above the column's bottom, 14 high, each as wide as its caption and 4 apart.
constexpr const char* kModeratorCaptions[] = {"Boot", "Ban 1D", "Ban 1W", "Ban Perm"};
Point ModeratorButton(int which)
{
    int x = kPlayerColumnLeft + 5;
    for (int i = 0; i < which; ++i)
        x += GetTextWidth(kModeratorCaptions[i]) + 6 + 4;
    return {x + (GetTextWidth(kModeratorCaptions[which]) + 6) / 2, kBar + kTopHeight - 10 - 7};
}
// The band under the player list where they show.
constexpr int kModeratorBand[4] = {kPlayerColumnLeft + 2, kBar + kTopHeight - 28, 190, 22};

// Where the pointer rests while typing: the log panel's header right of its buttons, where no
// tooltip covers the log.
constexpr Point kQuietSpot = {900, 276};

// Types line into the window's server chat input and enters it.
bool EnterServerLine(const PlayerWindow& program, const std::string& line)
{
    return program.Click(kChatInput) && program.MoveTo(kQuietSpot) && TypeKeysByHand(line) && program.Keys("Return");
}

// Saves the window's server log again and again until it holds text; log is the last one saved.
bool WaitForLogText(const PlayerWindow& program, const std::string& text, std::string& log,
                    std::chrono::seconds timeout = 30s)
{
    return WaitUntil(
        [&] {
            log = SaveServerLog(program);
            return Contains(log, text);
        },
        timeout);
}

// Pixels of the Connect to Server menu's big button's place that differ from lobby, the window
// while it showed the lobby: many once the menu is back.
int MenuBackPixels(const PlayerWindow& player, const WindowImage& lobby)
{
    return player.Image().CountDifferences(lobby, kConnectButtonRect[0], kConnectButtonRect[1], kConnectButtonRect[2],
                                           kConnectButtonRect[3]);
}
constexpr int kMenuPixels = kConnectButtonRect[2] * kConnectButtonRect[3] / 20;

// Clicks "Connect to server from IP address" again (the advanced settings still show, the
// address and port still typed) until the lobby takes the menu's place; lobby is then the window.
bool Reconnect(const PlayerWindow& player, WindowImage& lobby, int attempts = 3)
{
    const WindowImage menu = player.SettledImage();
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (player.Click(kConnectByIpButton) &&
            WaitUntil([&] { return MenuBackPixels(player, menu) > kMenuPixels; }, 10s)) {
            lobby = player.SettledImage();
            return true;
        }
    }
    return false;
}

using LobbyOperatorWindow = OwnDisplayTest;

TEST_F(LobbyOperatorWindow, TheOperatorModeratesThroughHisWindowAndHisBanHoldsAcrossARestart)
{
    ReadmeLobby lobby("Ann", "Bob");
    ASSERT_GT(lobby.port, 0);
    PlayerWindow& server = lobby.server;
    PlayerWindow& ann = lobby.first;
    PlayerWindow& bob = lobby.second;
    // The operator's route to his rights: his name as administrator, no password (his profile has
    // no field for one). One load-test bot, whose name sorts after every player's.
    server.Folder().WriteFile("secure/AccountRecord.txt", "<accountrecord version=\"1\">\n\t<account><name>Host</name>"
                                                          "<type>admin</type></account>\n</accountrecord>\n");
    server.Folder().WriteFile("secure/BotRecord.txt",
                              "<botlist>\n\t<bot><name>Zoe</name><plugin>Quillmoor</plugin></bot>\n</botlist>\n");
    const std::string activityLog = "secure/ServerActivityLog.txt";

    ASSERT_TRUE(lobby.StartAndConnect());
    WindowImage annLobby = ann.SettledImage();
    WindowImage bobLobby = bob.SettledImage();
    std::string log;

    // A row chosen in the operator's player list shows his four moderator buttons; the same row
    // chosen by a guest shows none. Rows in name order: Ann, Bob, Host.
    const WindowImage unchosen = server.SettledImage();
    ASSERT_TRUE(server.Click(PlayerRow(0)));
    ASSERT_TRUE(server.MoveTo(kQuietSpot));
    EXPECT_TRUE(WaitUntil(
        [&] {
            return server.Image().CountDifferences(unchosen, kModeratorBand[0], kModeratorBand[1], kModeratorBand[2],
                                                   kModeratorBand[3]) > 300;
        },
        10s))
        << "the operator's moderator buttons do not show";
    const WindowImage bobUnchosen = bob.SettledImage();
    ASSERT_TRUE(bob.Click(PlayerRow(0)));
    bob.MoveTo(kQuietSpot);
    EXPECT_EQ(bob.SettledImage().CountDifferences(bobUnchosen, kModeratorBand[0], kModeratorBand[1], kModeratorBand[2],
                                                  kModeratorBand[3]),
              0)
        << "a guest sees moderator buttons";

    // His commands obey him: a broadcast reaches both players, the accounts are read again.
    ASSERT_TRUE(EnterServerLine(server, "/broadcast Lights out at ten"));
    for (PlayerWindow* player : {&ann, &bob})
        EXPECT_TRUE(WaitForLogText(*player, "SERVER BROADCAST: Lights out at ten", log)) << log;
    EXPECT_TRUE(WaitUntil(
        [&] { return Contains(server.Folder().ReadFile(activityLog), "\tBroadcast: Lights out at ten"); }, 10s))
        << server.Folder().ReadFile(activityLog);
    ASSERT_TRUE(EnterServerLine(server, "/reloadaccounts"));
    EXPECT_TRUE(WaitForLogText(server, "Reloaded 1 accounts.", log)) << log;
    EXPECT_FALSE(Contains(log, "Unkown server function.")) << log;

    // "Boot" sends Bob back to his Connect to Server menu; he comes in again.
    ASSERT_TRUE(server.Click(PlayerRow(1)));
    ASSERT_TRUE(server.Click(ModeratorButton(0)));
    EXPECT_TRUE(WaitUntil([&] { return MenuBackPixels(bob, bobLobby) > kMenuPixels; }, 20s))
        << "the booted player still sees the lobby";
    EXPECT_TRUE(WaitForLogText(server, "Bob has been booted from the server.", log)) << log;
    ASSERT_TRUE(Reconnect(bob, bobLobby));

    // "Ban Perm" sends him out for good: the ban file names him.
    ASSERT_TRUE(server.Click(PlayerRow(1)));
    ASSERT_TRUE(server.Click(ModeratorButton(3)));
    EXPECT_TRUE(WaitUntil([&] { return MenuBackPixels(bob, bobLobby) > kMenuPixels; }, 20s))
        << "the banned player still sees the lobby";
    EXPECT_TRUE(WaitUntil([&] { return Contains(server.Folder().ReadFile("secure/BanList.txt"), "\tBob\tHost"); }, 10s))
        << server.Folder().ReadFile("secure/BanList.txt");

    // The load-test bots run from the start: by now their first analysis, 30 s in, has let one
    // into the lobby. "/bottoggle" takes them out and lets them in again.
    EXPECT_TRUE(WaitForLogText(server, "------bots: Next analysis in ", log, 60s)) << log;
    EXPECT_TRUE(Contains(log.substr(log.find("------bots: Next analysis in ")), "Zoe")) << log;
    ASSERT_TRUE(EnterServerLine(server, "/bottoggle"));
    EXPECT_TRUE(WaitForLogText(server, "Bot test disabled.", log)) << log;
    ASSERT_TRUE(EnterServerLine(server, "/bottoggle"));
    EXPECT_TRUE(WaitForLogText(server, "Bot test enabled. # bots:1", log)) << log;

    // "Disconnect from Server" in the operator's own window closes the lobby: Ann is told and is
    // back on her menu, and a new try gets the answer that nothing listens.
    const WindowImage menuClosed = server.SettledImage();
    const auto click = [&](int x, int y) { return server.Click({x, y}); };
    const auto grab = [&] { return server.Image(); };
    ASSERT_GT(OpenMainMenu(click, grab, menuClosed), kMenuListWidth * kMenuListHeight / 10)
        << "the main menu does not open";
    ASSERT_TRUE(server.Click({20, MenuRowY(3)}));
    EXPECT_TRUE(WaitUntil([&] { return MenuBackPixels(ann, annLobby) > kMenuPixels; }, 20s))
        << "the player still sees a closed lobby";
    EXPECT_TRUE(WaitForLogText(ann, "You are now disconnected from the server.", log)) << log;
    EXPECT_TRUE(
        WaitUntil([&] { return CountOccurrences(server.Folder().ReadFile(activityLog), "\tClosed server") == 1; }, 10s))
        << server.Folder().ReadFile(activityLog);
    // The lobby says its goodbyes for up to half a second before it lets its socket go; until then
    // a new try is refused as a full lobby, not left unanswered.
    EXPECT_TRUE(WaitUntil([&] { return IsUdpPortFree(lobby.port); }, 10s)) << "the closed lobby still holds its port";
    ASSERT_TRUE(ann.Click(kConnectByIpButton));
    EXPECT_TRUE(WaitForLogText(ann, "You were unable to connect to the game matching server.", log)) << log;
    EXPECT_FALSE(Contains(log, kRelaunchRefusal)) << log;

    // Started again, the server still refuses Bob; his ban goes from the file and, on the
    // operator's "/reloadbanlist", from the server, and Bob is in again.
    ASSERT_TRUE(server.Close());
    ASSERT_TRUE(server.Start()) << server.Errors();
    ASSERT_TRUE(WaitForLogText(server, "----------New player (Host) arrived.", log, 90s)) << log;
    ASSERT_TRUE(bob.Click(kConnectByIpButton));
    EXPECT_TRUE(WaitForLogText(bob, "You are banned from the server.", log)) << log;
    server.Folder().WriteFile("secure/BanList.txt", "");
    ASSERT_TRUE(EnterServerLine(server, "/reloadbanlist"));
    EXPECT_TRUE(WaitForLogText(server, "There are currently 0 banned IPs.", log)) << log;
    EXPECT_TRUE(Reconnect(bob, bobLobby)) << "the player whose ban was taken out does not get in";

    // His Quit closes the running server as cleanly: two starts, two closes.
    ASSERT_TRUE(server.Close());
    const std::string activity = server.Folder().ReadFile(activityLog);
    EXPECT_EQ(CountOccurrences(activity, "\tStarted server"), 2) << activity;
    EXPECT_EQ(CountOccurrences(activity, "\tClosed server"), 2) << activity;
}

// An administrator or moderator account gives its rights to the server's own player, and to any
// other login only with the password it holds as a hash: one without a password gets guest rights
// with the line that says why and cannot ban, one whose password the server hashed gives them to
// the right password, which bans.
class LobbyRights : public LobbyServerDriverTest
{
protected:
    void SetUp() override
    {
        LayOutServer("<accountrecord version=\"1\">\n"
                     "\t<account><name>Mo</name><type>mod</type></account>\n"
                     "\t<account><name>Rook</name><password>castle-9</password><type>mod</type></account>\n"
                     "</accountrecord>\n");
    }

    std::string MemberType(const std::string& name)
    {
        for (const auto& row : LobbyDumpLines(LobbyDump(server), "member"))
            if (row.size() > 3 && row[3] == name)
                return row[2];
        return "";
    }
};

TEST_F(LobbyRights, AnAccountWithoutAHashGivesGuestRightsAndOneWithItsPasswordGivesItsOwn)
{
    ASSERT_TRUE(StartServer()) << server.ServerLog();
    ASSERT_TRUE(WaitUntil(
        [&] {
            return Contains(
                server.ServerLog(),
                "Wrote the password hash of 1 account into secure/AccountRecord.txt in place of its clear password.");
        },
        60s))
        << server.ServerLog();

    RawLobbyClient mo("Mo");
    mo.ComeFrom("127.0.0.7");
    ASSERT_TRUE(mo.Login(port, 30s)) << mo.Denied();
    RawLobbyClient wrong("Rook");
    wrong.Entry().SetAccountPassword("castle-8");
    wrong.ComeFrom("127.0.0.8");
    EXPECT_FALSE(wrong.Login(port, 30s));
    EXPECT_EQ(wrong.Denied(),
              "The name you have requested, \"Rook\", is already registered and your password doesn't match.");
    RawLobbyClient rook("Rook");
    rook.Entry().SetAccountPassword("castle-9");
    rook.ComeFrom("127.0.0.9");
    ASSERT_TRUE(rook.Login(port, 30s)) << rook.Denied();

    EXPECT_EQ(MemberType("Host"), "5");
    EXPECT_EQ(MemberType("Mo"), "5");
    EXPECT_EQ(MemberType("Rook"), "2");
    EXPECT_TRUE(Contains(server.ServerLog(), "Account Mo has no valid password hash; only this server's own player "
                                             "gets its rights, so this login gets guest rights."))
        << server.ServerLog();

    // Mo's ban of Rook changes nothing; Rook's ban of Mo hits Mo's address.
    ASSERT_TRUE(mo.PollUntil([&] { return mo.IdOf("Rook") >= 0; }, 10s));
    ASSERT_TRUE(mo.SendRequest(ID_NETWORK_BAN_PLAYER,
                               std::to_string(mo.YourId()) + "\n" + std::to_string(mo.IdOf("Rook")) + "\n0\n"));
    ASSERT_TRUE(rook.SendRequest(ID_NETWORK_BAN_PLAYER,
                                 std::to_string(rook.YourId()) + "\n" + std::to_string(rook.IdOf("Mo")) + "\n0\n"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            mo.Poll();
            rook.Poll();
            return Contains(ServerFile("secure/BanList.txt"), "127.0.0.7\t");
        },
        20s))
        << ServerFile("secure/BanList.txt");
    EXPECT_FALSE(Contains(ServerFile("secure/BanList.txt"), "127.0.0.9")) << ServerFile("secure/BanList.txt");
}

}  // namespace

}  // namespace E2E_FILE
