// The lobby's player list on the real program's window: the program started as the lobby server
// (its operator "Host" is a member) with one more member logged in from the test shows both rows,
// and a click on the other member's row fills the player info column with him.
#include "support/LobbyWindow.h"
#include "support/OwnDisplayTest.h"
#include "support/RawLobbyClient.h"
#include "support/WindowImage.h"

#include "core/DateText.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

using namespace lobby_window;

constexpr int kWidth = kRunFolderWindowWidth;
constexpr int kHeight = kRunFolderWindowHeight;
// The info column's name label, 33 pixels below its top edge in the large font.
constexpr int kNameLeft = 8;
constexpr int kNameTop = kBar + 16;
constexpr int kNameWidth = 120;
constexpr int kNameHeight = 20;

std::string BuildVersion()
{
    char text[32] = {};
    GetBuildDateText(text);
    return text;
}

using LobbyListWindow = RunFolderWindowTest;

TEST_F(LobbyListWindow, ThePlayerListShowsTheMembersAndAClickedRowFillsThePlayerInfo)
{
    const int port = FindFreeUdpPort();
    folder.WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    // The operator of a lobby server logs in as "Host".
    std::string profile = folder.ReadFile("secure/PlayerProfile.txt");
    const std::string ownName = "PLAYERPROFILENAME:Moorwalker";
    ASSERT_NE(profile.find(ownName), std::string::npos);
    profile.replace(profile.find(ownName), ownName.size(), "PLAYERPROFILENAME:Host");
    folder.WriteFile("secure/PlayerProfile.txt", profile);
    ProgramRun run(folder, {kWidth, kHeight});
    ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
    const TestDisplay& display = run.display;
    TestProcess& program = *run.program;
    auto grab = [&] { return WindowImage(display, display.FindProgramWindow(program.Pid()), kWidth, kHeight); };

    // The server refuses logins until its operator is in.
    std::unique_ptr<RawLobbyClient> member;
    const auto loginEnd = std::chrono::steady_clock::now() + 20s;
    do {
        member = std::make_unique<RawLobbyClient>("Zed", BuildVersion());
        if (member->Login(static_cast<unsigned short>(port)))
            break;
        usleep(500000);
    } while (std::chrono::steady_clock::now() < loginEnd);
    RawLobbyClient& zed = *member;
    ASSERT_GE(zed.YourId(), 0) << zed.Denied();
    auto waitFor = [&](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < end) {
            zed.PollFor(100ms);
            if (done())
                return true;
        }
        return false;
    };

    // "Host" and "Zed", in name order; nothing on the third line.
    ASSERT_TRUE(waitFor([&] {
        const WindowImage image = grab();
        return RowInk(image, 0) > 20 && RowInk(image, 1) > 20;
    })) << "the player list does not show two members";
    zed.PollFor(500ms);
    const WindowImage listed = grab();
    EXPECT_LT(RowInk(listed, 2), 5);

    ASSERT_TRUE(ClickWindowAt(run.window, kListLeft + 20, kFirstRowTop + kRowHeight + kRowHeight / 2));
    EXPECT_TRUE(waitFor([&] {
        return grab().CountDifferences(listed, kNameLeft, kNameTop, kNameWidth, kNameHeight) > 20;
    })) << "the name label does not change";
}

}  // namespace

}  // namespace E2E_FILE
