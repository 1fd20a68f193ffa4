// The Player Profile page on the real program's window: opened from the Preferences view tab and
// the page's tab, a typed name and a chosen colour applied with "Save Profile" show in the seat
// panel, "Save Preferences" writes them, and a restart in the same run folder keeps the settings
// files and shows the same seat panel. The README's run folder's own avatar shows in the seats and
// is found by the first "Save Profile".
#include "support/MainMenuWindow.h"
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/TableWindowRun.h"
#include "support/WindowImage.h"

#include <chrono>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr int kWidth = kRunFolderWindowWidth;
constexpr int kHeight = kRunFolderWindowHeight;
constexpr int kBar = kMenuRowHeight;
// The preferences window's tab row: its tabs 76 wide from x 118, under the menu bar.
constexpr int kProfileTabX = 118 + 78 + 38;
constexpr int kPageTabY = kBar + 11;
// The page stands 5 pixels inside the view; its controls are placed from its top (t = page
// height): the name field 90, the colour pull-down 268 and "Save Profile" 433 above its bottom.
constexpr int kPageBottom = kHeight - 5;
constexpr int kNameFieldX = 5 + 30 + 80 + 60;
constexpr int kNameFieldY = kPageBottom - (663 - 90) - 7;
constexpr int kColorX = 5 + 30 + 70 + 30;
constexpr int kColorY = kPageBottom - (663 - 268) - 7;
constexpr int kSaveProfileX = 5 + 30 + 30;
constexpr int kSaveProfileY = kPageBottom - (663 - 433) - 7;
// The run folder's player is colour 6 (Green), which the open list shows first: "Indigo" is its
// eighth row.
constexpr int kIndigoRow = 7;
// The first seat's name in its panel in the left column, under the card preview and the stats
// header: the row right of the avatar.
constexpr int kNameLeft = 50;
constexpr int kNameTop = kBar + 280 + 4 + kBar + 38;
constexpr int kNameWidth = 150;

// The first seat's avatar at the left of its panel, and the dark figure on the run folder's
// "unknown" picture.
constexpr int kAvatarLeft = 2;
constexpr int kAvatarTop = kNameTop;
constexpr int kAvatarSide = 50;

bool IsFigure(const Pixel& p)
{
    return std::abs(p.red - 70) < 16 && std::abs(p.green - 74) < 16 && std::abs(p.blue - 86) < 16;
}

const char* const kSettings[] = {"secure/Preferences.txt", "secure/PlayerProfile.txt"};

// Presses and releases each key with a gap, as a hand does.
bool PressKeys(const std::vector<std::string>& keys)
{
    for (const std::string& key : keys)
        if (!RunXdotool({"keydown", key, "sleep", "0.05", "keyup", key, "sleep", "0.1"}))
            return false;
    return true;
}

using PlayerProfileWindow = RunFolderWindowTest;

