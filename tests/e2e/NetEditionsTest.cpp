// The two programs never play together: their message identifiers differ by three, so a
// tavvikard-2011 that joins a tavvikard game, or a tavvikard that joins a tavvikard-2011 game, is
// connected but never admitted. The host prints the join request it cannot read, the joiner gives
// up when the host has said nothing for 50 seconds, and the host sees an unknown player leave.
// The tavvikard programs are read back from the game logs they save ("/log"); the earlier program
// saves no log, so it is read from its standard output and from what its partner sees.
#include "support/OwnDisplayTest.h"
#include "support/PlayerWindow.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

using namespace std::chrono_literals;

namespace {

using namespace player_window;

constexpr const char* kHostingLine = "You have successfully started hosting. Waiting for people to join...";
constexpr const char* kAttemptLine = "Attempting to connect to game.  Please wait....";
constexpr const char* kConnectedLine = "You have successfully connected to a game...";
constexpr const char* kSeveredLine = "Your connection to the game seems to have been severed.";
constexpr const char* kUnknownLeftLine = "Unknown player left...";

// The later Join-by-IP window (260 x 180): controls 14 high.
constexpr int kJoinHeight = 180;
const Point kJoinIpField = ControlCentre(kJoinHeight, 63, 114, 190, 14);
const Point kJoinPortField = ControlCentre(kJoinHeight, 36, 72, 40, 14);
const Point kJoinButton = ControlCentre(kJoinHeight, 60, 10, 120, 14);

// The earlier program's windows, 260 x 250 (hosting) and 200 x 250 (join) under the menu bar:
// the hosting window's port field and "Host" button, the join window's port field and "Connect"
// button (right of "Cancel"). Rows of the pull-down: its head is row 0.
constexpr int kEarlierWindowHeight = 250;
const Point kEarlierHostPortField = ControlCentre(kEarlierWindowHeight, 38, 168, 38, 14);
const Point kEarlierHostButton = ControlCentre(kEarlierWindowHeight, 55, 10, 24, 14);
const Point kEarlierJoinPortField = ControlCentre(kEarlierWindowHeight, 36, 104, 40, 14);
const Point kEarlierConnectButton = ControlCentre(kEarlierWindowHeight, 52, 164, 36, 14);
constexpr int kEarlierHostRow = 1;
constexpr int kEarlierJoinRow = 2;

// True while something on this machine holds the UDP port (a host listening on it).
bool IsUdpPortTaken(int port)
{
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (socket < 0)
        return false;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    const bool taken = bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0;
    close(socket);
    return taken;
}

// A tavvikard-2011 in a folder of its own with the player's profile, driven through its window.
class EarlierWindow
{
public:
    explicit EarlierWindow(const std::string& name)
    {
        mFolder.WriteFile("secure/PlayerProfile.txt", PlayerWindow::Profile(name));
    }
    ~EarlierWindow()
    {
        if (mProgram)
            CloseProgramWindow(mDisplay, *mProgram, 20s);
    }

    bool Start()
    {
        SetTestDrivers(mEnvironment);
        mProgram = StartProgram(mFolder, "tavvikard-2011");
        if (mProgram && mProgram->Started() && mDisplay.Get() != nullptr)
            mWindow = WaitForProgramWindow(mDisplay, mProgram->Pid());
        return mWindow != 0;
    }

    bool Click(Point at) const
    {
        const std::string id = std::to_string(mWindow);
        return RunXdotool("windowraise " + id) && RunXdotool("windowfocus --sync " + id) &&
               ClickWindowAt(mWindow, at.x, at.y);
    }

    bool FillField(Point at, const std::string& text) const
    {
        std::string erase;
        for (int i = 0; i < 12; ++i)
            erase += " Delete BackSpace";
        return Click(at) && RunXdotool("key --delay 30" + erase) && RunXdotool("type --delay 30 '" + text + "'");
    }

    // Opens the pull-down of the menu bar and chooses the entry of row.
    bool ChooseMenuRow(int row) const
    {
        const auto grab = [&] { return WindowImage(mDisplay, mWindow, 800, 600); };
        const WindowImage closed = grab();
        const int open = OpenMainMenu([&](int x, int y) { return Click({x, y}); }, grab, closed);
        return open > kMenuListWidth * kMenuListHeight / 10 && Click({20, MenuRowY(row)});
    }

