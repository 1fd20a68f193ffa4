// The table area on the real program's window: cards that the start-up commands put on the table
// show on it, the tool row's toggle shows the tools, and the Zoom tool dragged on the table changes
// the view and the saved zoom.
#include "core/FontKinds.h"
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/TableWindowRun.h"
#include "support/WindowImage.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;
using namespace TableWindow;

namespace {

// A tool-row button's x: each fits its text with 3 pixels each side.
int ButtonWidth(const char* text)
{
    return GetTextWidth(text) + 6;
}

int ZoomButtonLeft()
{
    return kCentreLeft + 27 + ButtonWidth("Mark") + 2 + ButtonWidth("Erase") + 18;
}

// The pointer, the focus and the window's pixels are each test's alone: it runs on a display of
// its own.
using TableAreaWindow = OwnDisplayTest;

TEST_F(TableAreaWindow, CardsShowOnTheTableAndTheZoomToolChangesTheView)
{
    WindowImage empty;
    {
        TableRun run("");
        ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
        empty = run.SettledImage();
        ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
    }

    TableRun run("/spawnx 3 Inkwell Adept\r\n");
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    ASSERT_TRUE(
        WaitForFileContaining(run.folder.Path() + "/plugins/Quillmoor/logs/startup.txt", "spawns a card named", 30s))
        << run.folder.ReadFile("plugins/Quillmoor/logs/startup.txt");
    const WindowImage cards = run.SettledImage();
    EXPECT_GT(cards.CountDifferences(empty, kCentreLeft, kTableTop, kCentreWidth, kTableBottom - kTableTop), 500)
        << "the cards do not show on the table";
    EXPECT_EQ(cards.CountDifferences(empty, kCentreLeft, kTableBottom, kCentreWidth, kFunctionBarHeight), 0)
        << "the function-button bar changed";

    // The toggle in the corner shows the tool row over the table's top.
    ASSERT_TRUE(run.Click(kCentreLeft + kBar / 2, kToolRowTop + kBar / 2));
    WindowImage tools;
    WaitUntil(
        [&] {
            tools = run.SettledImage();
            return tools.CountDifferences(cards, kCentreLeft + 27, kToolRowTop + 1, 600, kBar - 2) > 200;
        },
        10s);
    EXPECT_GT(tools.CountDifferences(cards, kCentreLeft + 27, kToolRowTop + 1, 600, kBar - 2), 200) << "no tool row";

    // Zoom, then a drag up the table zooms in.
    const int x = kCentreLeft + kCentreWidth / 2;
    const int y = (kTableTop + kTableBottom) / 2;
    // A click that a busy display lets pass before the program takes it is given again; the
    // button shows selected (beyond its hover look) once its mode is on.
    const int zoomX = ZoomButtonLeft() + ButtonWidth("Zoom") / 2;
    const int rowY = kToolRowTop + kBar / 2;
    ASSERT_TRUE(
        RunXdotool({"mousemove", "--window", std::to_string(run.window), std::to_string(zoomX), std::to_string(rowY)}));
    const WindowImage hovered = run.SettledImage();
    bool zoomSelected = false;
    for (int attempt = 0; attempt < 3 && !zoomSelected; ++attempt) {
        ASSERT_TRUE(run.Click(zoomX, rowY));
        zoomSelected = WaitUntil(
            [&] {
                return WindowImage(run.display, run.window, kWidth, kHeight)
                           .CountDifferences(hovered, ZoomButtonLeft(), kToolRowTop + 1, ButtonWidth("Zoom"),
                                             kBar - 2) > 20;
            },
            5s);
    }
    ASSERT_TRUE(zoomSelected) << "the Zoom button does not show selected";
    run.Raise();
    const std::string window = std::to_string(run.window);
    auto grab = [&] { return WindowImage(run.display, run.window, kWidth, kHeight); };
    ASSERT_TRUE(RunXdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "mousedown", "1"}));
    // The table zooms as the drag goes: each step shows before the next is made, the last before
    // the button goes up.
    for (int step = 1; step <= 4; ++step) {
        const WindowImage before = grab();
        ASSERT_TRUE(RunXdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y - 20 * step)}));
        EXPECT_TRUE(WaitUntil(
            [&] {
                return grab().CountDifferences(before, kCentreLeft, kTableTop, kCentreWidth, kTableBottom - kTableTop) >
                       200;
            },
            10s))
            << "the table does not zoom at step " << step;
    }
    ASSERT_TRUE(RunXdotool("mouseup 1"));
    WindowImage zoomed;
    WaitUntil(
        [&] {
            zoomed = run.SettledImage();
            return zoomed.CountDifferences(tools, kCentreLeft, kTableTop, kCentreWidth, kTableBottom - kTableTop) >
                   2000;
        },
        10s);
    EXPECT_GT(zoomed.CountDifferences(tools, kCentreLeft, kTableTop, kCentreWidth, kTableBottom - kTableTop), 2000)
        << "the table looks the same after the zoom drag";

    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
    const std::string preferences = run.folder.ReadFile("secure/Preferences.txt");
    const size_t at = preferences.find("ZOOMFACTOR:");
    ASSERT_NE(at, std::string::npos);
    // The drag counts from the zoom at the press, not from zero (which would give about 4).
    const float zoom = std::stof(preferences.substr(at + 11));
    EXPECT_NEAR(zoom, 1.8f, 0.05f) << "an 80-pixel drag zooms in by 0.8";
}

