// Tests of the table area's builders and callbacks: the tool modes and their buttons, the tilt
// reset, the tool row's toggle, the card label colour, the function buttons, the phase buttons'
// orientation, the space and Insert keys, the stat keys, the stats area's switches and the seat
// tabs' right press.
#include "screens/tableview/TableCallbacks.h"

#include "core/State.h"
#include "net/PlayerList.h"
#include "screens/gamewindow/GamePanels.h"
#include "screens/preferences/SoundPage.h"
#include "screens/StateWidgets.h"
#include "table/PluginFunctionActions.h"
#include "table/TableView.h"
#include "table/TableViewControls.h"
#include "table/ZoneView.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/menus/MenuPopRecord.h"
#include "ui/widgets/Tab.h"

#include "TableAreaTestSupport.h"
#include "support/MenuForEveryPopupKind.h"

#include <string>
#include <vector>

namespace {

// Adds a reading of the tool buttons to the two-player table, so that a test can hold the mode
// kept in the state against the buttons lit for it.
class TableCallbacksTest : public TableAreaTest
{
protected:
    // Captions of the lit tool buttons in the fixed order Mark, Zoom, Scale, Pan, Tilt, whatever
    // the order of the presses. An empty list means no tool is lit; two names would mean that a
    // newly chosen tool left the old one selected. Needs Build() first, since it follows the
    // button pointers.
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

// The mode lives in the state and the highlight on the buttons, so both are checked after a press:
// one could change without the other.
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

    // Scale is not ended before Pan is pressed, so Pan has to take over both the mode and the
    // highlight.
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

