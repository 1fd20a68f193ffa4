// The zone tabs of the real program's window: a click on the left half of a seat panel's zone tab
// shows that zone of the seat's player in the pane under the table, and the visibility eyes of
// the zone tabs keep clear of their captions. The README's run folder opens a solitaire table of
// Moorwalker (seat 0) and the test dummy (seat 1), the pane showing Moorwalker's Hand.
#include "support/OwnDisplayTest.h"
#include "support/WindowImage.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr int kWidth = kRunFolderWindowWidth;
constexpr int kHeight = kRunFolderWindowHeight;
// The seat panels' rows of zone tabs (14 high) and, in seat 1's row, the left edge of the Folio
// tab ("Fol:0", 34 wide): the click lands on its left half.
constexpr int kSeatTabRows[] = {425, 515};
constexpr int kSeatTabHeight = 14;
constexpr int kSeatFolioLeft = 42;
// The pane under the table: its player selector and its tab row, whose Hand and Folio tabs hold
// the selected or the default body colour in their bottom rows.
constexpr int kPaneTabTop = 490;
constexpr int kPaneTabHeight = 15;
constexpr int kSelectorLeft = 371;
constexpr int kSelectorRight = 409;
constexpr int kPaneHandX = 468;
constexpr int kPaneFolioX = 517;
constexpr int kPaneBodyRow = 500;
// The zone tabs of the pane (shared zones first) from the centre column's left edge.
constexpr int kPaneTabsLeft = 200;
constexpr int kPaneTabsRight = 760;

bool IsWhite(const Pixel& p)
{
    return p.red > 200 && p.green > 200 && p.blue > 200;
}

bool IsCaption(const Pixel& p)
{
    return p.red + p.green + p.blue < 120;
}

bool SameColour(const Pixel& a, const Pixel& b)
{
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) <= 12;
}

// In a row of tabs: how many eye pixels (white) it holds, and how many of them lie right under a
// caption's letters (a caption pixel one or two rows above).
struct EyeCount
{
    int eyes = 0;
    int touching = 0;
};

EyeCount CountEyes(const WindowImage& image, int left, int top, int width, int height)
{
    EyeCount count;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            if (!IsWhite(image.At(x, y)))
                continue;
            ++count.eyes;
            if (IsCaption(image.At(x, y - 1)) || IsCaption(image.At(x, y - 2)))
                ++count.touching;
        }
    return count;
}

using ZoneTabsWindow = RunFolderWindowTest;

TEST_F(ZoneTabsWindow, ASeatTabsLeftHalfShowsItsZoneUnderTheTableAndEyesLeaveCaptionsWhole)
{
    ProgramRun run(folder, {kWidth, kHeight});
    ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
    const TestDisplay& display = run.display;
    TestProcess& program = *run.program;
    auto grab = [&] { return WindowImage(display, display.FindProgramWindow(program.Pid()), kWidth, kHeight); };

    // The table as it opens: Moorwalker's Hand is the pane's selected tab (tabs follow their pane
    // as the pointer moves over the window).
    const Window window = display.FindProgramWindow(program.Pid());
    auto movePointer = [&] { return RunXdotool({"mousemove", "--window", std::to_string(window), "600", "200"}); };
    ASSERT_TRUE(movePointer());
    WindowImage before;
    WaitUntil(
        [&] {
            before = grab();
            return !SameColour(before.At(kPaneHandX, kPaneBodyRow), before.At(kPaneFolioX, kPaneBodyRow)) &&
                   CountEyes(before, 0, kSeatTabRows[1], 200, kSeatTabHeight).eyes > 0;
        },
        20s);
    const Pixel selected = before.At(kPaneHandX, kPaneBodyRow);
    const Pixel unselected = before.At(kPaneFolioX, kPaneBodyRow);
    ASSERT_FALSE(SameColour(selected, unselected)) << "the pane's Hand tab shows selected";

    // Every row of zone tabs shows eyes, none right under a caption's letters.
    const EyeCount pane = CountEyes(before, kPaneTabsLeft, kPaneTabTop, kPaneTabsRight - kPaneTabsLeft, kPaneTabHeight);
    EXPECT_GT(pane.eyes, 40) << "the pane's zone tabs show their eyes";
    EXPECT_EQ(pane.touching, 0) << "an eye under a caption of the pane's tabs";
    for (int top : kSeatTabRows) {
        const EyeCount seat = CountEyes(before, 0, top, 200, kSeatTabHeight);
        EXPECT_GT(seat.eyes, 20) << "the seat tabs at row " << top << " show their owners' eyes";
        EXPECT_EQ(seat.touching, 0) << "an eye under a caption of the seat tabs at row " << top;
    }

    // The left half of seat 1's Folio tab: the pane shows the test dummy's Folio.
    ASSERT_TRUE(ClickWindowAt(window, kSeatFolioLeft + 6, kSeatTabRows[1] + kSeatTabHeight / 2));
    ASSERT_TRUE(movePointer());
    WindowImage after;
    WaitUntil(
        [&] {
            after = grab();
            return SameColour(after.At(kPaneFolioX, kPaneBodyRow), selected);
        },
        20s);
    EXPECT_TRUE(SameColour(after.At(kPaneFolioX, kPaneBodyRow), selected)) << "the pane's Folio tab is selected";
    EXPECT_TRUE(SameColour(after.At(kPaneHandX, kPaneBodyRow), unselected)) << "its Hand tab no longer";
    EXPECT_GT(after.CountDifferences(before, kSelectorLeft, kPaneTabTop, kSelectorRight - kSelectorLeft,
                                     kPaneTabHeight),
              20)
        << "the pane's player selector names the test dummy";

    EXPECT_TRUE(CloseProgramWindow(display, program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