// The card preview column: the card back until a card is pointed at.
constexpr int kPreviewWidth = 200;
constexpr int kPreviewHeight = 280;

TEST_F(TableAreaWindow, APointedCardShowsInThePreviewAndCtrlClickTurnsItOver)
{
    // Where the card lies: the table with it against the table without it. The pointer waits on
    // the preview column's empty lower end, where no widget's tooltip can show.
    const auto parkPointer = [](TableRun& run) {
        run.Raise();
        return RunXdotool({"mousemove", "--window", std::to_string(run.window), std::to_string(kPreviewWidth / 2),
                           std::to_string(kBar + kPreviewHeight - 20)});
    };
    WindowImage empty;
    {
        TableRun run("");
        ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
        ASSERT_TRUE(parkPointer(run));
        empty = run.SettledImage();
        ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
    }
    TableRun run("/spawnx 1 Inkwell Adept\r\n");
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    ASSERT_TRUE(
        WaitForFileContaining(run.folder.Path() + "/plugins/Quillmoor/logs/startup.txt", "spawns a card named", 30s));
    ASSERT_TRUE(parkPointer(run));
    const WindowImage card = run.SettledImage();
    int middleX = 0;
    int middleY = 0;
    ASSERT_TRUE(MiddleOfDifferences(card, empty, middleX, middleY)) << "the card does not show";
    EXPECT_EQ(card.CountDifferences(empty, 0, kBar, kPreviewWidth, kPreviewHeight), 0)
        << "the preview changed before anything was pointed at";

    // Pointing at the card shows it in the preview column.
    const std::string window = std::to_string(run.window);
    const std::string x = std::to_string(middleX);
    const std::string y = std::to_string(middleY);
    run.Raise();
    ASSERT_TRUE(RunXdotool({"mousemove", "--window", window, x, y}));
    WindowImage pointed;
    const auto previewChanged = [&] {
        pointed = run.SettledImage();
        return pointed.CountDifferences(card, 0, kBar, kPreviewWidth, kPreviewHeight) > 2000;
    };
    // A motion that a busy display lets pass unseen is made again.
    for (int attempt = 0; attempt < 3 && !WaitUntil(previewChanged, 5s); ++attempt)
        ASSERT_TRUE(RunXdotool({"mousemove", "--window", window, x, std::to_string(std::stoi(y) + 1 - attempt % 2)}));
    EXPECT_GT(pointed.CountDifferences(card, 0, kBar, kPreviewWidth, kPreviewHeight), 2000)
        << "the pointed card does not show in the preview";

    // Ctrl-click turns it over: its face gives way to the card back.
    run.Raise();
    ASSERT_TRUE(RunXdotool({"keydown", "ctrl", "click", "1", "keyup", "ctrl"}));
    // A square well inside the card: a table card is some 45 pixels wide.
    constexpr int kSquare = 20;
    const int left = middleX - kSquare / 2;
    const int top = middleY - kSquare / 2;
    WindowImage flipped;
    WaitUntil(
        [&] {
            flipped = run.SettledImage();
            return flipped.CountDifferences(pointed, left, top, kSquare, kSquare) > kSquare * kSquare / 4;
        },
        10s);
    EXPECT_GT(flipped.CountDifferences(pointed, left, top, kSquare, kSquare), kSquare * kSquare / 4)
        << "the card looks the same after Ctrl-click";
    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