    // The plug-in's marking switch shows on the Mark button too.
    PanToolFunction();
    // Pan is active here, so the switch must replace it and not merely add marking; the second
    // call then ends marking and does not bring Pan back.
    ToggleMarkingFunction();
    EXPECT_EQ(gState->GetTableToolMode(), TableViewportClass::kToolMarking);
    EXPECT_EQ(SelectedTools(), Names{"Mark"});
    ToggleMarkingFunction();
    EXPECT_EQ(SelectedTools(), Names{});
}

TEST_F(TableCallbacksTest, TheTiltResetLaysATiltedTableFlatAndAFlatOneBackToItsLastTilt)
{
    // A reference into the settings, so the checks below read the live value. It is set before
    // Build() because the label takes its first text there, and the 40 must also be known as the
    // last tilt when the table is raised again.
    float& angle = gState->GetTableSettings().angle;
    angle = 40.0f;
    gState->SetScaleFactor(1.25f);
    Build();
    EXPECT_STREQ(Area().tiltLabel->GetText(), ":40*") << "a saved tilt shows from the start";
    EXPECT_STREQ(Area().scaleLabel->GetText(), ":125%");
    ResetTableTiltFunction();
    EXPECT_FLOAT_EQ(angle, 0.0f);
    EXPECT_STREQ(Area().tiltLabel->GetText(), ":0*");
    ResetTableTiltFunction();
    EXPECT_FLOAT_EQ(angle, 40.0f) << "\"0*\" on a flat table";
    EXPECT_STREQ(Area().tiltLabel->GetText(), ":40*");

    // The table stands at 40 here. 90 is over the limit of 80 and lays it flat, and the next call
    // gives 40 and not 25, which also shows that the refused 90 was not remembered as the last
    // tilt.
    SetTableTilt(90);
    EXPECT_FLOAT_EQ(angle, 0.0f) << "an angle over 80 lays it flat";
    SetTableTilt(25);
    EXPECT_FLOAT_EQ(angle, 40.0f) << "a flat table takes its last tilt whatever the argument";

    // The reset ends an active tilt tool as well, both its mode and its highlight.
    TiltToolFunction();
    ResetTableTiltFunction();
    EXPECT_EQ(gState->GetTableToolMode(), TableViewportClass::kToolNone);
    EXPECT_FALSE(Area().tiltButton->GetIsSelected());
}

TEST_F(TableCallbacksTest, TheToggleHidesTheToolRowAndTheTableTakesItsHeight)
{
    Build();
    TableViewportClass* table = GetWidgets().tableView;
    ASSERT_NE(table, nullptr);
    // The function bar's height is the unit of the layout: with the tool row shown the table has
    // 400 - 2 * bar - 1, without it 400 - bar, so hiding the row gains bar + 1.
    const int bar = Area().functionBar->GetHeight();
    EXPECT_EQ(table->GetHeight(), kCentreHeight - 2 * bar - 1);
    // The flag starts false although the table is already laid out with room for the tool row. The
    // first press therefore sets the flag and leaves the height alone; the second one hides the
    // row.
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
    // The toggle must outlast the row it hides, or the user would have no button left to bring the
    // row back.
    EXPECT_TRUE(Area().tableControlsToggle->GetIsVisibleFlag());
}

TEST_F(TableCallbacksTest, CardLabelColourStepsAroundOneToNine)
{
    Build();
    int& colour = gState->GetTableSettings().cardLabelColor;
    // The first two cases take their function from the built button, so they test its left and
    // right click wiring together with the wrap: 9 steps on to 1, and 1 steps back to 9. The other
    // two call the functions directly for a plain step inside the range.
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
    // The colour is a reference into the settings, so each case starts from its own value and not
    // from the result of the one before.
    for (const auto& c : cases) {
        colour = c.from;
        c.click();
        EXPECT_EQ(colour, c.to) << "from " << c.from;
    }
}

TEST_F(TableCallbacksTest, TheStandButtonFollowsTheSetting)
{
    // Set before Build(), which gives the button its first caption from the setting; the toggle
    // later has to change setting and caption together.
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
    // General functions 0 and 2 and card function 1 are marked, so "Untap" and "Tap" get no button
    // and the rest close up without gaps.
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
    // The card function list points at the same buttons as the tail of the full list: two general
    // buttons come first, so card button 0 is function button 2.
    EXPECT_EQ(Area().cardFunctionButtons[0], Area().functionButtons[2]);
    // Counts the card function button alone, not all three buttons.
    EXPECT_EQ(plugin.GetNumToolButtons(), 1);
    // Neighbouring buttons are one pixel apart.
    EXPECT_EQ(Area().functionButtons[1]->GetX(), Area().functionButtons[0]->GetRight() + 1);
}

TEST_F(TableCallbacksTest, TheCardFunctionButtonUnderTheMouseTogglesAloneAndTheToolsShowUnselected)
{
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetNumCardFunctions(2);
    plugin.SetCardFunctionLabel(0, "Tap");
    plugin.SetCardFunctionLabel(1, "Flip");
    plugin.SetCardFunctionButton(0, true);
    plugin.SetCardFunctionButton(1, true);
    Build();
    ASSERT_EQ(Area().numCardFunctionButtons, 2);
    ButtonClass* tap = Area().cardFunctionButtons[0];
    ButtonClass* flip = Area().cardFunctionButtons[1];
    PanToolFunction();
    // With "Tap" and the Pan tool both lit, the single press on "Flip" has to clear them both.
    tap->SetIsSelected(true);

    flip->SetIsMouseOver(true);
    // The result is the new state of the button under the mouse: true when it was just selected,
    // false when the second call deselects it.
    EXPECT_TRUE(ToggleCardFunctionButtonUnderMouse());
    EXPECT_TRUE(flip->GetIsSelected());
    EXPECT_FALSE(tap->GetIsSelected());
    EXPECT_EQ(SelectedTools(), std::vector<std::string>{});
    EXPECT_FALSE(ToggleCardFunctionButtonUnderMouse());
    EXPECT_FALSE(flip->GetIsSelected());

    // With none under the mouse every one shows unselected.
    flip->SetIsSelected(true);
    // "Flip" is selected but the mouse has left it. The result is false here too, so false alone
    // doesn't tell a deselected button from no button at all.
    flip->SetIsMouseOver(false);
    EXPECT_FALSE(ToggleCardFunctionButtonUnderMouse());
    EXPECT_FALSE(flip->GetIsSelected());
}

TEST_F(TableCallbacksTest, APressedTabShowsItsZoneAndTheSameTabAgainChangesNothing)
{
    Build();
    ZoneViewportClass* right = GetWidgets().rightZoneViewer;
    // Starts from a shared zone so that the tab press has one to leave. The shared and the player
    // zone selection exclude each other, and -1 marks the one not in use.
    ShowSharedZoneInViewer(right, 1);
    EXPECT_TRUE(right->GetIsSharedZone());
    EXPECT_EQ(gState->GetZoneListSelectedSharedZone(), 1);
    EXPECT_EQ(gState->GetZoneListSelectedZone(), -1);

    ZoneTabRightAreaFunction(2);
    EXPECT_FALSE(right->GetIsSharedZone());
    EXPECT_EQ(gState->GetZoneListSelectedSharedZone(), -1);
    EXPECT_EQ(gState->GetZoneListSelectedZone(), 2);
    EXPECT_EQ(gState->GetZoneListSelectedOwnerId(), 1) << "the player of the selector's seat";

    // The scroll position serves as a marker: a second press that set the zone up afresh could
    // lose the 3.
    right->SetScrollPosition(3);
    ZoneTabRightAreaFunction(2);
    EXPECT_EQ(right->GetScrollPosition(), 3);
}

TEST_F(TableCallbacksTest, ARightPressOnAnEmptySeatsTabClosesTheOpenMenuAndClearsTheMenuContext)
{
    GiveEveryPopupKindAMenu();
    MenuPopRecordClass& menus = *gState->GetPopupMenus();
    TabClass tab;
    // The tab's value equals its second index in the button table below, and the first index is
    // the seat whose player the loop changes.
    tab.SetValue(2);
    GetWidgets().seatZoneButtons[1][2] = &tab;
    // An empty seat, and a seat holding an id no player of the game has.
    for (int id : {-1, 9}) {
        // Each round opens a menu and fills the clicked zone and the context again. Otherwise the
        // second id would pass on what the first round had already cleared.
        OpenPopupMenuAtMouse(1);
        ASSERT_TRUE(menus.IsAnyOpen());
        gState->SetClickedZoneOwner(2);
        gState->SetClickedZoneIndex(1);
        gState->SetMenuContextKind(7);
        gState->GetGame().SetSeatPlayerId(1, id);
        SeatZoneTabMenuFunction(tab);
        EXPECT_EQ(menus.GetOpenId(), -1) << id;
        EXPECT_FALSE(menus.IsAnyOpen()) << id;
        EXPECT_EQ(gState->GetClickedZoneOwner(), -1) << id;
        EXPECT_EQ(gState->GetClickedZoneIndex(), -1) << id;
        EXPECT_EQ(gState->GetMenuContextKind(), 0) << id;
    }
    // The tab lives on the stack, so its pointer must not stay in the shared widgets after the
    // test.
    GetWidgets().seatZoneButtons[1][2] = nullptr;
}

TEST_F(TableCallbacksTest, PhaseButtonsLieInARowWhereAColumnWouldRunBelowTheWindow)
{
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetNumPhases(5);
    // The first phase button at a height above the window's bottom: a column of five needs 64.
    auto* root = new ViewportClass();
    root->Setup(nullptr, 0, 0, 800, 600);
    GetWidgets().mainWindow = root;
    auto* area = new ViewportClass();
    area->Setup(root, 0, 0, 200, 300);
    root->AddChild(area);
    auto* first = new ButtonClass();
    // The button sits at 0 within its area, so moving the area alone sets its height above the
    // window's bottom.
    first->Setup(area, 5, 0, 40, 14, "Draw", nullptr, nullptr);
    area->AddChild(first);
    GetWidgets().phaseButtons[0] = first;

    bool& vertical = gState->GetDisplaySettings().isPhasesVertical;
    const struct
    {
        bool vertical;
        int y;
        bool expected;
    } cases[] = {
        {true, 64, true}, {true, 63, false}, {false, 63, false}, {false, 64, true}, {false, 300, true},
    };
    // The fit works both ways: at 63 a column becomes a row, and at 64, which is just enough, a
    // row becomes a column again. What was set before doesn't count, only the room.
    for (const auto& c : cases) {
        vertical = c.vertical;
        area->SetY(c.y);
        FitPhaseButtons();
        EXPECT_EQ(vertical, c.expected) << "from " << c.vertical << " at " << c.y;
    }
    // The last case went from row to column, so the saved file must hold 1.
    EXPECT_NE(folder.ReadFile("secure/Preferences.txt").find("ISPHASESVERTICAL:1"), std::string::npos) << "saved";

    // The area still lies at 300, where a fit would turn the row into a column. That the setting
    // stays false shows that the call leaves it alone without phases.
    plugin.SetNumPhases(0);
    vertical = false;
    FitPhaseButtons();
    EXPECT_FALSE(vertical) << "a plug-in without phases has no phase column to fit";
    GetWidgets().phaseButtons[0] = nullptr;
}

TEST_F(TableCallbacksTest, TheSpaceKeyEndsTheToolAndTheFansAndTheInsertKeyTheCardImages)
{
    Build();
    ZoomToolFunction();
    ZoneViewportClass* right = GetWidgets().rightZoneViewer;
    ZoneViewportClass* below = GetWidgets().zoneViewer;
    // Both viewers are fanned, each by its own route, because the one key press has to end the fan
    // in the two of them.
    ToggleRightZoneViewerFan();
    below->ToggleFan();
    ASSERT_TRUE(right->GetIsFanMode());
    CancelTableActionFunction();
    EXPECT_EQ(gState->GetTableToolMode(), TableViewportClass::kToolNone);
    EXPECT_FALSE(Area().zoomButton->GetIsSelected());
    EXPECT_FALSE(right->GetIsFanMode());
    EXPECT_FALSE(below->GetIsFanMode());
    EXPECT_STREQ(Area().fanButton->GetText(), "Fan OFF");
    EXPECT_FALSE(Area().eraseButton->GetIsEnabled()) << "no marks on the table";
    // Cancelling is no toggle: pressed with nothing active, it must leave the fan off.
    CancelTableActionFunction();
    EXPECT_FALSE(right->GetIsFanMode()) << "a second press turns nothing back on";

    bool& images = gState->GetProgramState().isDrawingCardImages;
    ASSERT_TRUE(images);
    ToggleCardImagesFunction();
    EXPECT_FALSE(images);
    ToggleCardImagesFunction();
    EXPECT_TRUE(images);
}

// A box number is the seat plus 11, so 11 is Ann's seat 0 and 12 is Bob's seat 1, while 10 is the
// global box. The row picks the stat.
TEST_F(TableCallbacksTest, ArrowKeysAndHomeOverASeatsStatChangeThatPlayersStat)
{
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetNumPlayerStats(2);
    plugin.SetPlayerStatName(0, "Life");
    plugin.SetPlayerStatName(1, "Ink");
    plugin.SetPlayerStatInitialValue(1, 20);
    PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    const struct
    {
        int box;
        int row;
        int key;
        int player;
        int stat;
        int expected;
    } cases[] = {
        {12, 1, SDLK_UP, 2, 1, 1},  // seat 1 holds Bob
        {12, 1, SDLK_UP, 2, 1, 2},    {12, 1, SDLK_DOWN, 2, 1, 1},
        {12, 1, SDLK_HOME, 2, 1, 20},  // the plug-in's start value
        {11, 0, SDLK_DOWN, 1, 0, -1},  // seat 0 holds Ann
        {11, 0, SDLK_a, 1, 0, -1},     // other keys do nothing
        {11, -1, SDLK_UP, 1, 0, -1},   // no row under the mouse
        {13, 0, SDLK_UP, 1, 0, -1},    // an empty seat
        {10, 0, SDLK_UP, 1, 0, -1},    // the global stats box
        {11, 2, SDLK_UP, 1, 0, -1},    // a row past the plug-in's stats
    };
    // The cases share one set of stats and must run in this order. Bob's "Ink" goes 0, 1, 2, 1 and
    // then to its start value 20; Ann's "Life" drops to -1, so there is no floor at zero, and the
    // later cases expect that -1 to stay.
    for (const auto& c : cases) {
        StatFieldKeyFunction(c.box, c.row, c.key);
        EXPECT_EQ(players.GetStatById(c.player, c.stat), c.expected) << "box " << c.box << " key " << c.key;
    }
    // Bob's "Life" was never addressed, so a change here would mean that a key reached the wrong
    // row.
    EXPECT_EQ(players.GetStatById(2, 0), 0) << "the other row stays";
}

TEST_F(TableCallbacksTest, TheSoundAndTextSwitchesShowTheirSettingAndSoundIsSaved)
{
    GamePanelWidgets& panels = GetWidgets().panels;
    ButtonClass sound;
    ButtonClass text;
    // Stack buttons take the place of built ones, as the switches need no more of the window than
    // these two pointers.
    panels.soundToggle = &sound;
    panels.sideTextToggle = &text;
    ASSERT_TRUE(gState->GetSoundSettings().isSoundEnabled);
    ToggleSoundEnabledFunction();
    EXPECT_FALSE(gState->GetSoundSettings().isSoundEnabled);
    EXPECT_FALSE(sound.GetToggleState());
    // The preferences file is read straight after the press: the switch saves at once, without
    // waiting for a later save.
    EXPECT_NE(folder.ReadFile("secure/Preferences.txt").find("SOUNDENABLED:0"), std::string::npos);

    // The starting value is read and not assumed, so the check holds whichever way the setting
    // starts.
    const bool side = gState->GetIsSideTextEnabled();
    ToggleSideTextFunction();
    EXPECT_EQ(gState->GetIsSideTextEnabled(), !side);
    EXPECT_EQ(text.GetToggleState(), !side);
    // Both buttons end with this test, so the shared pointers to them are cleared first.
    panels.soundToggle = nullptr;
    panels.sideTextToggle = nullptr;
}

}  // namespace
