// Tests of the reveal windows' placement: stacking when they overlap or leave the window, keeping
// them on the screen, finding the one under the mouse and moving one by its title bar.
#include "screens/tableview/RevealWindows.h"
#include "core/State.h"
#include "game/RevealSlots.h"
#include "screens/StateWidgets.h"
#include "ui/Input.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/Viewport.h"

#include "support/TestState.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

constexpr int kScreenWidth = 1000;
constexpr int kScreenHeight = 700;

class RevealWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gState->SetScreenWidth(kScreenWidth);
        gState->SetScreenHeight(kScreenHeight);
        for (int i = 0; i < StateWidgets::kNumRevealWindows; ++i) {
            windows.push_back(std::make_unique<ViewportClass>());
            Window(i)->SetWidth(610);
            Window(i)->SetHeight(85);
            Window(i)->SetIsVisible(false);
            GetWidgets().revealWindows[i].window = Window(i);
        }
    }

    ViewportClass* Window(int i) { return windows[i].get(); }

    void Show(int i, int x, int y)
    {
        Window(i)->SetIsVisible(true);
        Window(i)->SetX(x);
        Window(i)->SetY(y);
    }

    std::vector<std::unique_ptr<ViewportClass>> windows;
    TestState state;
};

TEST_F(RevealWindowsTest, ArrangeStacksOnlyWhenWindowsMeetOrLeaveTheScreen)
{
    // Apart: nothing moves.
    Show(0, 100, 100);
    Show(3, 100, 300);
    ArrangeRevealWindows();
    EXPECT_EQ(Window(0)->GetY(), 100);
    EXPECT_EQ(Window(3)->GetY(), 300);

    // Edges that only touch count as overlapping: the shown ones stack in slot order at x 55.
    Window(3)->SetY(185);
    ArrangeRevealWindows();
    EXPECT_EQ(Window(0)->GetX(), 55);
    EXPECT_EQ(Window(0)->GetY(), kScreenHeight - 85 - 20);
    EXPECT_EQ(Window(3)->GetX(), 55);
    EXPECT_EQ(Window(3)->GetY(), kScreenHeight - 85 - 20 - 85 - 10);

    // A window beyond the screen stacks them too; a hidden one is not placed.
    Window(0)->SetX(kScreenWidth + 1);
    Window(5)->SetY(-500);
    ArrangeRevealWindows();
    EXPECT_EQ(Window(0)->GetX(), 55);
    EXPECT_EQ(Window(5)->GetY(), -500);
}

TEST_F(RevealWindowsTest, KeepOnScreenAndFindUnderTheMouse)
{
    Show(2, -40, 650);
    RevealSlotKeepOnScreen(2);
    EXPECT_EQ(Window(2)->GetX(), 5);
    EXPECT_EQ(Window(2)->GetY(), kScreenHeight - 85 - 15);
    Window(4)->SetX(-40);
    RevealSlotKeepOnScreen(4);
    EXPECT_EQ(Window(4)->GetX(), -40) << "hidden windows stay";

    AddRevealWindowsToInput();
    EXPECT_EQ(FindFloatingWindowAt(10, kScreenHeight - 50), Window(2));
    EXPECT_EQ(FindFloatingWindowAt(700, 10), nullptr);
    Show(1, 0, kScreenHeight - 100);
    EXPECT_EQ(FindFloatingWindowAt(10, kScreenHeight - 50), Window(1)) << "the lowest-numbered one wins";
    SetFloatingWindows({});
}

TEST_F(RevealWindowsTest, DragByTheTitleBarRecordsTheGrabAndEndsInsideTheWindow)
{
    Show(6, 200, 200);
    InputState& input = gState->GetInputState();
    input.mouseX = 230;
    input.mouseY = 250;
    ToggleRevealWindowDrag(6);
    const RevealState& reveal = gState->GetRevealState();
    EXPECT_TRUE(reveal.isMoving[6]);
    EXPECT_EQ(reveal.grabOffsetX[6], 30);
    EXPECT_EQ(reveal.grabOffsetY[6], 50);

    // Dropped past the right and top edges.
    Window(6)->SetX(900);
    Window(6)->SetY(690);
    ToggleRevealWindowDrag(6);
    EXPECT_FALSE(reveal.isMoving[6]);
    EXPECT_EQ(Window(6)->GetX(), kScreenWidth - 610 - 5);
    EXPECT_EQ(Window(6)->GetY(), kScreenHeight - 85 - 40);
}

TEST_F(RevealWindowsTest, SlotsOutsideTheTenChangeNothing)
{
    // Every window shown off the screen and grabbed nowhere: a call that reached any of them
    // would move it or start a drag.
    for (int i = 0; i < StateWidgets::kNumRevealWindows; ++i)
        Show(i, -40, kScreenHeight + 50);
    InputState& input = gState->GetInputState();
    input.mouseX = 300;
    input.mouseY = 300;
    ClearNeedsRedraw();

    for (int slot : {-1, 10, 11, INT_MIN, INT_MAX}) {
        RevealSlotKeepOnScreen(slot);
        ToggleRevealWindowDrag(slot);
        ToggleRevealWindowDrag(slot);  // a second toggle would end a drag the first began
        RevealSlotDeselectAll(slot);
    }
    const RevealState& reveal = gState->GetRevealState();
    for (int i = 0; i < StateWidgets::kNumRevealWindows; ++i) {
        EXPECT_EQ(Window(i)->GetX(), -40) << i;
        EXPECT_EQ(Window(i)->GetY(), kScreenHeight + 50) << i;
        EXPECT_FALSE(reveal.isMoving[i]) << i;
        EXPECT_EQ(reveal.grabOffsetX[i], 0) << i;
    }
    EXPECT_FALSE(GetNeedsRedraw());
}

}  // namespace
