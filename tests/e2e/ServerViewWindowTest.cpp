// The server view on the real program's window: one program runs the lobby server (bootserver.txt),
// another connects to it through the Connect to Server menu's advanced settings, driven with
// xdotool. The lobby columns take the menu's place, the connected line reaches the server log
// (saved with the log panel's own button) and a chat line typed into the server chat input reaches
// the server's chat log. The server's own window shows its log and runs the server commands typed
// into its chat input, and a program watching the lobby with "/dcmonitor" starts a new server when
// the old one went away.
#include "support/GameDriver.h"
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/WindowImage.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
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

std::string Profile(const std::string& name)
{
    return "PLAYERPROFILENAME:" + name + "\r\nPLAYERPROFILEAVATAR:unknown\r\nPLAYERPROFILECOLOR:6\r\n";
}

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

class Program
{
public:
    explicit Program(const std::string& name)
    {
        mLaidOut = LayOutRunFolder(mFolder);
        Rename(name);
    }

    ~Program()
    {
        if (mRun && mRun->program)
            CloseProgramWindow(mRun->display, *mRun->program, 20s);
    }

    const TestFolder& Folder() const { return mFolder; }
    void Rename(const std::string& name) const { mFolder.WriteFile("secure/PlayerProfile.txt", Profile(name)); }
    pid_t Pid() const { return mRun && mRun->program ? mRun->program->Pid() : -1; }
    Window WindowId() const { return mRun ? mRun->window : 0; }

    // Closes the window as its user does; true once the program has ended.
    bool Close() { return mRun && mRun->program && CloseProgramWindow(mRun->display, *mRun->program, 20s); }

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

// The process other than except that runs the program in folder; -1 when none does.
pid_t ProgramRunningIn(const std::string& folder, pid_t except)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path program = fs::canonical(BuildPath("tavvikard"), error);
    const fs::path place = fs::canonical(folder, error);
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        std::error_code gone;
        if (pid != except && fs::read_symlink(entry.path() / "exe", gone) == program &&
            fs::read_symlink(entry.path() / "cwd", gone) == place)
            return pid;
    }
    return -1;
}

// Whether process pid still runs (an ended one its parent has not reaped yet counts as ended).
bool ProcessRuns(pid_t pid)
{
    const std::string stat = ReadTextFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// A program the test did not start itself (a relaunched one), asked to close its window and
// killed by its id when it does not.
class StartedElsewhere
{
public:
    StartedElsewhere(const TestDisplay& display, pid_t pid) : mDisplay(display), mPid(pid) {}
    ~StartedElsewhere()
    {
        if (mPid <= 0)
            return;
        const auto ended = [&] {
            if (Window window = mDisplay.FindProgramWindow(mPid))
                mDisplay.RequestClose(window);
            return !ProcessRuns(mPid);
        };
        if (!WaitUntil(ended, 20s))
            kill(mPid, SIGKILL);
    }
    StartedElsewhere(const StartedElsewhere&) = delete;
    StartedElsewhere& operator=(const StartedElsewhere&) = delete;

private:
    const TestDisplay& mDisplay;
    pid_t mPid;
};

// The Connect to Server menu's advanced settings filled with 127.0.0.1 and port, then "Connect to
// game host by IP!" until the lobby columns take the menu's place.
void ConnectByAddress(const Program& player, int port)
{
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
    ASSERT_TRUE(connected) << "the menu still shows";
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
    ASSERT_TRUE(WaitUntil([&] { return ConnectToLobby(port) != 0; }, 30s)) << "the lobby server does not listen";
    ASSERT_TRUE(player.Start());

    ASSERT_NO_FATAL_FAILURE(ConnectByAddress(player, port));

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

TEST_F(ServerViewWindow, TheServersWindowShowsItsLogAndRunsTheCommandsTypedIntoIt)
{
    const int port = FindFreeUdpPort();
    Program server("Host");
    server.Folder().WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    server.Folder().WriteFile("secure/AccountRecord.txt", kOperatorAccount);
    server.Folder().WriteFile("secure/PlayerProfile.txt",
                              Profile("Host") + "PLAYERPROFILEPASSWORD:" + kOperatorPassword + "\r\n");
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(WaitUntil([&] { return ConnectToLobby(port) != 0; }, 30s)) << "the lobby server does not listen";
    GameDriver cleo("Cleo");
    ASSERT_TRUE(cleo.Start());
    ASSERT_TRUE(EnterLobby(cleo, "Cleo", port)) << cleo.ServerLog();

    // A broadcast typed by the operator reaches the player.
    ASSERT_TRUE(server.Click(kChatInput));
    ASSERT_TRUE(RunXdotool("mousemove --window " + std::to_string(server.WindowId()) + " " +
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

// A program watching the lobby with "/dcmonitor" (among its start-up commands) starts itself again
// in its own folder when the server goes away; laid out as the server's folder (bootserver.txt, the
// operator's name), the new program hosts the lobby on the same port, and after its pause the
// watching program logs back in there.
TEST_F(ServerViewWindow, AWatchingProgramRelaunchesTheServerThatWentAway)
{
    const int port = FindFreeUdpPort();
    Program server("Host");
    server.Folder().WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    Program watcher("Mona");
    watcher.Folder().WriteFile("secure/StartUpLogCommands.txt", "/dcmonitor\r\n");
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(WaitUntil([&] { return ConnectToLobby(port) != 0; }, 30s)) << "the lobby server does not listen";
    ASSERT_TRUE(watcher.Start());
    ASSERT_NO_FATAL_FAILURE(ConnectByAddress(watcher, port));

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
