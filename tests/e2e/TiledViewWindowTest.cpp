// The deck editor's tiled view on the real program's window: the space bar over the library tiles
// its cards over the right column under the blue "Viewing tiled cards..." box, the card under the
// pointer shows in the card preview, the pointer over the preview carries the blue "Zooming Tiled
// Cards" hint, and the space bar again ends the view, and with it the zoom drag a press on the
// preview holds.
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/TableWindowRun.h"
#include "support/TiledCardsBox.h"
#include "support/WindowImage.h"

#include <chrono>
#include <string>
#include <thread>

namespace E2E_FILE {

using namespace std::chrono_literals;
using namespace TableWindow;
using namespace TiledCardsBox;

namespace {

using TiledViewWindow = OwnDisplayTest;

// The "Deck Editor" view tab on the menu bar: the second of the view tabs, 127 wide and 2 apart,
// left of "Preferences".
constexpr int kDeckEditorTabX = 520 - 2 * 129;
// The deck editor's right column starts where the game window's centre column does; the lower
// stack, whose first panel is the library, lies under the 300-pixel deck list panel and its bar.
constexpr int kRightLeft = kCentreLeft;
constexpr int kLowerStackTop = kBar + 300 + 4;
// The card preview at the top of the left column.
constexpr int kPreviewWidth = 200;
constexpr int kPreviewHeight = 280;

bool IsLit(const Pixel& p)
{
    return p.red + p.green + p.blue > 60;
}

TEST_F(TiledViewWindow, TheSpaceBarOverTheLibraryTilesItsCardsAndTheHoveredOneShowsInThePreview)
{
    TableRun run("");
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    const WindowImage table = run.SettledImage();
    const std::string window = std::to_string(run.window);
    auto grab = [&] {
        run.Raise();
        return WindowImage(run.display, run.window, kWidth, kHeight);
    };

    // The deck editor's view replaces the game table's.
    WindowImage editor;
    const int rightArea = (kWidth - kRightLeft) * (kHeight - kBar);
    ASSERT_TRUE(WaitUntil(
        [&] {
            run.Click(kDeckEditorTabX, kBar / 2);
            editor = grab();
            return editor.CountDifferences(table, kRightLeft, kBar, kWidth - kRightLeft, kHeight - kBar) >
                   rightArea / 4;
        },
        20s))
        << "the deck editor does not show";
    // The library draws its rows of card names inside its panel's border; a tree without the
    // library's panel has a bare panel there.
    const Pixel ground = editor.At(kRightLeft + 400, kHeight - 30);
    const int inset = 10;
    const int libraryInk = editor.Count(kRightLeft + inset, kLowerStackTop + inset, kWidth - kRightLeft - 2 * inset,
                                        kHeight - kLowerStackTop - 2 * inset,
                                        [&](const Pixel& p) {
                                            return p.red != ground.red || p.green != ground.green ||
                                                   p.blue != ground.blue;
                                        });
    if (libraryInk < 300)
        GTEST_SKIP() << "the library list is not built in this tree";
    EXPECT_LT(WhiteShare(editor), 20) << "the tiled box before the view is on";

    // The space bar with the pointer over the library.
    const int overLibraryX = kRightLeft + 300;
    const int overLibraryY = (kLowerStackTop + kHeight) / 2;
    // Each press flips the view, so a press is given again only when the last one never arrived.
    WindowImage tiled;
    bool shown = false;
    for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
        RunXdotool({"windowfocus", "--sync", window});
        RunXdotool({"mousemove", "--window", window, std::to_string(overLibraryX), std::to_string(overLibraryY),
                    "sleep", "0.2", "mousemove", "--window", window, std::to_string(overLibraryX + 1),
                    std::to_string(overLibraryY), "sleep", "0.2", "key", "--window", window, "space"});
        shown = WaitUntil(
            [&] {
                tiled = grab();
                return WhiteShare(tiled) > 50;
            },
            8s);
    }
    ASSERT_TRUE(shown) << "no \"Viewing tiled cards\" box: " << WhiteShare(tiled) << "% white";
    EXPECT_GT(BluePixels(tiled), 40) << "the box's blue text";
    // The cards' pictures under the box, where the deck list panel showed before.
    const int tileBand = 60;
    EXPECT_GT(tiled.CountDifferences(editor, kRightLeft, kBoxTop + kBoxHeight, 400, tileBand), 400 * tileBand / 3);

