// The game view's panel sizes on the real program's window: the four resize bars dragged by hand,
// the window closed as a window manager closes it, and the next start in the same run folder
// lays the panels out as they were left; the settings file says the sizes. The log's bar dragged
// up past the zone tabs panel squeezes that panel to nothing and keeps the log, in whole lines,
// and its input in the window, and the next start shows the log as it was left. Dragged down to
// its limit it leaves the log two lines with its header over them, and a press on it while the
// zone tabs panel is squeezed to nothing presses none of that panel's hidden tabs. A right area
// laid out wider than the user left it, to fit its tabs, keeps the user's width in the settings.
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/WindowImage.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr int kWidth = kRunFolderWindowWidth;
constexpr int kHeight = kRunFolderWindowHeight;
// The run folder's panels: the card preview column 200 wide, the right area closed against the
// window's right edge, and the centre column's log (LOGHEIGHT 106, made 7 whole lines of 11: 109)
// under the zone tabs panel (ZONEHEIGHT 100, giving the log 3: 97). Each bar is 4 pixels thick.
constexpr int kCardWidth = 200;
constexpr int kLogHeight = 7 * 11 + 32;
constexpr int kZoneHeight = 97;
constexpr int kLeftBarX = kCardWidth + 1;
constexpr int kRightBarX = kWidth - 3;
constexpr int kTableZoneBarY = kHeight - kLogHeight - 4 - kZoneHeight - 2;
constexpr int kZoneLogBarY = kHeight - kLogHeight - 2;
// How far each bar is dragged. The table's bar leaves the zone tabs panel and the log 260 high
// together: the log's bar dragged up past that panel gives a log of 20 lines and a half, which
// rounded up to whole lines would not fit.
constexpr int kLeftBarMove = 50;
constexpr int kRightBarMove = -150;
constexpr int kTableZoneBarMove = -54;
constexpr int kZoneLogBarMove = 31;
// The log's white field stands on its input (2 + 14 + 2 from the bottom).
constexpr int kLogFieldBottom = kHeight - 18;
constexpr int kInputTop = kHeight - 16;

bool IsWhite(const Pixel& p)
{
    return p.red > 240 && p.green > 240 && p.blue > 240;
}

// The integer of key in a settings file's text; -1 when the key is not there.
int SettingOf(const std::string& text, const std::string& key)
{
    const size_t at = text.find("\n" + key + ":");
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + key.size() + 2));
}

// text with the line of key set to value, added at the end when it is not there.
std::string WithSetting(std::string text, const std::string& key, int value)
{
    const std::string line = key + ":" + std::to_string(value);
    const size_t at = text.find("\n" + key + ":");
    if (at == std::string::npos)
        return text + line + "\r\n";
    text.replace(at + 1, text.find('\r', at) - at - 1, line);
    return text;
}

struct PanelRun : ProgramRun
{
    explicit PanelRun(const TestFolder& folder) : ProgramRun(folder, {kWidth, kHeight}) {}

    WindowImage Grab() { return WindowImage(display, display.FindProgramWindow(program->Pid()), kWidth, kHeight); }
    // Settled with the pointer at rest over the empty table, where nothing shows a tooltip.
    WindowImage Settled()
    {
        RunXdotool({"mousemove", "--window", std::to_string(window), "600", "200"});
        return SettledWindowImage([&] { return Grab(); }, 2, 20s);
    }

    // Presses on the bar at (x, y) and drags it by (dx, dy) in steps, as a hand drags; true once
    // the window shows a change.
    bool DragBar(int x, int y, int dx, int dy)
    {
        const WindowImage before = Settled();
        const std::string id = std::to_string(window);
        std::vector<std::string> steps = {"mousemove", "--window",  id, std::to_string(x), std::to_string(y), "sleep",
                                          "0.3",       "mousedown", "1"};
        for (int step = 1; step <= 4; ++step)
            for (const std::string& word :
                 {std::string("sleep"), std::string("0.15"), std::string("mousemove"), std::string("--window"), id,
                  std::to_string(x + dx * step / 4), std::to_string(y + dy * step / 4)})
                steps.push_back(word);
        for (const char* word : {"sleep", "0.3", "mouseup", "1", "sleep", "0.3"})
            steps.emplace_back(word);
        return RunXdotool(steps) &&
               WaitUntil([&] { return Grab().CountDifferences(before, 0, 0, kWidth, kHeight) > 1000; }, 10s);
    }
};

using PanelSizesWindow = RunFolderWindowTest;

