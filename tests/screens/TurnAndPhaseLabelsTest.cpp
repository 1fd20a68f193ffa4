// Tests of the turn and phase widgets: the phase image placed by its panels or hidden.
#include "screens/gamewindow/TurnAndPhaseLabels.h"

#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "plugin/StatePhaseImages.h"
#include "ui/images/Image.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/images/ImageRef.h"

#include "support/PhaseImageTest.h"

#include <gtest/gtest.h>

namespace {

// Sets up one phase image of known size and two panels, then calls ShowPhaseImage for a phase with
// an image, one without, an index past the last phase, and with phase images switched off. The
// same widget serves all four calls, so each step starts from the state the one before left.
TEST_F(PhaseImageTest, ShowPhaseImagePlacesOrHidesTheWidget)
{
    CopyPhaseImage(2);
    PluginClass& plugin = *state.GetPlugin();
    plugin.SetName("Quillmoor");
    plugin.SetNumPhases(2);
    LoadPhaseImages(state);
    ImageClass* image = state.GetGeneralImages()->GetImage(plugin.GetPhaseImageSlot(1));
    ASSERT_NE(image, nullptr);
    // The place follows from this size: x is 300 - 40 = 260, flush with the width panel's right
    // edge, and y is 100 - 30 - 2 = 68.
    image->SetWidth(40);
    image->SetHeight(30);

    ImageRefClass widget;
    ObjectClass widthPanel;
    ObjectClass basePanel;
    widthPanel.SetWidth(300);
    basePanel.SetY(100);
    basePanel.SetHeight(50);
    StateWidgets& widgets = GetWidgets();
    widgets.phaseImage = &widget;
    widgets.phaseImageWidthPanel = &widthPanel;
    widgets.phaseImageBasePanel = &basePanel;

    ShowPhaseImage(state, 1);
    EXPECT_EQ(widget.GetImageSlot(), plugin.GetPhaseImageSlot(1));
    EXPECT_TRUE(widget.GetIsVisibleFlag());
    EXPECT_EQ(widget.GetX(), 260);
    EXPECT_EQ(widget.GetY(), 68) << "its top 2 pixels under the base panel";

    ShowPhaseImage(state, 0);  // no image for phase 0
    EXPECT_EQ(widget.GetImageSlot(), -1);
    EXPECT_FALSE(widget.GetIsVisibleFlag());

    // Slot 5 differs from the -1 left above, so a call that cleared the slot again would show.
    widget.SetImageSlot(5);
    ShowPhaseImage(state, 2);  // not a phase: untouched
    EXPECT_EQ(widget.GetImageSlot(), 5);

    state.GetDisplaySettings().isPhaseImages = false;
    // Made visible first, and phase 1 has an image, so only the display setting can hide it.
    widget.SetIsVisible(true);
    ShowPhaseImage(state, 1);
    EXPECT_FALSE(widget.GetIsVisibleFlag());
    // The widget table outlives this test, while the widget and panels it points at are locals.
    widgets = StateWidgets{};
}

}  // namespace
