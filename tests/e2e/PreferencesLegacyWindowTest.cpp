// The legacy program's preferences window on its real window: started without a plug-in it shows
// the preferences, its "Appearance" tab opens its own page, and that page's "Rotate table image
// 180 degrees?" switch, clicked, shows its new state and is in the preferences the program saves.
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/WindowImage.h"

#include <chrono>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// The preferences window's tab row: tabs 76 wide from x 118 under the 14-pixel menu bar, the
// third "Appearance".
constexpr int kAppearanceTabX = 118 + 2 * 78 + 38;
constexpr int kPageTabY = 25;
// The page's top edge, and on it the switch of the sixth row, right of its caption.
constexpr int kPageTop = 32;
constexpr int kRotateX = 182;
constexpr int kRotateY = 137;

using PreferencesLegacyWindow = OwnDisplayConnectionTest;

TEST_F(PreferencesLegacyWindow, TheAppearancePagesRotateSwitchIsClickedAndSaved)
{
    TestFolder folder;
    ScopedEnvironment environment;
    SetTestDrivers(environment);
    auto program = StartProgram(folder, "tavvikard-2011");
    ASSERT_TRUE(program && program->Started());
    const Window window = WaitForProgramWindow(*display, program->Pid(), {kWidth, kHeight});
    ASSERT_NE(window, 0u) << folder.ReadFile("stderr.txt");
    auto grab = [&] { return WindowImage(*display, display->FindProgramWindow(program->Pid()), kWidth, kHeight); };

    const WindowImage pluginPage = SettledWindowImage(grab, 2, 20s);
    ASSERT_TRUE(ClickWindowAt(window, kAppearanceTabX, kPageTabY));
    ASSERT_TRUE(WaitUntil(
        [&] { return grab().CountDifferences(pluginPage, 0, kPageTop, kWidth, kHeight - kPageTop) > 1000; }, 20s))
        << "the Appearance page does not open";
    const WindowImage page = SettledWindowImage(grab, 2, 10s);

    ASSERT_TRUE(ClickWindowAt(window, kRotateX, kRotateY));
    EXPECT_TRUE(WaitUntil([&] { return grab().CountDifferences(page, kRotateX - 12, kRotateY - 6, 24, 12) > 10; }, 10s))
        << "the switch does not show its new state";
    EXPECT_TRUE(WaitUntil(
        [&] {
            return folder.ReadFile("secure/Preferences.txt").find("\r\nISROTATEDPLAYMAT:1\r\n") != std::string::npos;
        },
        10s))
        << folder.ReadFile("secure/Preferences.txt");
    ASSERT_TRUE(CloseProgramWindow(*display, *program, 20s));
    EXPECT_NE(folder.ReadFile("secure/Preferences.txt").find("\r\nISROTATEDPLAYMAT:1\r\n"), std::string::npos)
        << "kept on the way out";
}

}  // namespace

}  // namespace E2E_FILE
