// The state object's operations on the plug-in: the token selector and the phase images.
#include "core/State.h"
#include "plugin/Plugin.h"
#include "ui/Image.h"
#include "ui/ImageGenericRecord.h"
#include "ui/ImageRef.h"
#include "ui/PullDownSelector.h"

#include "plugin/StatePhaseImages.h"
#include "plugin/StateTokens.h"
#include "support/SelectorLabels.h"
#include "support/StateInFolderTest.h"
#include "ui/DrawTestWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using StatePluginTest = StateInFolderTest;

TEST_F(StatePluginTest, TokenSelectorSkipsEmptyAndRepeatedNames)
{
    PullDownSelectorClass tokens;
    state.GetWidgets().tokenSelector = &tokens;
    PluginClass& plugin = *state.GetPlugin();
    const std::vector<std::string> names = {"Goblin", "", "goblin", "Soldier"};
    for (size_t i = 0; i < names.size(); ++i)
        plugin.SetRecentToken(static_cast<int>(i), names[i].c_str());
    plugin.SetNumRecentTokens(4);

    FillTokenSelector(state);
    EXPECT_EQ(SelectorLabels(tokens), (std::vector<std::string>{"Goblin", "Soldier"}));

    ReadTokenSelectorIntoPlugin(state);
    EXPECT_EQ(plugin.GetNumRecentTokens(), 2);
    EXPECT_STREQ(plugin.GetRecentToken(1), "Soldier");

    // Without a selector neither way changes anything.
    state.GetWidgets().tokenSelector = nullptr;
    FillTokenSelector(state);
    ReadTokenSelectorIntoPlugin(state);
    EXPECT_EQ(plugin.GetNumRecentTokens(), 2);
}

// Phase images are decoded into textures, so these tests need a real GL window and real images.
class PhaseImageTest : public StatePluginTest
{
protected:
    void SetUp() override
    {
        if (!DrawTestHasDisplay() || !OpenDrawTestWindow(64, 64))
            GTEST_SKIP() << "no display";
    }
    void TearDown() override { CloseDrawTestWindow(); }

    void CopyPhaseImage(int number)
    {
        std::string name = "plugins/Quillmoor/images/Phase" + std::to_string(number) + ".jpg";
        folder.CopyFixture(name, name);
    }
};

TEST_F(PhaseImageTest, LoadPhaseImagesEntersMissingPhaseImages)
{
    CopyPhaseImage(1);
    CopyPhaseImage(3);
    PluginClass& plugin = *state.GetPlugin();
    plugin.SetName("Quillmoor");
    plugin.SetNumPhases(4);
    plugin.SetPhaseImageSlot(3, 7);  // already has an image

    LoadPhaseImages(state);

    EXPECT_EQ(plugin.GetPhaseImageSlot(0), 0);
    EXPECT_EQ(plugin.GetPhaseImageSlot(1), -1);
    EXPECT_EQ(plugin.GetPhaseImageSlot(2), 1);
    EXPECT_EQ(plugin.GetPhaseImageSlot(3), 7);
    ASSERT_NE(state.GetGeneralImages()->GetImage(1), nullptr);
    EXPECT_STREQ(state.GetGeneralImages()->GetImage(1)->GetFilePath(), "plugins/Quillmoor/images/Phase3.jpg");
}

TEST_F(StatePluginTest, LoadPhaseImagesDoesNothingWithPhaseImagesOff)
{
    folder.WriteFile("plugins/Quillmoor/images/Phase1.jpg", "x");
    state.GetPlugin()->SetName("Quillmoor");
    state.GetPlugin()->SetNumPhases(1);
    state.GetDisplaySettings().isPhaseImages = false;
    LoadPhaseImages(state);
    EXPECT_EQ(state.GetPlugin()->GetPhaseImageSlot(0), -1);
    EXPECT_EQ(state.GetGeneralImages()->GetNumEntries(), 0);
}

TEST_F(PhaseImageTest, ShowPhaseImagePlacesOrHidesTheWidget)
{
    CopyPhaseImage(2);
    PluginClass& plugin = *state.GetPlugin();
    plugin.SetName("Quillmoor");
    plugin.SetNumPhases(2);
    LoadPhaseImages(state);
    ImageClass* image = state.GetGeneralImages()->GetImage(plugin.GetPhaseImageSlot(1));
    ASSERT_NE(image, nullptr);
    image->SetWidth(40);
    image->SetHeight(30);

    ImageRefClass widget;
    ObjectClass widthPanel;
    ObjectClass basePanel;
    widthPanel.SetWidth(300);
    basePanel.SetY(100);
    basePanel.SetHeight(50);
    StateWidgets& widgets = state.GetWidgets();
    widgets.phaseImage = &widget;
    widgets.phaseImageWidthPanel = &widthPanel;
    widgets.phaseImageBasePanel = &basePanel;

    ShowPhaseImage(state, 1);
    EXPECT_EQ(widget.GetImageSlot(), plugin.GetPhaseImageSlot(1));
    EXPECT_TRUE(widget.GetIsVisibleFlag());
    EXPECT_EQ(widget.GetX(), 260);
    EXPECT_EQ(widget.GetY(), 126);

    ShowPhaseImage(state, 0);  // no image for phase 0
    EXPECT_EQ(widget.GetImageSlot(), -1);
    EXPECT_FALSE(widget.GetIsVisibleFlag());

    widget.SetImageSlot(5);
    ShowPhaseImage(state, 2);  // not a phase: untouched
    EXPECT_EQ(widget.GetImageSlot(), 5);

    state.GetDisplaySettings().isPhaseImages = false;
    widget.SetIsVisible(true);
    ShowPhaseImage(state, 1);
    EXPECT_FALSE(widget.GetIsVisibleFlag());
    widgets = StateWidgets{};
}

}  // namespace
