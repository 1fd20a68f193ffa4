// Tests of the table area's builders and callbacks: the tool modes and their buttons, the tilt
// reset, the tool row's toggle, the card label colour and the function buttons.
#include "screens/TableCallbacks.h"

#include "core/State.h"
#include "table/TableView.h"
#include "table/TableViewControls.h"
#include "table/ZoneView.h"
#include "ui/Box.h"
#include "ui/Button.h"
#include "ui/Label.h"

#include "TableAreaTestSupport.h"

#include <string>
#include <vector>

namespace {

class TableCallbacksTest : public TableAreaTest
{
protected:
    std::vector<std::string> SelectedTools()
    {
        std::vector<std::string> names;
        for (ButtonClass* button :
             {Area().markButton, Area().zoomButton, Area().scaleButton, Area().panButton, Area().tiltButton})
            if (button->GetIsSelected())
                names.push_back(button->GetText());
        return names;
    }
};

TEST_F(TableCallbacksTest, ToolButtonsChooseOneModeAtATimeAndAgainEndsIt)
{
    Build();
    using Names = std::vector<std::string>;
    ZoomToolFunction();
    EXPECT_EQ(gState->GetTableToolMode(), TableViewportClass::kToolZoom);
    EXPECT_EQ(SelectedTools(), Names{"Zoom"});
    ZoomToolFunction();
    EXPECT_EQ(gState->GetTableToolMode(), TableViewportClass::kToolNone);
    EXPECT_EQ(SelectedTools(), Names{});

    ScaleToolFunction();
    PanToolFunction();
    EXPECT_EQ(gState->GetTableToolMode(), TableViewportClass::kToolPan);
    EXPECT_EQ(SelectedTools(), Names{"Pan"});
    MarkToolFunction();
    EXPECT_EQ(gState->GetTableToolMode(), TableViewportClass::kToolMarking);
    EXPECT_EQ(SelectedTools(), Names{"Mark"});
    TiltToolFunction();
    TiltToolFunction();
    EXPECT_EQ(gState->GetTableToolMode(), TableViewportClass::kToolNone);
    EXPECT_EQ(SelectedTools(), Names{});
}

TEST_F(TableCallbacksTest, TheTiltResetLaysATiltedTableFlatAndAFlatOneBackToItsLastTilt)
{
    Build();
    float& angle = gState->GetTableSettings().angle;
    angle = 40.0f;
    ResetTableTiltFunction();
    EXPECT_FLOAT_EQ(angle, 0.0f);
    EXPECT_STREQ(Area().tiltLabel->GetText(), ":0*");
    ResetTableTiltFunction();
    EXPECT_FLOAT_EQ(angle, 40.0f) << "\"0*\" on a flat table";
    EXPECT_STREQ(Area().tiltLabel->GetText(), ":40*");

    SetTableTilt(90);
    EXPECT_FLOAT_EQ(angle, 0.0f) << "an angle over 80 lays it flat";
    SetTableTilt(25);
    EXPECT_FLOAT_EQ(angle, 40.0f) << "a flat table takes its last tilt whatever the argument";

    TiltToolFunction();
    ResetTableTiltFunction();
    EXPECT_EQ(gState->GetTableToolMode(), TableViewportClass::kToolNone);
    EXPECT_FALSE(Area().tiltButton->GetIsSelected());
}

TEST_F(TableCallbacksTest, TheToggleHidesTheToolRowAndTheTableTakesItsHeight)
{
    Build();
    TableViewportClass* table = gState->GetWidgets().tableView;
    ASSERT_NE(table, nullptr);
    const int bar = Area().functionBar->GetHeight();
    EXPECT_EQ(table->GetHeight(), kCentreHeight - 2 * bar - 1);
    ASSERT_FALSE(gState->GetIsTableControlsVisible());

    ToggleTableControlsFunction();
    EXPECT_TRUE(gState->GetIsTableControlsVisible());
    EXPECT_EQ(table->GetHeight(), kCentreHeight - 2 * bar - 1);
    EXPECT_EQ(Area().tableControlsToggle->GetImageIndex(), 0);

    ToggleTableControlsFunction();
    EXPECT_EQ(table->GetHeight(), kCentreHeight - bar);
    EXPECT_EQ(Area().tableControlsToggle->GetImageIndex(), 3);
    for (ObjectClass* control :
         {static_cast<ObjectClass*>(Area().zoomButton), static_cast<ObjectClass*>(Area().tiltLabel),
          static_cast<ObjectClass*>(Area().standButton), static_cast<ObjectClass*>(Area().toolBar)})
        EXPECT_FALSE(control->GetIsVisibleFlag());
    EXPECT_TRUE(Area().tableControlsToggle->GetIsVisibleFlag());
}

TEST_F(TableCallbacksTest, CardLabelColourStepsAroundOneToNine)
{
    Build();
    int& colour = gState->GetTableSettings().cardLabelColor;
    const struct
    {
        int from;
        void (*click)();
        int to;
    } cases[] = {
        {9, Area().labelColorButton->GetLeftClickFunction(), 1},
        {1, Area().labelColorButton->GetRightClickFunction(), 9},
        {3, NextCardLabelColorFunction, 4},
        {3, PreviousCardLabelColorFunction, 2},
    };
    for (const auto& c : cases) {
        colour = c.from;
        c.click();
        EXPECT_EQ(colour, c.to) << "from " << c.from;
    }
}

TEST_F(TableCallbacksTest, TheStandButtonFollowsTheSetting)
{
    gState->SetIsDrawCardsStanding(false);
    Build();
    EXPECT_STREQ(Area().standButton->GetText(), "Cards flat");
    ToggleCardsStanding();
    EXPECT_TRUE(gState->GetIsDrawCardsStanding());
    EXPECT_STREQ(Area().standButton->GetText(), "Cards stand");
}

TEST_F(TableCallbacksTest, FunctionButtonsAreTheMarkedGeneralThenCardFunctions)
{
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetNumGeneralFunctions(3);
    plugin.SetNumCardFunctions(2);
    const char* general[] = {"Draw", "Untap", "Roll"};
    for (int i = 0; i < 3; ++i)
        plugin.SetGeneralFunctionLabel(i, general[i]);
    plugin.SetGeneralFunctionButton(0, true);
    plugin.SetGeneralFunctionButton(2, true);
    plugin.SetCardFunctionLabel(0, "Tap");
    plugin.SetCardFunctionLabel(1, "Flip");
    plugin.SetCardFunctionButton(1, true);
    Build();

    std::vector<std::string> captions;
    for (int i = 0; i < Area().numFunctionButtons; ++i)
        captions.push_back(Area().functionButtons[i]->GetText());
    EXPECT_EQ(captions, (std::vector<std::string>{"Draw", "Roll", "Flip"}));
    ASSERT_EQ(Area().numCardFunctionButtons, 1);
    EXPECT_EQ(Area().cardFunctionButtons[0], Area().functionButtons[2]);
    EXPECT_EQ(plugin.GetNumToolButtons(), 1);
    EXPECT_EQ(Area().functionButtons[1]->GetX(), Area().functionButtons[0]->GetRight() + 1);
}

TEST_F(TableCallbacksTest, APressedTabShowsItsZoneAndTheSameTabAgainChangesNothing)
{
    Build();
    ZoneViewportClass* right = gState->GetWidgets().rightZoneViewer;
    ShowSharedZoneInViewer(right, 1);
    EXPECT_TRUE(right->GetIsSharedZone());
    EXPECT_EQ(gState->GetZoneListSelectedSharedZone(), 1);
    EXPECT_EQ(gState->GetZoneListSelectedZone(), -1);

    ZoneTabRightAreaFunction(2);
    EXPECT_FALSE(right->GetIsSharedZone());
    EXPECT_EQ(gState->GetZoneListSelectedSharedZone(), -1);
    EXPECT_EQ(gState->GetZoneListSelectedZone(), 2);
    EXPECT_EQ(gState->GetZoneListSelectedOwnerId(), 1) << "the player of the selector's seat";

    right->SetScrollPosition(3);
    ZoneTabRightAreaFunction(2);
    EXPECT_EQ(right->GetScrollPosition(), 3);
}

}  // namespace