TEST_F(PlayerProfileWindow, ATypedNameAndColourShowInTheSeatPanelAndSurviveARestart)
{
    WindowImage applied;
    std::string saved[std::size(kSettings)];
    {
        ProgramRun run(folder, {kWidth, kHeight});
        ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
        const TestDisplay& display = run.display;
        TestProcess& program = *run.program;
        auto grab = [&] { return WindowImage(display, display.FindProgramWindow(program.Pid()), kWidth, kHeight); };
        const Window window = display.FindProgramWindow(program.Pid());
        auto click = [&](int x, int y) { return ClickWindowAt(window, x, y); };
        const WindowImage table = SettledWindowImage(grab, 2, 20s);

        // The Preferences view, then its Player Profile page.
        ASSERT_TRUE(click(kPreferencesViewTabX, kBar / 2));
        ASSERT_TRUE(WaitUntil([&] { return grab().CountDifferences(table, 0, kBar, kWidth, kHeight - kBar) > 10000; },
                              20s))
            << "the preferences view does not open";
        const WindowImage pluginPage = SettledWindowImage(grab, 2, 10s);
        ASSERT_TRUE(click(kProfileTabX, kPageTabY));
        ASSERT_TRUE(WaitUntil(
            [&] { return grab().CountDifferences(pluginPage, 0, kPageTabY + 10, kWidth, kHeight - kPageTabY - 10) > 1000; },
            20s))
            << "the Player Profile page does not open";

        // A new name in place of the run folder's, and Indigo from the colour list.
        ASSERT_TRUE(click(kNameFieldX, kNameFieldY));
        ASSERT_TRUE(RunXdotool("windowfocus --sync " + std::to_string(window)));
        ASSERT_TRUE(PressKeys({"End"}));
        ASSERT_TRUE(PressKeys(std::vector<std::string>(12, "BackSpace")));
        ASSERT_TRUE(PressKeys({"h", "e", "r", "o", "n"}));
        const WindowImage closedList = SettledWindowImage(grab, 2, 10s);
        ASSERT_TRUE(click(kColorX, kColorY));
        ASSERT_TRUE(WaitUntil([&] { return grab().CountDifferences(closedList, kColorX, kColorY + 10, 60, 100) > 500; },
                              10s))
            << "the colour list does not open";
        ASSERT_TRUE(click(kColorX, kColorY + kIndigoRow * kBar));
        ASSERT_TRUE(click(kSaveProfileX, kSaveProfileY));

        // "Save Profile" applies the profile and shows the table, whose seat panel names the new
        // player in the new colour.
        ASSERT_TRUE(WaitUntil([&] { return folder.ReadFile("secure/PlayerProfile.txt").find("heron") != std::string::npos; },
                              20s))
            << folder.ReadFile("secure/PlayerProfile.txt");
        applied = SettledWindowImage(grab, 2, 10s);
        EXPECT_GT(applied.CountDifferences(table, kNameLeft, kNameTop, kNameWidth, kBar), 20)
            << "the seat panel names the player as before";

        // "Save Preferences" of the main menu.
        ASSERT_GT(OpenMainMenu(click, grab, applied), kMenuListWidth * kMenuListHeight / 10);
        ASSERT_TRUE(click(20, MenuRowY(kSavePreferencesRow)));
        SettledWindowImage(grab, 2, 10s);
        for (size_t i = 0; i < std::size(kSettings); ++i)
            saved[i] = folder.ReadFile(kSettings[i]);
        EXPECT_NE(saved[1].find("PLAYERPROFILENAME:heron"), std::string::npos) << saved[1];
        EXPECT_NE(saved[1].find("PLAYERPROFILECOLOR:8"), std::string::npos) << saved[1];
        ASSERT_TRUE(CloseProgramWindow(display, program, 20s));
    }

    // The restart: the same seat panel, and settings files unchanged by a start and a quit.
    ProgramRun run(folder, {kWidth, kHeight});
    ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
    const TestDisplay& display = run.display;
    auto grab = [&] { return WindowImage(display, display.FindProgramWindow(run.program->Pid()), kWidth, kHeight); };
    int differences = -1;
    WaitUntil(
        [&] {
            differences = grab().CountDifferences(applied, kNameLeft, kNameTop, kNameWidth, kBar);
            return differences == 0;
        },
        20s);
    EXPECT_EQ(differences, 0) << "the seat panel names the player otherwise than before the restart";
    ASSERT_TRUE(CloseProgramWindow(display, *run.program, 20s));
    for (size_t i = 0; i < std::size(kSettings); ++i)
        EXPECT_EQ(folder.ReadFile(kSettings[i]), saved[i]) << kSettings[i];
}

using NewPlayerProfile = OwnDisplayTest;

// The README's run folder holds the avatar its profile names: the seats show it, and the first
// "Save Profile" finds it and logs no error.
TEST_F(NewPlayerProfile, TheFirstSaveProfileFindsTheRunFoldersAvatar)
{
    TableWindow::TableRun run("/flip\r\n");
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    auto grab = [&] { return WindowImage(run.display, run.window, kWidth, kHeight); };
    const WindowImage table = run.SettledImage();
    EXPECT_GT(table.Count(kAvatarLeft, kAvatarTop, kAvatarSide, kAvatarSide, IsFigure), 200)
        << "the seat shows no avatar";

    ASSERT_TRUE(run.Click(kPreferencesViewTabX, kBar / 2));
    ASSERT_TRUE(WaitUntil([&] { return grab().CountDifferences(table, 0, kBar, kWidth, kHeight - kBar) > 10000; }, 20s))
        << "the preferences view does not open";
    const WindowImage pluginPage = SettledWindowImage(grab, 2, 10s);
    ASSERT_TRUE(run.Click(kProfileTabX, kPageTabY));
    ASSERT_TRUE(WaitUntil(
        [&] { return grab().CountDifferences(pluginPage, 0, kPageTabY + 10, kWidth, kHeight - kPageTabY - 10) > 1000; },
        20s))
        << "the Player Profile page does not open";
    const WindowImage profilePage = SettledWindowImage(grab, 2, 10s);
    ASSERT_TRUE(run.Click(kSaveProfileX, kSaveProfileY));
    ASSERT_TRUE(
        WaitUntil([&] { return grab().CountDifferences(profilePage, 0, kBar, kWidth, kHeight - kBar) > 10000; }, 20s))
        << "\"Save Profile\" does not show the table";

    const std::string log = run.WaitForGameLog("flips");
    EXPECT_NE(log.find("flips"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error: Avatar image"), std::string::npos) << log;
    EXPECT_GT(grab().Count(kAvatarLeft, kAvatarTop, kAvatarSide, kAvatarSide, IsFigure), 200)
        << "the seat shows no avatar after the save";
}

}  // namespace

}  // namespace E2E_FILE