    std::string Output() const { return mFolder.ReadFile("stdout.txt"); }
    std::string Errors() const { return mFolder.ReadFile("stderr.txt"); }

private:
    TestFolder mFolder;
    ScopedEnvironment mEnvironment;
    TestDisplay mDisplay;
    std::unique_ptr<TestProcess> mProgram;
    Window mWindow = 0;
};

bool OutputHas(const EarlierWindow& program, const std::string& line)
{
    return WaitUntil([&] { return program.Output().find(line + "\n") != std::string::npos; }, 20s);
}

using NetEditions = OwnDisplayTest;

TEST_F(NetEditions, EachProgramConnectsToTheOthersGameButIsNeverAdmittedAndGivesUp)
{
    // Ann (tavvikard) hosts and Olaf (tavvikard-2011) joins; Ove (tavvikard-2011) hosts and Bea
    // (tavvikard) joins.
    PlayerWindow ann("Ann");
    PlayerWindow bea("Bea");
    EarlierWindow olaf("Olaf");
    EarlierWindow ove("Ove");
    ASSERT_TRUE(ann.Start()) << ann.Errors();
    ASSERT_TRUE(bea.Start()) << bea.Errors();
    ASSERT_TRUE(olaf.Start()) << olaf.Errors();
    ASSERT_TRUE(ove.Start()) << ove.Errors();

    const int annPort = FindFreeUdpPort();
    ASSERT_TRUE(ann.EnterLogLine("/host"));
    ASSERT_TRUE(ann.FillField(kHostPortField, std::to_string(annPort)));
    ASSERT_TRUE(ann.Click(kHostButton));
    ASSERT_TRUE(ann.WaitForGameLogLine(kHostingLine));

    int ovePort = FindFreeUdpPort();
    while (ovePort == annPort)
        ovePort = FindFreeUdpPort();
    ASSERT_TRUE(ove.ChooseMenuRow(kEarlierHostRow));
    ASSERT_TRUE(ove.FillField(kEarlierHostPortField, std::to_string(ovePort)));
    ASSERT_TRUE(ove.Click(kEarlierHostButton));
    ASSERT_TRUE(WaitUntil([&] { return IsUdpPortTaken(ovePort); }, 20s)) << "Ove does not host on " << ovePort;

    ASSERT_TRUE(olaf.ChooseMenuRow(kEarlierJoinRow));
    ASSERT_TRUE(olaf.FillField(kEarlierJoinPortField, std::to_string(annPort)));
    ASSERT_TRUE(olaf.Click(kEarlierConnectButton));

    ASSERT_TRUE(bea.EnterLogLine("/join"));
    ASSERT_TRUE(bea.FillField(kJoinIpField, "127.0.0.1"));
    ASSERT_TRUE(bea.FillField(kJoinPortField, std::to_string(ovePort)));
    ASSERT_TRUE(bea.Click(kJoinButton));
    EXPECT_TRUE(bea.WaitForGameLogLine(kAttemptLine));

    // Each host reads the other program's join request as a message it does not know: the
    // earlier request (183) is the later program's relayed proxy message, the later request (180)
    // none of the earlier program's.
    EXPECT_TRUE(OutputHas(ove, "unhandled:180")) << ove.Output();
    EXPECT_TRUE(WaitUntil([&] { return ann.Folder().ReadFile("stdout.txt").find("unhandled:183\n") !=
                                       std::string::npos; },
                          20s))
        << ann.Folder().ReadFile("stdout.txt");

    // Nobody is admitted; after 50 seconds without a word from the host each joiner gives up, and
    // Ann sees Olaf leave as nobody she knows.
    EXPECT_TRUE(bea.WaitForGameLogLine(kSeveredLine, 120s));
    EXPECT_TRUE(ann.WaitForGameLogLine(kUnknownLeftLine, 60s));
    const std::string annLog = ann.SaveGameLog("ann");
    const std::string beaLog = bea.SaveGameLog("bea");
    EXPECT_EQ(annLog.find("Olaf"), std::string::npos) << annLog;
    EXPECT_EQ(beaLog.find(kConnectedLine), std::string::npos) << beaLog;
    EXPECT_EQ(beaLog.find("Ove"), std::string::npos) << beaLog;
    EXPECT_EQ(ove.Output().find("Bea"), std::string::npos) << ove.Output();
}

}  // namespace
