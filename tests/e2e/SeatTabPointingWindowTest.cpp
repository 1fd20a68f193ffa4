// Seat tab pointing on the real program's window: while the pointer is on the left half of a seat
// panel's zone tab, the zone pane under the table (which that half would show) is framed in the
// tab's pointed colour; on the right half (the right area's pane, closed here) or away from the
// tabs it is not.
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

using SeatTabPointingWindow = OwnDisplayTest;

// Seat 0's row of zone tabs (14 high) and its Hand tab ("Han:0"), from x 2 about 34 wide.
constexpr int kSeatTabRow = 425 + 7;
constexpr int kHandLeftHalf = 8;
constexpr int kHandRightHalf = 30;
// The zone pane under the table, from under its tab row to above the chat.
constexpr int kPaneTop = 505;
constexpr int kPaneBottom = 582;

// The skin's border of a pointed tab: a light cyan.
bool IsLit(const Pixel& p)
{
    return std::abs(p.red - 47) < 24 && p.green > 225 && p.blue > 225;
}

TEST_F(SeatTabPointingWindow, TheLeftHalfOfASeatTabLightsThePaneUnderTheTable)
{
    TableRun run("");
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    run.SettledImage();
    const std::string window = std::to_string(run.window);
    auto litPixels = [&] {
        return WindowImage(run.display, run.window, kWidth, kHeight)
            .Count(kCentreLeft, kPaneTop, kCentreWidth, kPaneBottom - kPaneTop, IsLit);
    };
    // The pointer is moved once more on each look: a hover lights the pane.
    auto pointAt = [&](int x, int y) {
        return RunXdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "sleep", "0.1",
                           "mousemove", "--window", window, std::to_string(x + 1), std::to_string(y)});
    };
    const struct
    {
        const char* where;
        int x, y;
        bool lit;
    } cases[] = {
        {"on the table", 600, 200, false},
        {"on the Hand tab's left half", kHandLeftHalf, kSeatTabRow, true},
        {"on the Hand tab's right half", kHandRightHalf, kSeatTabRow, false},
        {"back on the table", 600, 200, false},
    };
    for (const auto& c : cases) {
        int lit = 0;
        const bool settled = WaitUntil(
            [&] {
                run.Raise();
                pointAt(c.x, c.y);
                lit = litPixels();
                return c.lit ? lit > 1000 : lit < 20;
            },
            15s);
        EXPECT_TRUE(settled) << c.where << ": " << lit << " lit pixels in the pane";
    }
    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
