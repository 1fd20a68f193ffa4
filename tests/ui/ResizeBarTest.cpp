// Tests of the resize bar: dragging the shared edge of side-by-side and stacked windows, the
// limits at either window's far edge, and the gates (locked windows, dialog windows, open lists).
#include "ui/widgets/ResizeBar.h"
#include "core/State.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/ToolkitWindows.h"
#include "ui/widgets/Viewport.h"

#include "WidgetTestWorld.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

namespace {

// Moves a resize bar by calling its mouse handlers directly and checks how it divides a root
// window between two neighbours. A test lays out the two windows, sets up the bar on them, then
// sends a motion, a press and drags. Results are read from the windows' sizes and from
// gChangeCalls, the number of change callbacks. While a test runs, the fixture's own skin and root
// are installed in the global places.
int gChangeCalls = 0;
void CountChange()
{
    ++gChangeCalls;
}

SDL_MouseButtonEvent Press()
{
    return MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
}

// Two windows of a 600 x 400 root: side by side (left 0..200, right 204..600) or stacked (upper
// y 204..400, lower 0..200).
class ResizeBarTest : public WorkFolderTest
{
protected:
    ResizeBarTest()
    {
        gChangeCalls = 0;
        skin.SetDefaultColors();
        previousSkin = gSkin;
        gSkin = &skin;
        root.Setup(nullptr, 0, 0, 600, 400);
        GetToolkitWindows().mainWindow = &root;
    }
    ~ResizeBarTest() override
    {
        GetToolkitWindows().mainWindow = nullptr;  // a member here, not the state's to delete
        gSkin = previousSkin;
    }

    void SideBySide()
    {
        // The windows come before the bar, which gets no coordinates of its own and is expected to
        // start at x 200, in the 4-pixel gap between them.
        first.Setup(&root, 0, 0, 200, 400);
        second.Setup(&root, 204, 0, 396, 400);
        bar.Setup(&root, &first, &second, 1, false);
        bar.SetChangeFunction(CountChange);
    }
    void Stacked()
    {
        first.Setup(&root, 0, 204, 600, 196);
        second.Setup(&root, 0, 0, 600, 200);
        bar.Setup(&root, &first, &second, 0, false);
        bar.SetChangeFunction(CountChange);
    }
    // Moves onto (x, y), presses and drags to each of the points.
    void Drag(int x, int y, std::initializer_list<std::pair<int, int>> points)
    {
        bar.OnMouseMotion(x, y);
        bar.OnMouseButton(Press(), x, y);
        for (const auto& [px, py] : points)
            bar.OnMouseDrag(px, py);
    }

    SkinClass skin;
    SkinClass* previousSkin = nullptr;
    ViewportClass root;
    ViewportClass first;
    ViewportClass second;
    ResizeBarClass bar;
    TestState state;
};

TEST_F(ResizeBarTest, ASideBySideBarMovesTheSharedEdge)
{
    SideBySide();
    EXPECT_EQ(bar.GetX(), 200);
    EXPECT_EQ(bar.GetHeight(), 400);
    EXPECT_STREQ(bar.GetName(), "Drag this resize bar left or right to reshape the adjacent windows. You can lock "
                                "resize bars in your preferences.");
    // Only steps in x count: 10 and 20 pixels make 200 + 30 = 230, and the last point, which
    // differs only in y, calls nothing.
    Drag(201, 100, {{211, 100}, {231, 100}, {231, 120}});
    EXPECT_EQ(first.GetWidth(), 230);
    EXPECT_EQ(second.GetX(), 234);
    EXPECT_EQ(second.GetWidth(), 366);
    EXPECT_EQ(gChangeCalls, 2) << "once per step that moved";

    // Far beyond the root the edge stops where one window reaches 0 and the other has 600 - 4 =
    // 596, as the gap stays.
    bar.OnMouseDrag(5000, 100);
    EXPECT_EQ(second.GetWidth(), 0);
    EXPECT_EQ(first.GetWidth(), 596);
    bar.OnMouseDrag(-5000, 100);
    EXPECT_EQ(first.GetWidth(), 0);
    EXPECT_EQ(second.GetWidth(), 596);
}

TEST_F(ResizeBarTest, AStackedBarMovesTheLowerEdgeOfTheUpperWindow)
{
    Stacked();
    EXPECT_EQ(bar.GetY(), 200);
    // y grows upwards, so 20 pixels more lift the bottom of the upper window to 224; its top stays
    // at 400, which leaves a height of 176.
    Drag(100, 201, {{100, 221}});
    EXPECT_EQ(first.GetY(), 224);
    EXPECT_EQ(first.GetHeight(), 176);
    EXPECT_EQ(second.GetHeight(), 220);
    bar.OnMouseDrag(100, 5000);
    EXPECT_EQ(first.GetHeight(), 0);
    EXPECT_EQ(second.GetHeight(), 396);
}

TEST_F(ResizeBarTest, LockedWindowsDialogsAndOpenListsKeepTheBarStill)
{
    ViewportClass join;
    join.Setup(&root, 300, 100, 100, 100);
    // Each pass turns on one gate and leaves the other two off. The join window does not cover the
    // point (201, 100), so its mere presence has to block the bar.
    for (int gate = 0; gate < 3; ++gate) {
        SideBySide();
        bar.SetIsMouseOver(false);
        gState->GetDisplaySettings().isWindowsLocked = gate == 0;
        GetToolkitWindows().joinByIpWindow = gate == 1 ? &join : nullptr;
        gState->SetIsMouseDown(gate == 2);
        Drag(201, 100, {{231, 100}});
        EXPECT_FALSE(bar.GetIsMouseOver()) << "gate " << gate;
        EXPECT_EQ(first.GetWidth(), 200) << "gate " << gate;
    }
    GetToolkitWindows().joinByIpWindow = nullptr;
}

}  // namespace
