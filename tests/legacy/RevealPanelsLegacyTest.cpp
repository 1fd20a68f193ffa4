// The legacy program's reveal windows: no seat rows, but one label with the owner and others
// check boxes shown over its blanks, and the send-to label of its own.
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "screens/tableview/RevealWindowCallbacks.h"
#include "screens/tableview/RevealWindows.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/Viewport.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LegacyRevealPanelsTest : public WorkFolderTest
{
protected:
    TestState state;
};

TEST_F(LegacyRevealPanelsTest, TheOwnerAndOthersCheckBoxesStandInPlaceOfTheSeatRows)
{
    BuildAllWindows();
    for (int i = 0; i < StateWidgets::kNumRevealWindows; ++i) {
        SCOPED_TRACE("window " + std::to_string(i));
        const RevealWindowWidgets& widgets = GetWidgets().revealWindows[i];
        ASSERT_NE(widgets.window, nullptr);
        for (int k = 0; k < RevealWindowWidgets::kNumSeats; ++k) {
            EXPECT_EQ(widgets.seatLabels[k], nullptr);
            EXPECT_EQ(widgets.seatToggles[k], nullptr);
        }
        const LabelClass* label = nullptr;
        for (int c = 0; c < widgets.window->GetNumChildren() && label == nullptr; ++c)
            if (auto* child = dynamic_cast<const LabelClass*>(widgets.window->GetChild(c));
                child != nullptr && std::string(child->GetText()) == "Visible to owner:         others:")
                label = child;
        ASSERT_NE(label, nullptr);
        const ButtonClass* owner = widgets.visibleToOwnerToggle;
        const ButtonClass* others = widgets.visibleToOthersToggle;
        EXPECT_TRUE(owner->GetIsVisibleFlag());
        EXPECT_TRUE(others->GetIsVisibleFlag());
        EXPECT_EQ(owner->GetLeftClickFunction(), kRevealSlotOwnerBoxFunctions[i]);
        EXPECT_EQ(others->GetLeftClickFunction(), kRevealSlotOthersBoxFunctions[i]);
        // "owner:" ends before its box; "others:" ends the label, its box after it.
        EXPECT_GT(owner->GetX(), label->GetX());
        EXPECT_LT(owner->GetRight(), others->GetX());
        EXPECT_EQ(others->GetX(), label->GetRight() + 2);
    }
}

// The send-to label has the player-zone form only, with its own blank runs (17, 25 and 25), also
// for a shared zone, which the legacy program does not have.
TEST_F(LegacyRevealPanelsTest, TheSendToLabelHasOnlyTheOwnersFormWithItsOwnBlanks)
{
    BuildAllWindows();
    const std::string expected = "When done, send to" + std::string(17, ' ') + "of owner's" + std::string(25, ' ') +
                                 "and" + std::string(25, ' ') + ".";
    for (const int owner : {1, static_cast<int>(kSharedOwner)}) {
        SetupRevealWindow(0, 1, owner, 0, 0, nullptr, true, 1);
        EXPECT_EQ(GetWidgets().revealWindows[0].sendToLabel->GetText(), expected) << owner;
    }
}

}  // namespace
