// What the table's view and the zone viewers tell their panel they paint over: a panel leaves its
// background unpainted there, so every pixel claimed must come out the same whatever lay below.
#include "screens/tableview/ViewWidgets.h"

#include "table/RevealedView.h"
#include "ui/DrawTestWindow.h"
#include "ui/draw/PixelRect.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Draws each widget twice, over two different clear colours, and compares the frames inside the
// rectangles the widget reports through AddOpaqueRects. A difference there means the background
// showed through a pixel the widget claimed. The claimed area is checked against an expected
// number as well, since a widget that claims nothing would pass the comparison without proving
// anything. Each case supplies a function that builds its widget, and all of them are drawn in a
// window of the size given here.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

class ViewWidgetsCoverTest : public DrawWindowTest<kWidth, kHeight>
{
protected:
    // The window's pixels after the widget draws over a clear of the given colour.
    static std::vector<unsigned char> DrawnOver(ObjectClass& widget, float red, float green, float blue)
    {
        DrawFrameOn(kWidth, kHeight, red, green, blue, [&widget] { widget.Draw(); });
        return ReadBackPixels(kWidth, kHeight);
    }

    // Pixels inside the claimed rectangles that differ between the two frames.
    static int ClaimedDifferences(const std::vector<PixelRect>& covers, const std::vector<unsigned char>& a,
                                  const std::vector<unsigned char>& b)
    {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                bool claimed = false;
                // A pixel under several rectangles still counts once; the right and upper bounds
                // are exclusive.
                for (const PixelRect& cover : covers)
                    claimed = claimed || (x >= cover.x && x < cover.x + cover.width && y >= cover.y &&
                                          y < cover.y + cover.height);
                // Three bytes a pixel, rows packed without padding: x 2, y 1 starts at byte (320 +
                // 2) * 3 = 966.
                const size_t i = (static_cast<size_t>(y) * kWidth + x) * 3;
                if (claimed && (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]))
                    ++count;
            }
        }
        return count;
    }
};

TEST_F(ViewWidgetsCoverTest, AViewClaimsOnlyPixelsItPaintsWhateverLayBelow)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<ObjectClass>()> make;
        // The summed area of the rectangles the widget must claim, 0 if it has to leave the
        // background to its panel.
        int claimedPixels;
    } cases[] = {
        {"the table's view, which clears its rectangle",
         [] {
             auto widget = std::make_unique<TableViewWidgetClass>();
             widget->Setup(nullptr, 20, 30, 200, 150);
             return widget;
         },
         200 * 150},
        {"the table's view reaching out of the window",
         [] {
             auto widget = std::make_unique<TableViewWidgetClass>();
             // Reaches to 500 x 400, but the claim must stop at the window: 320 - 200 = 120 wide,
             // 240 - 100 = 140 high.
             widget->Setup(nullptr, 200, 100, 300, 300);
             return widget;
         },
         120 * 140},
        {"a hidden table view",
         [] {
             auto widget = std::make_unique<TableViewWidgetClass>();
             widget->Setup(nullptr, 20, 30, 200, 150);
             // A hidden view that still claimed its box would leave a hole in the panel's
             // background.
             widget->SetIsVisible(false);
             return widget;
         },
         0},
        {"a zone viewer, which fills its box",
         [] {
             auto widget = std::make_unique<ZoneViewWidgetClass>(std::make_unique<ZoneViewportClass>());
             widget->Setup(nullptr, 10, 10, 280, 70);
             return widget;
         },
         280 * 70},
        {"a revealed slot, whose grid leaves what lay below showing",
         [] {
             auto widget = std::make_unique<ZoneViewWidgetClass>(std::make_unique<RevealedViewportClass>());
             // Same box as the zone viewer above; only the viewport inside differs, so the claim
             // has to depend on it.
             widget->Setup(nullptr, 10, 10, 280, 70);
             return widget;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ObjectClass> widget = c.make();
        std::vector<PixelRect> covers;
        widget->AddOpaqueRects(covers);
        int claimed = 0;
        // Areas are simply added, so overlapping rectangles would count their shared pixels twice.
        for (const PixelRect& cover : covers)
            claimed += cover.width * cover.height;
        EXPECT_EQ(claimed, c.claimedPixels);
        // Magenta and green are opposite in all three channels, so a pixel left unpainted or
        // clearly blended with the background differs between the frames.
        const std::vector<unsigned char> onMagenta = DrawnOver(*widget, 1.0f, 0.0f, 1.0f);
        const std::vector<unsigned char> onGreen = DrawnOver(*widget, 0.0f, 1.0f, 0.0f);
        EXPECT_EQ(ClaimedDifferences(covers, onMagenta, onGreen), 0);
    }
}

}  // namespace
