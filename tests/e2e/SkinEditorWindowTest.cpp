// The Skins page on the real program's window: a colour picked on the colour wheel colours the
// interface at once, the skin saved under a new name is the skin of the next start.
#include "support/MainMenuWindow.h"
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/TableWindowRun.h"
#include "support/WindowImage.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;
using namespace TableWindow;

namespace {

// Points of the run folder's 1024 x 700 window, rows from the top.
constexpr int kSkinsTabX = 545;        // the "Skins" tab of the preferences window
constexpr int kSkinsTabY = 23;
// On the wheel (300 x 300, its left edge at 105, its lower edge at row 494): green, just above
// the middle.
constexpr int kGreenX = 205;
constexpr int kGreenY = 350;
constexpr int kSkinNameX = 595;  // the skin name field
constexpr int kSkinNameY = 77;
// Empty stretches drawn in GENERAL's body colour: on the Skins page, and the game view's panel
// under the turn and phase buttons.
constexpr int kPageX = 600;
constexpr int kPageY = 600;
constexpr int kGamePanelX = 150;
constexpr int kGamePanelY = 670;

bool IsNearPixel(const Pixel& p, const Pixel& q, int tolerance = 3)
{
    return std::abs(p.red - q.red) <= tolerance && std::abs(p.green - q.green) <= tolerance &&
           std::abs(p.blue - q.blue) <= tolerance;
}

bool IsGreen(const Pixel& p)
{
    return p.green > 240 && p.red < 20 && p.blue < 20;
}

std::string Describe(const Pixel& p)
{
    return "(" + std::to_string(p.red) + ", " + std::to_string(p.green) + ", " + std::to_string(p.blue) + ")";
}

using SkinEditorWindow = OwnDisplayTest;

TEST_F(SkinEditorWindow, AColourPickedOnTheWheelIsSavedAsANewSkinThatTheNextStartLoads)
{
    TableRun run("");
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    const WindowImage start = run.SettledImage();
    const Pixel before = start.At(kGamePanelX, kGamePanelY);
    ASSERT_FALSE(IsGreen(before)) << Describe(before);
    auto grab = [&] {
        run.Raise();
        return WindowImage(run.display, run.window, kWidth, kHeight);
    };

    // The Skins page shows its wheel.
    // The Skins tab is pressed until the wheel shows, as the view may take a frame to come.
    ASSERT_TRUE(run.Click(kPreferencesViewTabX, 7));
    ASSERT_TRUE(WaitUntil(
        [&] {
            run.Click(kSkinsTabX, kSkinsTabY);
            return IsGreen(grab().At(kGreenX, kGreenY));
        },
        10s))
        << "no colour wheel";

    // A click on the wheel's green makes GENERAL's body green: the page turns green.
    ASSERT_TRUE(run.Click(kGreenX, kGreenY));
    Pixel picked;
    EXPECT_TRUE(WaitUntil(
        [&] {
            picked = grab().At(kPageX, kPageY);
            return IsGreen(picked);
        },
        10s))
        << "the page is " << Describe(picked);

    // Saved as "mint": a left click gives the name field the focus, a right one clears it.
    ASSERT_TRUE(run.Click(kSkinNameX, kSkinNameY));
    ASSERT_TRUE(RunXdotool("click 3"));
    ASSERT_TRUE(RunXdotool("type --delay 30 mint"));
    ASSERT_TRUE(RunXdotool("key --delay 30 Return"));
    ASSERT_TRUE(WaitUntil([&] { return run.folder.Exists("skins/mint.txt"); }, 10s)) << "no skin file";
    EXPECT_NE(run.folder.ReadFile("skins/mint.txt").find("GENERAL-DEFAULT-BODY:\t"), std::string::npos);

    // "Save Preferences" keeps the new skin first among the recent skins.
    const std::string pluginPreferences = "plugins/Quillmoor/pluginpreferences.txt";
    ASSERT_TRUE(run.Click(20, MenuRowY(0)));
    ASSERT_TRUE(WaitUntil([&] { return !IsNearPixel(grab().At(20, MenuRowY(kSavePreferencesRow)), picked); }, 10s))
        << "the main menu does not open";
    ASSERT_TRUE(run.Click(20, MenuRowY(kSavePreferencesRow)));
    EXPECT_TRUE(WaitUntil(
        [&] { return run.folder.ReadFile(pluginPreferences).find("<recentskins>mint</recentskins>") != std::string::npos; },
        10s))
        << run.folder.ReadFile(pluginPreferences);
    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));

    // The next start draws the game view in the saved colours.
    ProgramRun again(run.folder, {kWidth, kHeight});
    ASSERT_NE(again.window, 0u) << run.folder.ReadFile("stderr.txt");
    Pixel shown;
    EXPECT_TRUE(WaitUntil(
        [&] {
            XRaiseWindow(again.display.Get(), again.window);
            XSync(again.display.Get(), False);
            shown = WindowImage(again.display, again.window, kWidth, kHeight).At(kGamePanelX, kGamePanelY);
            return IsNearPixel(shown, picked);
        },
        20s))
        << "the panel is " << Describe(shown) << ", the picked colour " << Describe(picked);
    EXPECT_TRUE(CloseProgramWindow(again.display, *again.program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
