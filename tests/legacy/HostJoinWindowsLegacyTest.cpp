// The legacy program's hosting and join windows: their own sizes under the menu bar, no proxy
// test, override or spectators switch, and a proxy switch that simply flips; its window set has no
// message box window.
#include "core/State.h"
#include "game/Game.h"
#include "screens/lobby/HostJoinCallbacks.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

namespace {

class LegacyHostJoinWindowsTest : public WorkFolderTest
{
protected:
    TestState state;
};

TEST_F(LegacyHostJoinWindowsTest, TheWindowsHaveTheirOwnSizesKeepTheirTopAndLackTheProxyTestControls)
{
    BuildAllWindows();
    const StateWidgets& widgets = GetWidgets();
    const int top = gState->GetScreenHeight() - 14;
    ASSERT_NE(widgets.joinByIpWindow, nullptr);
    EXPECT_EQ(widgets.joinByIpWindow->GetWidth(), 200);
    EXPECT_EQ(widgets.joinByIpWindow->GetHeight(), 250);
    EXPECT_EQ(widgets.joinByIpWindow->GetTop(), top);
    EXPECT_EQ(widgets.gameHostingWindow->GetWidth(), 260);
    EXPECT_EQ(widgets.gameHostingWindow->GetHeight(), 250);
    EXPECT_EQ(widgets.gameHostingWindow->GetTop(), top);
    // The window set ends with the ten reveal windows: there is no message box window.
    EXPECT_EQ(widgets.messageBox.window, nullptr);
    EXPECT_EQ(widgets.mainWindow->GetNumChildren(), 20);

    const HostJoinWidgets& hostJoin = widgets.hostJoin;
    EXPECT_EQ(hostJoin.spectatorsToggle, nullptr);
    EXPECT_EQ(hostJoin.overrideToggle, nullptr);
    EXPECT_EQ(hostJoin.proxyTutorialButton, nullptr);
    EXPECT_STREQ(hostJoin.proxyTestNote->GetText(), "Result:Not tested");
    EXPECT_STREQ(hostJoin.hostButton->GetText(), "Host");
    EXPECT_STREQ(hostJoin.joinButton->GetText(), "Connect");
    EXPECT_STREQ(widgets.joinIpField->GetText(), "127.0.0.1");
    EXPECT_STREQ(hostJoin.gameNameField->GetText(), "My Cleverly Named Game");
    EXPECT_TRUE(hostJoin.hostPasswordField->GetIsTextSecret());
    EXPECT_TRUE(hostJoin.joinPasswordField->GetIsTextSecret());
}

TEST_F(LegacyHostJoinWindowsTest, TheProxySwitchFlipsWhateverTheStoredResultAndTurnsAdvertisingOnWithIt)
{
    BuildAllWindows();
    ButtonClass* proxy = GetWidgets().hostJoin.proxyToggle;
    gState->SetProxyTestResultType(1);
    gState->GetGame().SetIsAdvertised(false);
    UseProxyToggleFunction();
    EXPECT_TRUE(proxy->GetToggleState());
    EXPECT_TRUE(gState->GetGame().GetIsAdvertised());
    UseProxyToggleFunction();
    EXPECT_FALSE(proxy->GetToggleState());
    EXPECT_TRUE(gState->GetGame().GetIsAdvertised()) << "switching the proxy off leaves advertising";
}

}  // namespace
