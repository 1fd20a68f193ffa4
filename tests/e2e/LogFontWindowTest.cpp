// The log font on the real program's window: "Log text font size:" on the Appearance page set to
// HELVETICA_18, with time stamps switched on there, is the game log's font alone. The Plugin page's
// explanation box keeps its own, and the game log, which stood at its last line, still stands
// there afterwards and when a line comes.
#include "support/MainMenuWindow.h"
#include "support/OwnDisplayTest.h"
#include "support/TableWindowRun.h"
#include "support/WindowImage.h"

#include <chrono>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;
using namespace TableWindow;

namespace {

// The preferences window's page tabs under the menu bar: 76 wide from x 118, 2 apart.
constexpr int kPageTabY = 25;
constexpr int kPluginTabX = 118 + 38;
constexpr int kAppearanceTabX = 118 + 2 * 78 + 38;
// The menu bar's "Game" tab.
constexpr int kGameTabX = 130;
// On the Appearance page: the time stamps switch, and the log font pull-down whose list rows
// (14 pixels) begin with its current font, HELVETICA_10, then HELVETICA_12 and HELVETICA_18.
constexpr int kTimestampsX = 152;
constexpr int kTimestampsY = 65;
constexpr int kLogFontX = 160;
constexpr int kLogFontY = 137;
constexpr int kPullDownRow = 14;
constexpr int kHelvetica18Row = 2;
// The Plugin page's explanation box of the plug-in finder.
constexpr int kExplanationLeft = 14;
constexpr int kExplanationTop = 234;
constexpr int kExplanationWidth = 536;
constexpr int kExplanationHeight = 110;
// The game log, above the input line at the window's bottom, left of its scroll bar.
constexpr int kLogLeft = kCentreLeft + 2;
constexpr int kLogTop = kHeight - 95;
constexpr int kLogWidth = kCentreWidth - 20;
constexpr int kLogHeight = 77;

// A run whose log holds more lines than it shows.
struct LogRun : TableRun
{
    LogRun() : TableRun(Flips(14)) {}

    static std::string Flips(int n)
    {
        std::string commands;
        for (int i = 0; i < n; ++i)
            commands += "/flip\r\n";
        return commands;
    }

    WindowImage Grab() { return WindowImage(display, window, kWidth, kHeight); }
    // Settled, the pointer resting where no tooltip shows.
    WindowImage Parked()
    {
        Raise();
        RunXdotool({"mousemove", "--window", std::to_string(window), "100", std::to_string(kBar + 260)});
        return SettledWindowImage([&] { return Grab(); }, 2, 12s);
    }
    bool ClickAndWait(int x, int y, int left, int top, int width, int height)
    {
        const WindowImage before = Parked();
        return Click(x, y) &&
               WaitUntil([&] { return Grab().CountDifferences(before, left, top, width, height) > 20; }, 20s);
    }
    // The log's pixels before and after the wheel turned down over it three times: equal when the
    // log stands at its last line.
    bool LogStandsAtItsEnd()
    {
        const WindowImage before = Parked();
        Raise();
        RunXdotool({"mousemove", "--window", std::to_string(window), std::to_string(kLogLeft + kLogWidth / 2),
                    std::to_string(kLogTop + kLogHeight / 2), "sleep", "0.2", "click", "--repeat", "3", "--delay",
                    "150", "5"});
        return Parked().CountDifferences(before, kLogLeft, kLogTop, kLogWidth, kLogHeight) == 0;
    }
};

using LogFontWindow = OwnDisplayTest;

TEST_F(LogFontWindow, TheLogFontIsTheGameLogsAloneAndTheLogKeepsToItsEnd)
{
    LogRun run;
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    run.SettledImage();
    ASSERT_TRUE(run.LogStandsAtItsEnd()) << "the log does not start at its end";

    ASSERT_TRUE(run.ClickAndWait(kPreferencesViewTabX, kBar / 2, 0, kBar, kWidth, kHeight - kBar))
        << "the preferences view does not open";
    const WindowImage pluginPage = run.Parked();
    ASSERT_TRUE(run.ClickAndWait(kAppearanceTabX, kPageTabY, 0, kPageTabY + 10, kWidth, kHeight - kPageTabY - 10))
        << "the Appearance page does not open";
    ASSERT_TRUE(run.ClickAndWait(kTimestampsX, kTimestampsY, kTimestampsX - 10, kTimestampsY - 10, 20, 20))
        << "the time stamps do not switch on";
    ASSERT_TRUE(run.ClickAndWait(kLogFontX, kLogFontY, kLogFontX - 50, kLogFontY + 7, 100, 3 * kPullDownRow))
        << "the font list does not open";
    const int row = kLogFontY + kHelvetica18Row * kPullDownRow;
    ASSERT_TRUE(run.Click(kLogFontX, row));
    ASSERT_TRUE(
        WaitForFileContaining(run.folder.Path() + "/secure/Preferences.txt", "TEXTFIELDFONT:HELVETICA_18", 20s));

    // The explanation box reads as before.
    ASSERT_TRUE(run.ClickAndWait(kPluginTabX, kPageTabY, 0, kPageTabY + 10, kWidth, kHeight - kPageTabY - 10))
        << "the Plugin page does not open";
    EXPECT_EQ(run.Parked().CountDifferences(pluginPage, kExplanationLeft, kExplanationTop, kExplanationWidth,
                                            kExplanationHeight),
              0)
        << "the explanation box changed with the log font";

    // The game log in its new font at its last line, and again once another line comes.
    ASSERT_TRUE(run.ClickAndWait(kGameTabX, kBar / 2, 0, kBar, kWidth, kHeight - kBar))
        << "the game view does not show";
    EXPECT_TRUE(run.LogStandsAtItsEnd()) << "the log stands above its last line after the font changed";
    const WindowImage before = run.Parked();
    ASSERT_TRUE(run.TypeLogCommand("/flip"));
    ASSERT_TRUE(WaitUntil(
        [&] { return run.Grab().CountDifferences(before, kLogLeft, kLogTop, kLogWidth, kLogHeight) > 50; }, 20s));
    EXPECT_TRUE(run.LogStandsAtItsEnd()) << "the log stands above its last line after a line came";
}

}  // namespace

}  // namespace E2E_FILE
