// The preferences' Miscellaneous page: its four switches show the settings of the build, each
// press flips and saves its own setting, and the tooltip switch takes a shown tooltip away.
#include "screens/preferences/MiscPage.h"

#include "core/State.h"
#include "screens/StateWidgets.h"
#include "prefs/Preferences.h"
#include "screens/Screens.h"
#include "ui/widgets/Button.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds no windows itself: the tests set the settings first and build afterwards.
class MiscPageTest : public WorkFolderTest
{
protected:
    MiscPageWidgets& Page() const { return GetWidgets().preferences.misc; }

    TestState state;
};

struct Row
{
    const char* key;
    // A pointer to member, not to a button, because the buttons belong to a build. It is applied
    // to the current page after each one.
    ButtonClass* MiscPageWidgets::*toggle;
    // A function, so that the reference is taken from the current gState each time. A stored
    // reference would not follow state.Renew().
    bool& (*setting)();
};

const Row kRows[] = {
    {"USINGONEMOUSEBUTTON", &MiscPageWidgets::oneButtonMouseToggle,
     []() -> bool& { return gState->GetDisplaySettings().isUsingOneMouseButton; }},
    {"AUTOCLEARCARD", &MiscPageWidgets::autoClearCardToggle,
     []() -> bool& { return gState->GetTableSettings().autoClearCard; }},
    {"ISVIRGIN", &MiscPageWidgets::startupTutorialToggle,
     []() -> bool& { return gState->GetDisplaySettings().isVirgin; }},
    {"ISTOOLTIPSVISIBLE", &MiscPageWidgets::tooltipsToggle,
     []() -> bool& { return gState->GetDisplaySettings().isToolTipsVisible; }},
};

// Both starting values are tried. Whatever a setting's default is, one of the two passes must save
// the opposite, so a load that read nothing would fail.
TEST_F(MiscPageTest, EachSwitchShowsItsSettingAndAPressFlipsAndSavesIt)
{
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before ? "from on" : "from off");
        state.Renew();
        for (const Row& row : kRows)
            row.setting() = before;
        // Comes after the settings are written, because the switches take their first position
        // from them during the build.
        BuildAllWindows();
        for (const Row& row : kRows) {
            ButtonClass* toggle = Page().*row.toggle;
            ASSERT_NE(toggle, nullptr) << row.key;
            EXPECT_EQ(toggle->GetToggleState(), before) << row.key;
            toggle->GetLeftClickFunction()();
            EXPECT_EQ(row.setting(), !before) << row.key;
            EXPECT_EQ(toggle->GetToggleState(), !before) << row.key;
        }
        // What was saved is what a new start reads.
        state.Renew();
        // The renewed state has lost the flipped values, so only the preferences file can bring
        // them back.
        LoadPreferences();
        for (const Row& row : kRows)
            EXPECT_EQ(row.setting(), !before) << row.key;
    }
}

TEST_F(MiscPageTest, SwitchingTooltipsOffTakesTheShownOneAwayAndOnStartsTheirTimingAfresh)
{
    BuildAllWindows();
    InputState& input = gState->GetInputState();
    input.mouseX = 40;
    input.mouseY = 40;
    gState->SetToolTipText("Left-click this tab.");
    gState->SetToolTipShownTime(gState->GetToolTipTime());
    ASSERT_STREQ(gState->GetToolTipText(), "Left-click this tab.");

    // Called directly and not through the button, so the toggle state checked at the end shows
    // that the function updates the switch as well.
    ToggleTooltipsFunction();
    EXPECT_FALSE(gState->GetIsToolTipsVisible());
    EXPECT_STREQ(gState->GetToolTipText(), "");
    gState->SetToolTipText("Another control's tip.");
    EXPECT_STREQ(gState->GetToolTipText(), "") << "no tooltip while they are off";

    // Values other than zero, so that the zeros below can only come from switching the tooltips on
    // again.
    gState->SetToolTipTime(1234);
    gState->SetToolTipShownTime(1234);
    ToggleTooltipsFunction();
    EXPECT_TRUE(gState->GetIsToolTipsVisible());
    EXPECT_TRUE(Page().tooltipsToggle->GetToggleState());
    EXPECT_EQ(gState->GetToolTipTime(), 0);
    EXPECT_EQ(gState->GetToolTipShownTime(), 0);
}

}  // namespace
