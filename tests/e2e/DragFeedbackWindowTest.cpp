// Drag feedback on the real program's window: a dragged card follows the pointer with the drop
// hint under it.
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/TableWindowRun.h"
#include "support/WindowImage.h"

#include <chrono>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;
using namespace TableWindow;

namespace {

using DragFeedbackWindow = OwnDisplayTest;

// The card preview column's empty lower end, where no widget's tooltip can show.
bool ParkPointer(TableRun& run)
{
    run.Raise();
    return RunXdotool({"mousemove", "--window", std::to_string(run.window), "100", std::to_string(kBar + 260)});
}

// The table without cards.
WindowImage EmptyTable()
{
    TableRun run("");
    if (run.window == 0 || !ParkPointer(run))
        return {};
    WindowImage empty = run.SettledImage();
    CloseProgramWindow(run.display, *run.program, 20s);
    return empty;
}

bool IsHintGreen(const Pixel& p)
{
    return p.green > 180 && p.red < 90 && p.blue < 90;
}

TEST_F(DragFeedbackWindow, ADraggedCardFollowsThePointerWithTheDropHint)
{
    const WindowImage empty = EmptyTable();
    ASSERT_FALSE(empty.IsEmpty());
    TableRun run("/spawnx 1 Inkwell Adept\r\n");
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    ASSERT_TRUE(ParkPointer(run));
    const WindowImage card = run.SettledImage();
    int cardX = 0;
    int cardY = 0;
    ASSERT_TRUE(MiddleOfDifferences(card, empty, cardX, cardY)) << "the card does not show";

    // Carried 150 pixels across the table, to where it was empty.
    const int toX = cardX + 150 < kCentreRight - 200 ? cardX + 150 : cardX - 150;
    const int toY = cardY;
    const std::string window = std::to_string(run.window);
    run.Raise();
    ASSERT_TRUE(RunXdotool({"mousemove", "--window", window, std::to_string(cardX), std::to_string(cardY), "sleep",
                            "0.3", "mousedown", "1"}));
    for (int step = 1; step <= 5; ++step)
        ASSERT_TRUE(RunXdotool({"sleep", "0.1", "mousemove", "--window", window,
                                std::to_string(cardX + (toX - cardX) * step / 5), std::to_string(toY)}));
    auto grab = [&] { return WindowImage(run.display, run.window, kWidth, kHeight); };
    // The square at the pointer: the carried card lies over the empty table there.
    constexpr int kSquare = 24;
    WindowImage carried;
    EXPECT_TRUE(WaitUntil(
        [&] {
            carried = grab();
            return carried.CountDifferences(card, toX - kSquare / 2, toY - kSquare / 2, kSquare, kSquare) >
                   kSquare * kSquare / 2;
        },
        10s))
        << "no card at the pointer while it is carried";

    // Ctrl held: "Dropping flipped over..." in green, starting under the pointer.
    const int hintLeft = toX - 6;
    const int hintTop = toY - 16;
    const int baseline = carried.Count(hintLeft, hintTop, 160, 26, IsHintGreen);
    ASSERT_TRUE(RunXdotool({"keydown", "ctrl", "sleep", "0.2", "mousemove", "--window", window,
                            std::to_string(toX + 1), std::to_string(toY)}));
    WindowImage hinted;
    EXPECT_TRUE(WaitUntil(
        [&] {
            hinted = grab();
            return hinted.Count(hintLeft, hintTop, 160, 26, IsHintGreen) > baseline + 30;
        },
        10s))
        << "no drop hint at the pointer with Ctrl held";
    EXPECT_GT(hinted.CountDifferences(carried, toX - 4, toY - 10, 40, 14), 10)
        << "the pixels under the pointer do not change with the hint";
    ASSERT_TRUE(RunXdotool({"keyup", "ctrl", "sleep", "0.2", "mouseup", "1"}));
    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
