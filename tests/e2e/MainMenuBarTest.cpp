// The main menu bar on the real program's window: drawn along the top edge, its pull-down opens
// under a click and the entries chosen act.
#include "support/MainMenuWindow.h"
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/WindowImage.h"

#include <sys/stat.h>
#include <utime.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr int kWidth = kRunFolderWindowWidth;
constexpr int kHeight = kRunFolderWindowHeight;
constexpr int kBar = kMenuRowHeight;

bool IsSame(const Pixel& a, const Pixel& b)
{
    return std::abs(a.red - b.red) <= 8 && std::abs(a.green - b.green) <= 8 && std::abs(a.blue - b.blue) <= 8;
}

time_t ModificationTime(const std::string& path)
{
    struct stat st = {};
    return stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

using MainMenuBar = RunFolderWindowTest;

TEST_F(MainMenuBar, IsDrawnAlongTheTopAndItsPullDownsEntriesAct)
{
    // Dated back, so that the preferences' saving shows.
    const std::string preferences = folder.Path() + "/secure/Preferences.txt";
    const utimbuf past{1000000000, 1000000000};
    ASSERT_EQ(utime(preferences.c_str(), &past), 0);

    ProgramRun run(folder, {kWidth, kHeight});
    ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
    const TestDisplay& display = run.display;
    TestProcess& program = *run.program;
    auto grab = [&] { return WindowImage(display, display.FindProgramWindow(program.Pid()), kWidth, kHeight); };

    // The bar is one box across the top: the middle row of its free stretch, between the tabs and
    // the right-area toggle, is one colour that the rows under the bar do not share; the head of
    // the pull-down ("Main Menu>") shows its text at the left end.
    const int left = 700;
    const int right = kWidth - kBar - 2;
    int barColoured = 0;
    int belowColoured = 0;
    int headText = 0;
    WindowImage closed = grab();
    WaitUntil(
        [&] {
            closed = grab();
            if (closed.IsEmpty())
                return false;
            const Pixel body = closed.At(left, kBar / 2);
            barColoured =
                closed.Count(left, 1, right - left, kBar - 2, [&](const Pixel& p) { return IsSame(p, body); });
            belowColoured =
                closed.Count(left, kBar + 2, right - left, 40, [&](const Pixel& p) { return IsSame(p, body); });
            headText = closed.Count(2, 2, 60, kBar - 4, [&](const Pixel& p) { return !IsSame(p, body); });
            return barColoured > (right - left) * (kBar - 2) * 9 / 10 && headText > 20;
        },
        20s);
    EXPECT_GT(barColoured, (right - left) * (kBar - 2) * 9 / 10) << "no bar along the top";
    EXPECT_LT(belowColoured, (right - left) * 40 / 2) << "the bar's colour goes on below it";
    EXPECT_GT(headText, 20) << "no pull-down head at the left end of the bar";

    // A click on the head unfolds the list under it.
    const Window window = display.FindProgramWindow(program.Pid());
    auto openMenu = [&] {
        return OpenMainMenu([&](int x, int y) { return ClickWindowAt(window, x, y); }, grab, closed, 1);
    };
    EXPECT_GT(openMenu(), kMenuListWidth * kMenuListHeight / 10) << "the pull-down does not open";

    // "Save Preferences" writes the preferences, and the list folds up again.
    ASSERT_TRUE(ClickWindowAt(window, 20, MenuRowY(kSavePreferencesRow)));
    EXPECT_TRUE(WaitUntil([&] { return ModificationTime(preferences) > past.modtime; }, 10s))
        << "Save Preferences did not save";
    int stillOpen = 0;
    WaitUntil(
        [&] {
            stillOpen = grab().CountDifferences(closed, 0, kBar, kMenuListWidth, kMenuListHeight);
            return stillOpen < kMenuListWidth * kMenuListHeight / 20;
        },
        10s);
    EXPECT_LT(stillOpen, kMenuListWidth * kMenuListHeight / 20) << "the list stays open";

    // "Quit" ends the program by itself with code 0.
    EXPECT_GT(openMenu(), kMenuListWidth * kMenuListHeight / 10) << "the pull-down does not open again";
    ASSERT_TRUE(ClickWindowAt(window, 20, MenuRowY(kQuitRow)));
    const bool ended = program.WaitForExit(20s);
    EXPECT_TRUE(ended) << "Quit did not end the program";
    if (ended)
        EXPECT_EQ(program.ExitCode(), 0);
    else
        EXPECT_TRUE(CloseProgramWindow(display, program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
