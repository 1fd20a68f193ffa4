// The legacy program's top windows: the file browser, 602 wide, without the folder, gallery,
// pack-sending and listening controls, its delete button in capitals; neither it nor the Edit
// Notes window has a control that carries a tooltip.
#include "core/State.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Viewport.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

namespace {

class LegacyTopWindows : public WorkFolderTest
{
protected:
    TestState state;
};

TEST_F(LegacyTopWindows, TheFileBrowserIsNarrowerAndLacksTheLaterControlsAndTooltips)
{
    BuildAllWindows();
    const FileBrowserWidgets& widgets = GetWidgets().fileBrowser;
    ASSERT_NE(widgets.window, nullptr);
    EXPECT_EQ(widgets.window->GetWidth(), 602);
    EXPECT_EQ(widgets.openFolderButton, nullptr);
    EXPECT_EQ(widgets.galleryButton, nullptr);
    EXPECT_EQ(widgets.sendToButton, nullptr);
    EXPECT_EQ(widgets.zoneSelector, nullptr);
    EXPECT_EQ(widgets.listenButton, nullptr);
    ASSERT_NE(widgets.deleteButton, nullptr);
    EXPECT_STREQ(widgets.deleteButton->GetText(), "Delete Selected Item");
    for (int i = 0; i < widgets.window->GetNumChildren(); ++i)
        EXPECT_STREQ(widgets.window->GetChild(i)->GetName(), "") << i;
}

TEST_F(LegacyTopWindows, TheEditNotesWindowCarriesNoTooltips)
{
    BuildAllWindows();
    const ViewportClass* window = GetWidgets().editNotesWindow;
    ASSERT_NE(window, nullptr);
    ASSERT_GT(window->GetNumChildren(), 0);
    for (int i = 0; i < window->GetNumChildren(); ++i)
        EXPECT_STREQ(window->GetChild(i)->GetName(), "") << i;
}

}  // namespace