TEST_F(PanelSizesWindow, SizesSetWithTheResizeBarsComeBackAfterClosingTheWindow)
{
    WindowImage left;
    {
        PanelRun run(folder);
        ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
        ASSERT_TRUE(run.DragBar(kLeftBarX, 200, kLeftBarMove, 0)) << "the left bar does not move";
        ASSERT_TRUE(run.DragBar(kRightBarX, 300, kRightBarMove, 0)) << "the right bar does not move";
        ASSERT_TRUE(run.DragBar(600, kTableZoneBarY, 0, kTableZoneBarMove)) << "the table's bar does not move";
        ASSERT_TRUE(run.DragBar(600, kZoneLogBarY, 0, kZoneLogBarMove)) << "the log's bar does not move";
        left = run.Settled();
        ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
    }

    // The sizes as they were left: the log in whole lines, shorter than before, and the zone tabs
    // panel and the log sharing what the table gave up.
    const std::string settings = folder.ReadFile("secure/Preferences.txt");
    EXPECT_EQ(SettingOf(settings, "CARDWIDTH"), kCardWidth + kLeftBarMove) << settings;
    EXPECT_EQ(SettingOf(settings, "ZONELISTWIDTH"), -kRightBarMove) << settings;
    EXPECT_EQ(SettingOf(settings, "ISRIGHTAREACOLLAPSED"), 0) << settings;
    const int log = SettingOf(settings, "LOGHEIGHT");
    const int zone = SettingOf(settings, "ZONEHEIGHT");
    EXPECT_LT(log, kLogHeight) << settings;
    EXPECT_EQ((log - 32) % 11, 0) << "not whole lines: " << settings;
    EXPECT_EQ(zone + log, kZoneHeight + kLogHeight - kTableZoneBarMove) << settings;

    // The next start: the table with the bar under it, and the log, lie where they were left (the
    // zone tabs panel between them is built anew, not dragged).
    PanelRun run(folder);
    ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
    const WindowImage again = run.Settled();
    const int centreLeft = kCardWidth + kLeftBarMove + 8;
    const int centreWidth = kWidth + kRightBarMove - 8 - centreLeft;
    const int tableBarBottom = kTableZoneBarY + kTableZoneBarMove + 3;
    EXPECT_EQ(again.CountDifferences(left, centreLeft, 16, centreWidth, tableBarBottom - 16), 0)
        << "the table lies elsewhere";
    EXPECT_EQ(again.CountDifferences(left, centreLeft, kHeight - log + 2, centreWidth, log - 2), 0)
        << "the log lies elsewhere";
    EXPECT_EQ(again.CountDifferences(left, 0, 16, kCardWidth + kLeftBarMove, 278), 0)
        << "the card preview is sized otherwise";

    // The log's bar dragged up beyond the zone tabs panel: that panel goes to nothing, the log takes
    // the whole lines that fit in its room and the table the part of a line left over.
    ASSERT_TRUE(run.DragBar(600, kHeight - log - 2, 0, -(zone + 60))) << "the log's bar does not move";
    const WindowImage squeezed = run.Settled();
    const int lines = (log + zone - 32) / 11;
    const int squeezedLog = lines * 11 + 32;
    const int fieldTop = kHeight - squeezedLog + 16;
    const int fieldArea = (centreWidth - 20) * (kLogFieldBottom - fieldTop);
    EXPECT_GT(squeezed.Count(centreLeft + 4, fieldTop, centreWidth - 20, kLogFieldBottom - fieldTop, IsWhite),
              fieldArea * 95 / 100)
        << "the log's field, " << lines << " lines high";
    EXPECT_EQ(squeezed.CountDifferences(again, centreLeft, kInputTop, centreWidth, 14), 0) << "the log's input";
    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
    const std::string squeezedSettings = folder.ReadFile("secure/Preferences.txt");
    EXPECT_EQ(SettingOf(squeezedSettings, "LOGHEIGHT"), squeezedLog) << squeezedSettings;
    EXPECT_GT(SettingOf(squeezedSettings, "ZONEHEIGHT"), 0) << squeezedSettings;

    // The next start shows the log as it was left; the zone tabs panel comes back at the least
    // height its setting allows.
    PanelRun last(folder);
    ASSERT_NE(last.window, 0u) << folder.ReadFile("stderr.txt");
    const WindowImage restarted = last.Settled();
    EXPECT_EQ(restarted.CountDifferences(squeezed, centreLeft, kHeight - squeezedLog + 2, centreWidth, squeezedLog - 2),
              0)
        << "the log lies elsewhere";
    ASSERT_TRUE(CloseProgramWindow(last.display, *last.program, 20s));
}

// An open right area of 100, the default, is laid out as wide as its row of page tabs; what the
// settings keep is the 100 the user left it at, whether another bar is dragged or the area is
// collapsed with the menu bar's toggle.
TEST_F(PanelSizesWindow, ARightAreaWidenedToItsTabsKeepsItsOwnWidthInTheSettings)
{
    constexpr int kToggleX = kWidth - 7;
    constexpr int kToggleY = 7;
    struct Case
    {
        const char* action;
        bool collapses;
    };
    for (const Case& c : {Case{"the left bar dragged", false}, Case{"the area collapsed", true}}) {
        const std::string preferences = folder.ReadFile("secure/Preferences.txt");
        folder.WriteFile("secure/Preferences.txt",
                         WithSetting(WithSetting(preferences, "ISRIGHTAREACOLLAPSED", 0), "ZONELISTWIDTH", 100));

        PanelRun run(folder);
        ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
        if (c.collapses) {
            const WindowImage open = run.Settled();
            ASSERT_TRUE(ClickWindowAt(run.window, kToggleX, kToggleY));
            ASSERT_TRUE(WaitUntil([&] { return run.Grab().CountDifferences(open, 0, 0, kWidth, kHeight) > 1000; }, 10s))
                << "the right area does not collapse";
        } else {
            ASSERT_TRUE(run.DragBar(kLeftBarX, 200, kLeftBarMove, 0)) << "the left bar does not move";
        }
        ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
        const std::string settings = folder.ReadFile("secure/Preferences.txt");
        EXPECT_EQ(SettingOf(settings, "ZONELISTWIDTH"), 100) << c.action << ": " << settings;
        // Collapsed, the default, is left out of the file.
        EXPECT_EQ(SettingOf(settings, "ISRIGHTAREACOLLAPSED") != 0, c.collapses) << c.action << ": " << settings;
    }
}

