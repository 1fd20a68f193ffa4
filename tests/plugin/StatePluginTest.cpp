// The state object's operations on the plug-in: the phase images.
#include "core/State.h"
#include "plugin/Plugin.h"
#include "ui/images/Image.h"
#include "ui/images/ImageGenericRecord.h"

#include "plugin/StatePhaseImages.h"
#include "support/PhaseImageTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using StatePluginTest = StateInFolderTest;

TEST_F(PhaseImageTest, LoadPhaseImagesEntersMissingPhaseImages)
{
    // Image files count from 1 and phase slots from 0, so these two files belong to phases 0 and
    // 2.
    CopyPhaseImage(1);
    CopyPhaseImage(3);
    PluginClass& plugin = *state.GetPlugin();
    plugin.SetName("Quillmoor");
    plugin.SetNumPhases(4);
    plugin.SetPhaseImageSlot(3, 7);  // already has an image

    LoadPhaseImages(state);

    // Found images are appended in phase order, which gives phase 0 image 0 and phase 2 image 1.
    // Phase 1 has no file and stays at -1, and the slot already set to 7 is not replaced.
    EXPECT_EQ(plugin.GetPhaseImageSlot(0), 0);
    EXPECT_EQ(plugin.GetPhaseImageSlot(1), -1);
    EXPECT_EQ(plugin.GetPhaseImageSlot(2), 1);
    EXPECT_EQ(plugin.GetPhaseImageSlot(3), 7);
    ASSERT_NE(state.GetGeneralImages()->GetImage(1), nullptr);
    EXPECT_STREQ(state.GetGeneralImages()->GetImage(1)->GetFilePath(), "plugins/Quillmoor/images/Phase3.jpg");
}

TEST_F(StatePluginTest, LoadPhaseImagesDoesNothingWithPhaseImagesOff)
{
    // The file is there, so only the display setting below can be what keeps the image from being
    // entered.
    folder.WriteFile("plugins/Quillmoor/images/Phase1.jpg", "x");
    state.GetPlugin()->SetName("Quillmoor");
    state.GetPlugin()->SetNumPhases(1);
    state.GetDisplaySettings().isPhaseImages = false;
    LoadPhaseImages(state);
    EXPECT_EQ(state.GetPlugin()->GetPhaseImageSlot(0), -1);
    EXPECT_EQ(state.GetGeneralImages()->GetNumEntries(), 0);
}

}  // namespace
