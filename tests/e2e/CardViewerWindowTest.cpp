// The card viewer on the real program's window: with the side text switched on, the text of the
// table card under the pointer stands in a box on the viewer's lower edge, not beside the pointer.
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/TableWindowRun.h"
#include "support/WindowImage.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;
using namespace TableWindow;

namespace {

using CardViewerWindow = OwnDisplayTest;

// The viewer is the left column's card preview, 200 wide and CARDHEIGHT (280) high under the menu
// bar; the stats area's header under it holds the side text's switch, 127 pixels from the left.
constexpr int kViewerWidth = 200;
constexpr int kViewerBottom = kBar + 280;
constexpr int kSideTextX = 127;
constexpr int kSideTextY = kViewerBottom + 4 + kBar / 2;

bool IsPaper(const Pixel& p)
{
    return p.red > 235 && p.green > 235 && p.blue > 235;
}

// The middle of the card's light face on the table; false when none shows.
bool FindCard(const WindowImage& image, int& x, int& y)
{
    std::vector<int> xs;
    std::vector<int> ys;
    for (int row = kTableTop; row < kTableBottom; ++row)
        for (int column = kCentreLeft; column < kCentreRight; ++column) {
            const Pixel p = image.At(column, row);
            if (p.red > 180 && p.green > 180 && p.blue > 150) {
                xs.push_back(column);
                ys.push_back(row);
            }
        }
    if (xs.size() < 50)
        return false;
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    x = xs[xs.size() / 2];
    y = ys[ys.size() / 2];
    return true;
}

TEST_F(CardViewerWindow, TheCardsTextStandsOnTheViewersLowerEdgeNotAtThePointer)
{
    TableRun run("/spawnx 1 Inkwell Adept\r\n");
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    const WindowImage start = run.SettledImage();
    int cardX = 0;
    int cardY = 0;
    ASSERT_TRUE(FindCard(start, cardX, cardY)) << "the card does not show";
    ASSERT_TRUE(run.Click(kSideTextX, kSideTextY));

    // The pointer on the card: the viewer takes it and its text.
    const std::string window = std::to_string(run.window);
    const int viewerBand = 40;
    auto boxShare = [&](const WindowImage& image) {
        return image.Count(4, kViewerBottom - viewerBand, kViewerWidth - 8, viewerBand, IsPaper) * 100 /
               ((kViewerWidth - 8) * viewerBand);
    };
    WindowImage shown;
    const bool boxed = WaitUntil(
        [&] {
            RunXdotool({"mousemove", "--window", window, std::to_string(cardX), std::to_string(cardY), "sleep", "0.2",
                        "mousemove", "--window", window, std::to_string(cardX + 1), std::to_string(cardY)});
            shown = WindowImage(run.display, run.window, kWidth, kHeight);
            return boxShare(shown) > 60;
        },
        15s);
    EXPECT_TRUE(boxed) << "no text box on the viewer's lower edge: " << boxShare(shown) << "% light";
    EXPECT_LT(boxShare(start), 5) << "a box before any card was shown";
    // Above the card, where a box at the pointer would stand, the table shows.
    EXPECT_LT(shown.Count(cardX - 10, cardY - 130, 190, 90, IsPaper), 50) << "a text box at the pointer";
    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