TEST_F(PanelSizesWindow, TheLogsBarDraggedDownToItsLimitKeepsTheLogAndAPressOnItLeavesTheHiddenZoneTabs)
{
    PanelRun run(folder);
    ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
    const WindowImage start = run.Settled();
    constexpr int kCentreLeft = kCardWidth + 4;
    constexpr int kCentreWidth = kWidth - 4 - kCentreLeft;

    // Down to its limit, beyond the window's bottom: the log keeps two whole lines under its
    // header, and the zone tabs panel takes the rest.
    ASSERT_TRUE(run.DragBar(600, kZoneLogBarY, 0, kHeight - kZoneLogBarY + 30)) << "the log's bar does not move";
    constexpr int kTwoLineLog = 2 * 11 + 32;
    const WindowImage released = run.Settled();
    // The header bar with "Log", as it stood over the first log.
    EXPECT_EQ(
        released.CountDifferencesShifted(start, kCentreLeft, kHeight - kTwoLineLog, 26, 14, kTwoLineLog - kLogHeight),
        0)
        << "the log's header";
    const int fieldTop = kHeight - kTwoLineLog + 16;
    const int fieldArea = (kCentreWidth - 20) * (kLogFieldBottom - fieldTop);
    EXPECT_GT(released.Count(kCentreLeft + 4, fieldTop, kCentreWidth - 20, kLogFieldBottom - fieldTop, IsWhite),
              fieldArea * 95 / 100)
        << "the log's field";

    // A chat line shows in it.
    ASSERT_TRUE(ClickWindowAt(run.window, 600, kInputTop + 7));
    ASSERT_TRUE(RunXdotool("windowfocus --sync " + std::to_string(run.window)));
    ASSERT_TRUE(TypeKeysByHand("hello") && RunXdotool("key Return"));
    WindowImage chatted;
    int lineChanges = 0;
    WaitUntil(
        [&] {
            chatted = run.Settled();
            lineChanges = chatted.CountDifferences(released, kCentreLeft + 4, fieldTop, kCentreWidth - 20,
                                                   kLogFieldBottom - fieldTop);
            return lineChanges > 20;
        },
        10s);
    EXPECT_GT(lineChanges, 20) << "the chat line does not show";

    // The log's bar dragged up past the zone tabs panel squeezes it to nothing; presses along the
    // bar, over where that panel's tabs lay, choose none of them: dragged down to its limit again,
    // the panel shows the zone it showed.
    constexpr int kZones = kZoneHeight + kLogHeight - kTwoLineLog;
    const int barY = kHeight - kTwoLineLog - 2;
    ASSERT_TRUE(run.DragBar(600, barY, 0, -(kZones + 60))) << "the log's bar does not move";
    const int squeezedLog = (kTwoLineLog + kZones - 32) / 11 * 11 + 32;
    const int squeezedBarY = kHeight - squeezedLog - 2;
    std::vector<std::string> presses = {
        "mousemove", "--window", std::to_string(run.window), "600", std::to_string(squeezedBarY), "sleep", "0.2"};
    for (int x = kCentreLeft + 10; x < kCentreLeft + 600; x += 20)
        for (const std::string& word : {std::string("mousemove"), std::string("--window"), std::to_string(run.window),
                                        std::to_string(x), std::to_string(squeezedBarY), std::string("sleep"),
                                        std::string("0.05"), std::string("click"), std::string("1")})
            presses.push_back(word);
    ASSERT_TRUE(RunXdotool(presses));
    ASSERT_TRUE(run.DragBar(600, squeezedBarY, 0, squeezedLog + 30)) << "the log's bar does not move";
    // The table keeps the part of a line it took, so the panel's row of tabs may stand a little
    // lower than before: it is looked for a few rows about where it stood.
    const int tabRowTop = kHeight - kTwoLineLog - 4 - kZones;
    const WindowImage again = run.Settled();
    int fewest = kCentreWidth * 15;
    for (int shift = -15; shift <= 15; ++shift)
        fewest = std::min(
            fewest, again.CountDifferencesShifted(chatted, kCentreLeft, tabRowTop + shift, kCentreWidth, 15, -shift));
    EXPECT_EQ(fewest, 0) << "the zone tabs panel shows another zone";
    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
