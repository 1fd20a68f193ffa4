// The Appearance page on the real program's window: a playmat chosen from the recent list and the
// table grid switched on through clicks show on the table, "Save Preferences" writes them, and
// the next start shows the same table and saves the same settings.
#include "support/MainMenuWindow.h"
#include "support/BmpFile.h"
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/TableWindowRun.h"
#include "support/WindowImage.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

using namespace TableWindow;

// Where the controls lie in the run folder's window (x from the left, y from the top): the
// menu bar's tabs' row, the preferences window's "Appearance" tab, and on that page the recent
// playmat pull-down (its second entry one row under it), the "Show table grid?" switch and
// "Save Preferences".
constexpr int kMenuBarTabY = 7;
constexpr int kAppearanceTabX = 312;
constexpr int kPageTabY = 25;
constexpr int kPlaymatSelectorX = 290;
constexpr int kPlaymatSelectorY = 215;
constexpr int kPullDownRow = 14;
constexpr int kGridToggleX = 108;
constexpr int kGridToggleY = 256;
constexpr int kSaveX = 40;
constexpr int kSaveY = 656;

bool IsCrimson(const Pixel& p)
{
    return p.red > 150 && p.green < 60 && p.blue < 60;
}

class AppearancePageWindowTest : public RunFolderWindowTest
{
protected:
    void SetUp() override
    {
        RunFolderWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A second playmat, plain crimson, after the default one in the recent list.
        WriteBmp(folder.Path() + "/images/backgrounds/crimson.bmp", 64, 64, 200, 20, 30);
        std::string preferences = folder.ReadFile(kPluginPreferences);
        const std::string line = "<recenttablebackgrounds>default</recenttablebackgrounds>\n";
        const size_t at = preferences.find(line);
        ASSERT_NE(at, std::string::npos);
        preferences.insert(at + line.size(), "<recenttablebackgrounds>crimson.bmp</recenttablebackgrounds>\n");
        folder.WriteFile(kPluginPreferences, preferences);
    }

    // Starts the program and waits for its settled table view.
    WindowImage Start(std::unique_ptr<ProgramRun>& run)
    {
        run = std::make_unique<ProgramRun>(folder, std::pair{kWidth, kHeight});
        EXPECT_NE(run->window, 0u) << folder.ReadFile("stderr.txt");
        return Settled(*run);
    }

    WindowImage Settled(ProgramRun& run)
    {
        return SettledWindowImage([&] { return Grab(run); }, 2, 12s);
    }

    static WindowImage Grab(ProgramRun& run)
    {
        return WindowImage(run.display, run.display.FindProgramWindow(run.program->Pid()), kWidth, kHeight);
    }

    static bool Click(ProgramRun& run, int x, int y)
    {
        return ClickWindowAt(run.display.FindProgramWindow(run.program->Pid()), x, y);
    }

    // Opens the Appearance page: the view tab, then the page's tab; true once the page shows (the
    // table is gone from the window).
    static bool OpenAppearancePage(ProgramRun& run, const WindowImage& table)
    {
        if (!Click(run, kPreferencesViewTabX, kMenuBarTabY) || !Click(run, kAppearanceTabX, kPageTabY))
            return false;
        return WaitUntil(
            [&] {
                return Grab(run).CountDifferences(table, kCentreLeft, kTableTop, kCentreWidth,
                                                  kTableBottom - kTableTop) > kCentreWidth * 50;
            },
            10s);
    }

    // "Save Preferences": the settings files change and the table view shows again.
    std::pair<std::string, std::string> SavePreferences(ProgramRun& run)
    {
        std::remove((folder.Path() + "/" + kPreferences).c_str());
        EXPECT_TRUE(Click(run, kSaveX, kSaveY));
        EXPECT_TRUE(WaitUntil([&] { return folder.Exists(kPreferences); }, 10s)) << "Save Preferences did not save";
        return {folder.ReadFile(kPreferences), folder.ReadFile(kPluginPreferences)};
    }

    int CrimsonOnTable(const WindowImage& image) const
    {
        return image.Count(kCentreLeft, kTableTop, kCentreWidth, kTableBottom - kTableTop, IsCrimson);
    }

    static constexpr const char* kPreferences = "secure/Preferences.txt";
    static constexpr const char* kPluginPreferences = "plugins/Quillmoor/pluginpreferences.txt";
};

TEST_F(AppearancePageWindowTest, APlaymatAndTheGridChosenByClicksShowOnTheTableAndSurviveARestart)
{
    std::unique_ptr<ProgramRun> run;
    const WindowImage before = Start(run);
    ASSERT_NE(run->window, 0u);
    const int tableArea = kCentreWidth * (kTableBottom - kTableTop);
    EXPECT_LT(CrimsonOnTable(before), tableArea / 100) << "the default playmat is not crimson";

    ASSERT_TRUE(OpenAppearancePage(*run, before)) << "the Appearance page did not open";

    // The recent playmat pull-down opens under a click and its second entry is chosen; the grid
    // switch goes on.
    ASSERT_TRUE(Click(*run, kPlaymatSelectorX, kPlaymatSelectorY));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(Click(*run, kPlaymatSelectorX, kPlaymatSelectorY + kPullDownRow));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(Click(*run, kGridToggleX, kGridToggleY));

    // Saving shows the table again, now crimson with the grid's grey lines across it.
    const auto saved = SavePreferences(*run);
    EXPECT_NE(saved.first.find("ISGRIDVISIBLE:1"), std::string::npos);
    EXPECT_NE(saved.second.find("<recenttablebackgrounds>crimson.bmp</recenttablebackgrounds>\n"
                                "<recenttablebackgrounds>default</recenttablebackgrounds>"),
              std::string::npos)
        << saved.second;
    WindowImage after;
    WaitUntil(
        [&] {
            after = Grab(*run);
            return CrimsonOnTable(after) > tableArea / 4;
        },
        10s);
    EXPECT_GT(CrimsonOnTable(after), tableArea / 4) << "the chosen playmat does not show";
    const auto isGridGrey = [](const Pixel& p) {
        return std::abs(p.red - 0x66) < 20 && std::abs(p.green - 0x66) < 20 && std::abs(p.blue - 0x66) < 20;
    };
    const int grey = after.Count(kCentreLeft, kTableTop, kCentreWidth, kTableBottom - kTableTop, isGridGrey);
    EXPECT_GT(grey, 500) << "no grid lines on the table";
    ASSERT_TRUE(CloseProgramWindow(run->display, *run->program, 20s));
    run.reset();

    // The next start shows the same table, and saving from the page writes the same files.
    const WindowImage restarted = Start(run);
    ASSERT_NE(run->window, 0u);
    EXPECT_GT(CrimsonOnTable(restarted), tableArea / 4) << "the playmat was not kept";
    EXPECT_GT(restarted.Count(kCentreLeft, kTableTop, kCentreWidth, kTableBottom - kTableTop, isGridGrey), 500)
        << "the grid was not kept";
    ASSERT_TRUE(OpenAppearancePage(*run, restarted));
    const auto again = SavePreferences(*run);
    EXPECT_EQ(again.first, saved.first);
    EXPECT_EQ(again.second, saved.second);
    EXPECT_TRUE(CloseProgramWindow(run->display, *run->program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
