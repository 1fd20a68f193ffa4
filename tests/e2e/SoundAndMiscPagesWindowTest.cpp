// The preferences' Sound and Miscellaneous pages on the real program's window: switches pressed
// with the mouse are saved at once, switching tooltips off keeps a hovered control's tooltip from
// appearing, and a restart keeps the settings as they were saved.
#include "core/FontKinds.h"
#include "support/MainMenuWindow.h"
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/WindowImage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr int kWidth = kRunFolderWindowWidth;
constexpr int kHeight = kRunFolderWindowHeight;
constexpr int kBar = kMenuRowHeight;

struct Point
{
    int x;
    int y;
};

// The view tabs of the bar follow the main menu's head, 127 wide and 2 apart; Preferences stands
// fourth (the plug-in creator's tab is hidden).
Point PreferencesViewTab()
{
    const int gameTab = GetTextWidth("Main Menu>") + 6 + 10;
    return {gameTab + 3 * (127 + 2) + 63, kBar / 2};
}

// The preferences window fills the view under the bar; its tabs start at x 118, each as wide as
// its caption and 3 more but at least 76, 2 apart, in a row from 18 to 32 pixels below the top.
Point PreferencesPageTab(int page)
{
    const char* const captions[] = {"Plugin",        "Player Profile", "Appearance", "Key Bindings",
                                    "Chat & Macros", "Skins",          "Sound",      "Miscellaneous"};
    int x = 118;
    for (int i = 0; i < page; ++i)
        x += std::max(76, GetTextWidth(captions[i]) + 3) + 2;
    return {x + std::max(76, GetTextWidth(captions[page]) + 3) / 2, 25};
}

// A page starts 5 pixels in from the window's left and bottom edges; a page's rows count upward
// from its bottom. The middle of a switch 14 pixels square whose left edge and bottom are given.
Point PageSwitch(int x, int y)
{
    return {5 + x + 7, kHeight - 5 - y - 7};
}

// The page's height: the window under the bar, less the page's margins and the tab row.
constexpr int kPageTop = kHeight - kBar - 10 - 13;

// A caption at x 5 with its switch 10 pixels right of it.
Point SwitchAfterCaption(const char* caption, int y)
{
    return PageSwitch(5 + GetTextWidth(caption) + 10, y);
}

class SoundAndMiscPages : public RunFolderWindowTest
{
protected:
    std::string Preferences() const { return folder.ReadFile("secure/Preferences.txt"); }

    bool Saved(const std::string& line) const
    {
        return WaitUntil([&] { return Preferences().find(line + "\r\n") != std::string::npos; }, 10s);
    }
};

TEST_F(SoundAndMiscPages, SwitchesPressedAreSavedTooltipsStayAwayAndARestartKeepsThem)
{
    std::string saved;
    {
        ProgramRun run(folder, {kWidth, kHeight});
        ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
        const TestDisplay& display = run.display;
        const pid_t pid = run.program->Pid();
        auto window = [&] { return display.FindProgramWindow(pid); };
        auto grab = [&] { return WindowImage(display, window(), kWidth, kHeight); };
        auto click = [&](Point at) { return ClickWindowAt(window(), at.x, at.y); };
        auto settled = [&] { return SettledWindowImage(grab, 2, 10s); };
        settled();

        ASSERT_TRUE(click(PreferencesViewTab()));
        ASSERT_TRUE(click(PreferencesPageTab(6)));
        settled();
        // "Shuffle Zone:" is the tenth event row (rows 16 apart, 19 between sections), then sound
        // as a whole; its switch makes the event rows inactive, so it comes second.
        ASSERT_TRUE(click(PageSwitch(209, kPageTop - 129 - 8 * 16 - 19)));
        EXPECT_TRUE(Saved("SOUNDPREF9:0")) << "the Shuffle Zone switch was not saved";
        ASSERT_TRUE(click(SwitchAfterCaption("Enable sound", kPageTop - 43)));
        EXPECT_TRUE(Saved("SOUNDENABLED:0")) << "the sound switch was not saved";

        // The Miscellaneous tab's own tooltip shows while the mouse rests on it ...
        const Point miscTab = PreferencesPageTab(7);
        ASSERT_TRUE(click(miscTab));
        settled();
        // The mouse comes from the page's empty middle, which has no tooltip, and rests on at; the
        // number of pixels that change in the seconds after it came.
        auto hoverChanges = [&](Point at, std::chrono::milliseconds wait) {
            const std::string id = std::to_string(window());
            RunXdotool({"mousemove", "--window", id, std::to_string(kWidth / 2), std::to_string(kHeight / 2)});
            std::this_thread::sleep_for(500ms);
            RunXdotool({"mousemove", "--window", id, std::to_string(at.x), std::to_string(at.y)});
            std::this_thread::sleep_for(800ms);
            const WindowImage before = grab();
            int changed = 0;
            WaitUntil(
                [&] {
                    changed = grab().CountDifferences(before, 0, 0, kWidth, kHeight);
                    return changed > 200;
                },
                wait);
            return changed;
        };
        EXPECT_GT(hoverChanges(miscTab, 8s), 200) << "no tooltip with tooltips on";

        // ... and no more once tooltips are switched off.
        ASSERT_TRUE(click(SwitchAfterCaption("Show mouse-over tooltips?", kPageTop - 58 - 3 * 28)));
        EXPECT_TRUE(Saved("ISTOOLTIPSVISIBLE:0")) << "the tooltip switch was not saved";
        EXPECT_LT(hoverChanges(miscTab, 5s), 20) << "a tooltip appeared with tooltips off";

        saved = Preferences();
        EXPECT_TRUE(CloseProgramWindow(display, *run.program, 20s));
    }
    EXPECT_EQ(Preferences(), saved) << "closing changed the settings";

    // A restart reads the settings back: once it has read them, the file goes, and the main menu's
    // "Save Preferences" writes it again as it was.
    {
        ProgramRun run(folder, {kWidth, kHeight});
        ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
        const TestDisplay& display = run.display;
        const pid_t pid = run.program->Pid();
        auto grab = [&] { return WindowImage(display, display.FindProgramWindow(pid), kWidth, kHeight); };
        auto click = [&](int x, int y) { return ClickWindowAt(display.FindProgramWindow(pid), x, y); };
        const WindowImage closed = SettledWindowImage(grab, 2, 10s);
        ASSERT_EQ(std::remove((folder.Path() + "/secure/Preferences.txt").c_str()), 0);
        EXPECT_GT(OpenMainMenu(click, grab, closed), kMenuListWidth * kMenuListHeight / 10) << "no main menu";
        ASSERT_TRUE(click(20, MenuRowY(kSavePreferencesRow)));
        EXPECT_TRUE(WaitUntil([&] { return folder.Exists("secure/Preferences.txt"); }, 10s)) << "no save";
        EXPECT_TRUE(CloseProgramWindow(display, *run.program, 20s));
    }
    EXPECT_EQ(Preferences(), saved);
}

}  // namespace

}  // namespace E2E_FILE
