// The screens' widget pointers: the widget layer reads their toolkit part, and a reset clears
// every pointer without freeing a widget.
#include "screens/StateWidgets.h"
#include "ui/ToolkitWindows.h"

#include "support/TestState.h"

#include <gtest/gtest.h>

namespace {

TEST(StateWidgetsTest, TheWidgetLayerReadsTheScreensWindows)
{
    TestState state;
    // Widgets of the stack: freeing any of them would fail at once.
    int root = 0;
    GetWidgets().mainWindow = reinterpret_cast<ViewportClass*>(&root);
    GetWidgets().fileBrowser.cancelButton = reinterpret_cast<ButtonClass*>(&root);

    EXPECT_EQ(GetToolkitWindows().mainWindow, reinterpret_cast<ViewportClass*>(&root));
    EXPECT_EQ(GetToolkitWindows().fileBrowser.cancelButton, reinterpret_cast<ButtonClass*>(&root));
    ResetWindowPointers();
}

TEST(StateWidgetsTest, ResetWindowPointersClearsEveryWidgetPointerAndFreesNothing)
{
    TestState state;
    int field = 0;
    int selector = 0;
    StateWidgets& widgets = GetWidgets();
    widgets.mainWindow = reinterpret_cast<ViewportClass*>(&field);
    widgets.messageBox.buttons[2] = reinterpret_cast<ButtonClass*>(&field);
    widgets.gameLogField = reinterpret_cast<TextFieldClass*>(&field);
    widgets.recentIPSelector = reinterpret_cast<PullDownSelectorClass*>(&selector);
    widgets.revealWindows[9].seatToggles[9] = reinterpret_cast<ButtonClass*>(&field);
    widgets.stats.statButtons[10][9][3] = reinterpret_cast<ButtonClass*>(&field);

    ResetWindowPointers();

    EXPECT_EQ(GetToolkitWindows().mainWindow, nullptr);
    EXPECT_EQ(widgets.messageBox.buttons[2], nullptr);
    EXPECT_EQ(widgets.gameLogField, nullptr);
    EXPECT_EQ(widgets.recentIPSelector, nullptr);
    EXPECT_EQ(widgets.revealWindows[9].seatToggles[9], nullptr);
    EXPECT_EQ(widgets.stats.statButtons[10][9][3], nullptr);
}

}  // namespace