    // The pointer on the first tile: its card fills the preview.
    const WindowImage beforeHover = grab();
    WindowImage hovered;
    const int tileX = kRightLeft + 10;
    const int tileY = kBoxTop + kBoxHeight + 40;
    const bool previewed = WaitUntil(
        [&] {
            RunXdotool({"mousemove", "--window", window, std::to_string(tileX), std::to_string(tileY), "sleep", "0.2",
                        "mousemove", "--window", window, std::to_string(tileX + 1), std::to_string(tileY)});
            hovered = grab();
            return hovered.CountDifferences(beforeHover, 0, kBar, kPreviewWidth, kPreviewHeight) >
                   kPreviewWidth * kPreviewHeight / 10;
        },
        15s);
    EXPECT_TRUE(previewed) << "the preview did not change for the hovered tile";
    EXPECT_GT(hovered.Count(0, kBar, kPreviewWidth, kPreviewHeight, IsLit), kPreviewWidth * kPreviewHeight / 3)
        << "no picture in the preview";

    // Over the preview, where the zoom drag starts, the pointer carries the blue zoom hint; over
    // the tiles it does not.
    const int hintX = 20;
    const int hintY = kBar + kPreviewHeight / 2;
    const auto hintInk = [&](const WindowImage& image) {
        return image.Count(hintX, hintY - 20, kPreviewWidth - hintX, 24, IsBlue);
    };
    WindowImage zooming;
    const bool hinted = WaitUntil(
        [&] {
            RunXdotool({"mousemove", "--window", window, std::to_string(hintX), std::to_string(hintY), "sleep", "0.2",
                        "mousemove", "--window", window, std::to_string(hintX + 1), std::to_string(hintY)});
            zooming = grab();
            return hintInk(zooming) > hintInk(hovered) + 30;
        },
        15s);
    EXPECT_TRUE(hinted) << "no zoom hint at the pointer over the preview: " << hintInk(zooming) << " blue pixels";
    const auto tileInk = [&](const WindowImage& image) { return image.Count(tileX, tileY - 20, 150, 24, IsBlue); };
    EXPECT_LE(tileInk(hovered), tileInk(zooming) + 10) << "a hint at the pointer over the tiles";

    // The space bar again: the list view comes back. Pressed while a press on the preview holds
    // the zoom drag, it ends the drag too: the pointer then moving up, which would have grown the
    // tiles, scales nothing.
    const auto spaceUntil = [&](bool tiledShown, WindowImage& image) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            RunXdotool({"key", "--window", window, "space"});
            if (WaitUntil(
                    [&] {
                        image = grab();
                        return tiledShown ? WhiteShare(image) > 50 : WhiteShare(image) < 20;
                    },
                    8s))
                return true;
        }
        return false;
    };
    // The tiles as they stand once the pictures of the first row have come: two looks a second
    // apart agree.
    const auto tileRow = [&](const WindowImage& a, const WindowImage& b) {
        return a.CountDifferences(b, kRightLeft, kBoxTop + kBoxHeight, 400, tileBand);
    };
    WindowImage loaded = grab();
    WaitUntil(
        [&] {
            std::this_thread::sleep_for(1s);
            const WindowImage next = grab();
            const bool same = tileRow(next, loaded) < 50;
            loaded = next;
            return same;
        },
        20s);
    WindowImage back;
    ASSERT_TRUE(RunXdotool({"mousedown", "1", "sleep", "0.3"}));
    const bool ended = spaceUntil(false, back);
    RunXdotool({"mousemove", "--window", window, std::to_string(hintX), std::to_string(kBar + 10), "sleep", "0.3",
                "mouseup", "1", "sleep", "0.3"});
    EXPECT_TRUE(ended) << "the tiled view stays: " << WhiteShare(back) << "% white";

    // Tiled again over the library, the tiles are the size they were.
    RunXdotool({"mousemove", "--window", window, std::to_string(overLibraryX), std::to_string(overLibraryY), "sleep",
                "0.2", "mousemove", "--window", window, std::to_string(overLibraryX + 1), std::to_string(overLibraryY),
                "sleep", "0.2"});
    WindowImage again;
    ASSERT_TRUE(spaceUntil(true, again)) << "no tiled view the second time";
    EXPECT_LT(tileRow(again, loaded), 400 * tileBand / 20) << "the tiles were scaled after the space bar";
    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
