// The callbacks of the game window's table area: table tools, the tool and card-function buttons'
// states, zone viewer tabs and selectors, and the right area's buttons under its viewer.
#include "screens/tableview/TableCallbacks.h"

#include "core/State.h"
#include "screens/StateWidgets.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/PlayerRights.h"
#include "net/PlayerList.h"
#include "plugin/Plugin.h"
#include "prefs/Preferences.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/ScreenWidgets.h"
#include "screens/gamewindow/SeatPanels.h"
#include "screens/WindowLayout.h"
#include "table/CardMoves.h"
#include "table/RevealedView.h"
#include "table/TableDispatch.h"
#include "table/TablePlay.h"
#include "table/TableView.h"
#include "table/TableViewControls.h"
#include "table/ZoneMenus.h"
#include "table/ZoneView.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/menus/MenuPopRecord.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/Viewport.h"

#include <string>

namespace {


// Modes without a button of their own, such as the arrow tool or no tool, give null, and so does a
// tool whose button was not built. Callers must test the result.
ButtonClass* ToolButton(int mode)
{
    TableAreaWidgets& area = AreaWidgets();
    switch (mode) {
    case TableViewportClass::kToolZoom:
        return area.zoomButton;
    case TableViewportClass::kToolScale:
        return area.scaleButton;
    case TableViewportClass::kToolPan:
        return area.panButton;
    case TableViewportClass::kToolTilt:
        return area.tiltButton;
    case TableViewportClass::kToolMarking:
        return area.markButton;
    default:
        return nullptr;
    }
}

// The index of the plug-in's card-function button under the mouse; -1 when none.
int ToolButtonUnderMouse()
{
    const TableAreaWidgets& area = AreaWidgets();
    // The index counts card-function buttons, not the plug-in's card functions, and is meant for
    // CardFunctionButton.
    for (int i = 0; i < area.numCardFunctionButtons; ++i)
        if (area.cardFunctionButtons[i] != nullptr && area.cardFunctionButtons[i]->GetIsMouseOver())
            return i;
    return -1;
}

// The card-function button of that index; null when there is none.
ButtonClass* CardFunctionButton(int index)
{
    const TableAreaWidgets& area = AreaWidgets();
    // The range test makes -1 a valid way to say "no button", so the result of
    // ToolButtonUnderMouse can be passed on unchecked.
    return index >= 0 && index < area.numCardFunctionButtons ? area.cardFunctionButtons[index] : nullptr;
}

// A tool button: its mode on, or off when it is the active one; the other tools end either way.
void ChooseTableTool(int mode)
{
    // Choosing Zoom while Zoom is active gives kToolNone; choosing it while Pan is active gives
    // Zoom.
    const int chosen = gState->GetTableToolMode() == mode ? TableViewportClass::kToolNone : mode;
    // The held flag is cleared only when a tool comes on, so that the new tool starts without a
    // press already under way.
    if (chosen == mode)
        if (TableViewportClass* table = GetTableView())
            table->SetIsButtonHeld(false);
    // The general reset comes before the mode is stored, so the mode chosen above is the one that
    // stands at the end, whatever the reset changes.
    ResetTableMouseMode();
    gState->SetTableToolMode(chosen);
    if (chosen == mode) {
        // This clears the chosen tool's button along with the others, so selecting that button has
        // to come after it.
        UntoggleToolButtonsExcept(-1);
        if (ButtonClass* button = ToolButton(mode))
            button->SetIsSelected(true);
    } else if (ButtonClass* button =
                   ToolButton(mode == TableViewportClass::kToolPan ? mode : TableViewportClass::kToolZoom)) {
        button->SetIsSelected(false);
    }
    SetNeedsRedraw();
}

// The viewer's pane: 0 under the table, 1 the right area.
int PaneOf(const ZoneViewportClass* viewer)
{
    // A null viewer counts as pane 0, as does one of any kind but kViewRight. Callers that must
    // not touch the state for a missing viewer test for null first.
    return viewer != nullptr && viewer->GetViewKind() == ZoneViewportClass::kViewRight ? 1 : 0;
}

// Returns a reference into the pane state, so that callers can assign through it. Any pane number
// other than 0 means the right area. PaneZone and PaneSharedZone work the same way.
int& PaneOwner(int pane)
{
    ZonePaneState& panes = gState->GetZonePaneState();
    return pane == 0 ? panes.listOwnerId : panes.selectedOwnerId;
}

int& PaneZone(int pane)
{
    ZonePaneState& panes = gState->GetZonePaneState();
    return pane == 0 ? panes.listZone : panes.selectedZone;
}

// The functions that switch a pane between player and shared zones set one of the two zone numbers
// and put -1 in the other. Keep that pairing, because the tabs show their selection from these
// fields.
int& PaneSharedZone(int pane)
{
    ZonePaneState& panes = gState->GetZonePaneState();
    return pane == 0 ? panes.listSharedZone : panes.selectedSharedZone;
}

ZoneViewportClass* PaneViewer(int pane)
{
    return pane == 0 ? GetZoneViewer() : GetRightZoneViewer();
}

PullDownSelectorClass* PaneSelector(int pane)
{
    return AreaWidgets().viewers[pane].playerSelector;
}

// The seat the pane's selector shows; -1 without a selector.
int SelectedSeat(int pane)
{
    const PullDownSelectorClass* selector = PaneSelector(pane);
    // Entry 0 is read as the current choice, and the ids of the entries are seat numbers, not
    // player ids.
    return selector != nullptr ? selector->GetEntryId(0) : -1;
}

// The pane shows the zone of the player in seat, or no owner when the seat is empty.
void ShowSeatInPane(int pane, int seat)
{
    const int owner = seat >= 0 ? gState->GetGame().GetSeatPlayerId(seat) : -1;
    // Any negative id is stored as -1, so an empty seat and a missing selector leave the same mark
    // in the state.
    PaneOwner(pane) = owner >= 0 ? owner : -1;
    if (ZoneViewportClass* viewer = PaneViewer(pane)) {
        // The owner has changed, and the new zone may hold fewer cards than the old scroll
        // position, so the view starts again from its first card.
        viewer->SetScrollPosition(0);
        viewer->Refresh();
        viewer->DeselectCards();
    }
    RefreshZonePanels();
    // The visibility buttons and the owner's avatar exist only on the right area's page, so the
    // pane under the table has nothing of the kind to bring up to date.
    if (pane == 1) {
        RefreshZoneVisibilityButtons();
        RefreshZoneOwnerAvatar();
    }
    SetNeedsRedraw();
}

// The selector's choice moves to the next (step 1) or previous (-1) occupied seat, wrapping.
void StepSeat(int pane, int step)
{
    PullDownSelectorClass* selector = PaneSelector(pane);
    if (selector == nullptr)
        return;
    const GameClass& game = gState->GetGame();
    const int current = selector->GetEntryId(0);
    const int seat = step > 0 ? game.GetNextOccupiedSeat(current) : game.GetPreviousOccupiedSeat(current);
    // A negative seat means that no occupied one was found; the selector and the pane then stay as
    // they are.
    if (seat < 0)
        return;
    selector->SelectEntry(selector->FindEntryById(seat));
    ShowSeatInPane(pane, seat);
}

// The tab's pane takes the player its selector shows, then the zone.
void ShowZoneFromTab(int pane, int zone)
{
    const int seat = SelectedSeat(pane);
    // The owner is set before the zone because ShowPlayerZoneInViewer refuses a pane without one,
    // and because the pane may still hold kSharedOwner from a shared zone. Without a seat the old
    // owner stays.
    if (seat >= 0) {
        const int owner = gState->GetGame().GetSeatPlayerId(seat);
        PaneOwner(pane) = owner >= 0 ? owner : -1;
    }
    ShowPlayerZoneInViewer(PaneViewer(pane), zone);
}

void StepCardLabelColor(int step)
{
    int& colour = gState->GetTableSettings().cardLabelColor;
    colour += step;
    // The colours run from 1 to 9 and wrap at both ends: 9 + 1 = 10 becomes 1, and 1 - 1 = 0
    // becomes 9. A step larger than 1 would lose its remainder here.
    if (colour > 9)
        colour = 1;
    else if (colour < 1)
        colour = 9;
    SetNeedsRedraw();
    SavePreferences();
}

}  // namespace

// ---- Table tools ----

void ZoomToolFunction()
{
    ChooseTableTool(TableViewportClass::kToolZoom);
}

void ScaleToolFunction()
{
    ChooseTableTool(TableViewportClass::kToolScale);
}

void PanToolFunction()
{
    ChooseTableTool(TableViewportClass::kToolPan);
}

void TiltToolFunction()
{
    ChooseTableTool(TableViewportClass::kToolTilt);
}

void MarkToolFunction()
{
    // The test stands before the toggle, so without the right to change the game a press can
    // neither start marking nor end it.
    if (!YouMayChangeGame())
        return;
    ChooseTableTool(TableViewportClass::kToolMarking);
}

void ToggleMarksMeasuredFunction()
{
    gState->SetIsMarksMeasured(!gState->GetIsMarksMeasured());
    SetNeedsRedraw();
}

void ResetTableZoomFunction()
{
    SetTableZoomPercent(100);
}

void ResetCardScaleFunction()
{
    SetCardScalePercent(100);
}

void ResetTablePanFunction()
{
    ResetTablePan();
}

void ResetTableTiltFunction()
{
    SetTableTilt(0);
}

void ToggleTableControlsFunction()
{
    gState->SetIsTableControlsVisible(!gState->GetIsTableControlsVisible());
    ShowTableToolButtons(gState->GetIsTableControlsVisible());
    SetNeedsRedraw();
}

void ToggleRightAreaFunction()
{
    StateWidgets& widgets = GetWidgets();
    ViewportClass* centre = widgets.panels.centreArea;
    ViewportClass* right = widgets.panels.rightArea;
    if (centre == nullptr || right == nullptr)
        return;
    // The state is flipped first, and the rest follows from the new value. With the right area 200
    // wide and 200 stored, collapsing gives a change of 200: the centre grows to 200 more, and the
    // right area moves 200 to the right and becomes 0 wide. Restoring uses -200 and undoes both.
    const bool collapse = !gState->GetIsRightAreaCollapsed();
    gState->SetIsRightAreaCollapsed(collapse);
    // The width is kept while collapsed, so that restoring gives the area back as it was: its own,
    // which the layout widens again where its tabs need it.
    int change = 0;
    if (collapse) {
        change = right->GetWidth();
        // The width to restore must be stored before the area is narrowed below.
        gState->SetZoneListWidth(RightAreaOwnWidth());
    } else {
        change = -gState->GetZoneListWidth();
    }
    if (widgets.rightAreaToggle != nullptr)
        widgets.rightAreaToggle->SetImageIndexMode(collapse ? 0 : 2);
    if (change != 0) {
        centre->SetWidth(centre->GetWidth() + change);
        // The children get the same change as their area: the centre's grow by it and the right
        // area's shrink by it, so the two together keep their total width.
        centre->LayoutChildren(change, 0, 0);
        right->SetX(right->GetX() + change);
        right->SetWidth(right->GetWidth() - change);
        right->LayoutChildren(-change, 0, 0);
    }
    LayoutMainWindow();
    SetNeedsRedraw();
}

void ShowTableToolButtons(bool visible)
{
    TableAreaWidgets& area = AreaWidgets();
    // The list holds the bar, the menus and the tools, but not the toggle that calls this. An
    // entry is null when its control was not built, so each one is tested.
    ObjectClass* row[] = {area.toolBar,          area.generalFunctionsMenu, area.cardFunctionsMenu,
                          area.markButton,       area.eraseButton,          area.zoomButton,
                          area.zoomLabel,        area.zoomResetButton,      area.scaleButton,
                          area.scaleLabel,       area.scaleResetButton,     area.panButton,
                          area.panResetButton,   area.tiltButton,           area.tiltLabel,
                          area.tiltResetButton,  area.standButton};
    for (ObjectClass* control : row)
        if (control != nullptr)
            control->SetIsVisible(visible);
    if (area.tableControlsToggle != nullptr)
        area.tableControlsToggle->SetImageIndexMode(visible ? 0 : 3);
    ObjectClass* table = ScreenWidgets().tableViewWidget;
    if (table != nullptr && table->GetParent() != nullptr && area.functionBar != nullptr && area.toolBar != nullptr) {
        // A hidden row gives its height to the table. With a parent 600 high and bars of 14 and
        // 15, the table is 571 high with the row and 586 without it; its top does not move.
        const int rowHeight = visible ? area.toolBar->GetHeight() : 0;
        table->SetHeight(table->GetParent()->GetHeight() - area.functionBar->GetHeight() - rowHeight);
    }
}

void RefreshEraseMarksButton()
{
    if (AreaWidgets().eraseButton == nullptr)
        return;
    const TableViewportClass* table = GetTableView();
    AreaWidgets().eraseButton->SetIsEnabled(table != nullptr && table->GetNumTableMarks() > 0);
    SetNeedsRedraw();
}

void UntoggleToolButtonsExcept(int index)
{
    TableAreaWidgets& area = AreaWidgets();
    // For -1 this is null, which no button in the list equals, so all the function buttons are
    // cleared.
    const ButtonClass* kept = CardFunctionButton(index);
    for (int i = 0; i < area.numFunctionButtons; ++i)
        if (area.functionButtons[i] != kept)
            area.functionButtons[i]->SetIsSelected(false);
    // The table tools are cleared whichever button is kept, so a card function and a table tool
    // are not left selected side by side.
    UntoggleTableToolButtons();
}

void UntoggleTableToolButtons()
{
    TableAreaWidgets& area = AreaWidgets();
    // The scale button is not built in every edition, hence the test for null.
    for (ButtonClass* button : {area.markButton, area.zoomButton, area.scaleButton, area.panButton, area.tiltButton})
        if (button != nullptr)
            button->SetIsSelected(false);
}

void UntoggleToolButtons()
{
    UntoggleToolButtonsExcept(-1);
}

bool ToggleCardFunctionButtonUnderMouse()
{
    const int index = ToolButtonUnderMouse();
    // The button under the mouse is spared so that its old state is still there to be flipped
    // below. If it were cleared as well, a second press would select it again instead of turning
    // it off.
    UntoggleToolButtonsExcept(index);
    ButtonClass* button = CardFunctionButton(index);
    // A press beside the buttons ends here, after all of them have been cleared.
    if (button == nullptr)
        return false;
    button->SetIsSelected(!button->GetIsSelected());
    return button->GetIsSelected();
}

void RefreshMarkButton()
{
    if (ButtonClass* mark = AreaWidgets().markButton)
        mark->SetIsSelected(gState->GetTableToolMode() == TableViewportClass::kToolMarking);
}

void RefreshStandButton()
{
    if (ButtonClass* button = AreaWidgets().standButton) {
        button->SetText(gState->GetIsDrawCardsStanding() ? "Cards stand" : "Cards flat");
        // The two captions differ in length. The button is the last of its row, so a change of
        // width moves no neighbour.
        button->FitWidthToText();
    }
}

// ---- Zone viewers ----

void RefreshZoneViewers()
{
    RefreshBothZoneViewers();
}

// The tab functions of both panes come here, and the viewer's kind decides whose state is written.
// k is stored without a range check, so callers must pass the number of an existing shared zone.
void ShowSharedZoneInViewer(ZoneViewportClass* viewer, int k)
{
    if (viewer == nullptr)
        return;
    const int pane = PaneOf(viewer);
    viewer->SetIsSharedZone(true);
    // The shared zones' owner: the zone actions (shuffle, visibility) act on shared zone k.
    PaneOwner(pane) = kSharedOwner;
    PaneSharedZone(pane) = k;
    // With no player zone chosen, no game-zone tab matches. ShowPlayerZoneInViewer turns this -1
    // back into zone 0 when the pane leaves the shared zones.
    PaneZone(pane) = -1;
    viewer->Refresh();
    RefreshSharedZoneTabs(pane == 0);
    RefreshZoneVisibilityButtons();
    SetNeedsRedraw();
}

void ShowPlayerZoneInViewer(ZoneViewportClass* viewer, int zone)
{
    if (viewer == nullptr)
        return;
    const int pane = PaneOf(viewer);
    // This is a reference, so assigning to shown below changes the pane state itself.
    int& shown = PaneZone(pane);
    // After a shared zone the field holds -1. Without this step the next test would refuse every
    // player zone, and the pane could not leave the shared one.
    if (shown < 0 && gState->GetPlugin()->GetNumGameZones() > 0)
        shown = 0;
    if (PaneOwner(pane) < 0 || shown < 0)
        return;
    // The shared flag matters here: coming from a shared zone, shown has just become 0, and a
    // press on zone 0 must still go through.
    if (zone == shown && !viewer->GetIsSharedZone())
        return;
    if (zone < 0 || zone >= gState->GetPlugin()->GetNumGameZones())
        return;
    viewer->SetIsSharedZone(false);
    PaneSharedZone(pane) = -1;
    shown = zone;
    viewer->SetScrollPosition(0);
    // For an owner who is not in the game the choice is already stored, but there are no cards to
    // show, so the refreshes are left out.
    if (gState->GetGame().GetPlayerIndexFromId(PaneOwner(pane)) < 0)
        return;
    DeselectZoneViewCards();
    RefreshZoneViewers();
    RefreshZoneVisibilityButtons();
    SetNeedsRedraw();
}

void SharedZoneTabBelowTableFunction(int32_t k)
{
    ShowSharedZoneInViewer(GetZoneViewer(), k);
}

void SharedZoneTabRightAreaFunction(int32_t k)
{
    ShowSharedZoneInViewer(GetRightZoneViewer(), k);
}

void ZoneTabBelowTableFunction(int32_t zone)
{
    ShowZoneFromTab(0, zone);
}

void ZoneTabRightAreaFunction(int32_t zone)
{
    ShowZoneFromTab(1, zone);
}

// One function serves the shared tabs of both panes, since a shared zone is the same whichever
// viewer shows it. The game-zone tabs need one for each place.
uint8_t SharedZoneTabDropFunction(int32_t k)
{
    DropCarriedCardsOnSharedZone(k);
    return 0;
}

uint8_t ZoneTabBelowTableDropFunction(int32_t zone)
{
    // The second argument says where the tab stands: 0 under the table, 1 in the right area, 2 at
    // a seat. The zone number alone does not tell whose zone is meant.
    DropCarriedCardsOnZone(zone, 0);
    return 0;
}

uint8_t ZoneTabRightAreaDropFunction(int32_t zone)
{
    DropCarriedCardsOnZone(zone, 1);
    return 0;
}

void ShowSeatZoneInPane(int pane, int seat, int zone)
{
    GameClass& game = gState->GetGame();
    const int owner = game.GetSeatPlayerId(seat);
    // The seat, the player and the zone are all checked before anything is written, so a bad
    // request leaves the pane as it was.
    if (owner < 0 || game.GetPlayerIndexFromId(owner) < 0 || !gState->GetPlugin()->IsValidGameZoneIndex(zone))
        return;
    // The fields are set here directly because ShowPlayerZoneInViewer stops when the zone number
    // is unchanged. Going from zone 2 of one player to zone 2 of another changes only the owner.
    PaneOwner(pane) = owner;
    PaneZone(pane) = zone;
    PaneSharedZone(pane) = -1;
    if (ZoneViewportClass* viewer = PaneViewer(pane)) {
        viewer->SetIsSharedZone(false);
        viewer->SetScrollPosition(0);
        viewer->Refresh();
        viewer->DeselectCards();
    }
    RefreshSharedZoneTabs(pane == 0);
    RefreshPlayerPanels();
    if (pane == 1)
        RefreshZoneVisibilityButtons();
    // The owner did not come from the pane's selector, so the selectors have to be brought into
    // line with it.
    RefreshPlayerSelectors();
    SetNeedsRedraw();
}

void SeatZoneTabHalfFunction(TabClass& tab, int half)
{
    // The half of the tab is used as the pane number: 0 shows the zone under the table, 1 in the
    // right area.
    ShowSeatZoneInPane(half, SeatOfZoneTab(tab), tab.GetValue());
}

namespace {

// The menu context a zone tab's right press leaves (1 and 2 are the zone viewers' own).
enum ZoneTabMenuContext {
    kBelowTableZoneTabMenu = 3,
    kRightAreaZoneTabMenu = 4,
    kBelowTableSharedTabMenu = 5,
    kRightAreaSharedTabMenu = 6,
    kSeatZoneTabMenu = 7,
};

// The zone menu on zone of owner: a shared zone's (pop-up kind 5) or a player's (3).
void OpenZoneTabMenu(int zone, int owner, bool shared, int context)
{
    // kSharedOwner is let through by name, so the test holds whatever the sign of that constant.
    if (zone < 0 || (owner < 0 && owner != kSharedOwner))
        return;
    gState->SetClickedZoneIndex(zone);
    if (shared) {
        LabelSharedZoneRevealToMenu();
        OpenPopupMenuAtMouse(5);
    } else {
        LabelPlayerZoneRevealToMenu();
        OpenPopupMenuAtMouse(3);
    }
    // The owner and the context are written after the menu is opened, so these values stand while
    // it is up, whatever the opening does to them.
    gState->SetClickedZoneOwner(owner);
    gState->SetMenuContextKind(context);
}

}  // namespace

void SharedZoneTabBelowTableMenuFunction(TabClass& tab)
{
    OpenZoneTabMenu(tab.GetValue(), kSharedOwner, true, kBelowTableSharedTabMenu);
}

void SharedZoneTabRightAreaMenuFunction(TabClass& tab)
{
    OpenZoneTabMenu(tab.GetValue(), kSharedOwner, true, kRightAreaSharedTabMenu);
}

void ZoneTabBelowTableMenuFunction(TabClass& tab)
{
    // The owner is read at the moment of the press, so the menu follows the player the pane shows
    // now.
    OpenZoneTabMenu(tab.GetValue(), PaneOwner(0), false, kBelowTableZoneTabMenu);
}

void ZoneTabRightAreaMenuFunction(TabClass& tab)
{
    OpenZoneTabMenu(tab.GetValue(), PaneOwner(1), false, kRightAreaZoneTabMenu);
}

void SeatZoneTabMenuFunction(TabClass& tab)
{
    const int seat = SeatOfZoneTab(tab);
    // A tab that belongs to no seat gives player -1 and takes the same way out as an empty seat.
    const int player = seat >= 0 ? gState->GetGame().GetSeatPlayerId(seat) : -1;
    // A seat without a player has no zones to offer: the press lets the open menu and its context
    // go.
    if (gState->GetGame().GetPlayerList().FindIndexById(player) < 0) {
        gState->SetClickedZoneOwner(-1);
        gState->SetClickedZoneIndex(-1);
        gState->SetMenuContextKind(0);
        OpenPopupMenuAtMouse(0);
        return;
    }
    OpenZoneTabMenu(tab.GetValue(), player, false, kSeatZoneTabMenu);
}

uint8_t SeatZoneTabDropFunction(int32_t zone)
{
    DropCarriedCardsOnZone(zone, 2);
    return 0;
}

void BelowTablePlayerSelectorFunction()
{
    ShowSeatInPane(0, SelectedSeat(0));
}

void RightAreaPlayerSelectorFunction()
{
    ShowSeatInPane(1, SelectedSeat(1));
}

void PreviousPlayerBelowTableFunction()
{
    StepSeat(0, -1);
}

void NextPlayerBelowTableFunction()
{
    StepSeat(0, 1);
}

void PreviousPlayerRightAreaFunction()
{
    StepSeat(1, -1);
}

void NextPlayerRightAreaFunction()
{
    StepSeat(1, 1);
}

// ---- The right area's buttons ----

void RefreshZoneFanButton()
{
    if (AreaWidgets().fanButton == nullptr)
        return;
    const ZoneViewportClass* viewer = GetRightZoneViewer();
    // Without a viewer the button shows the fan as off.
    const bool on = viewer != nullptr && viewer->GetIsFanMode();
    AreaWidgets().fanButton->SetText(on ? "Fan ON" : "Fan OFF");
    AreaWidgets().fanButton->SetIsSelected(on);
    SetNeedsRedraw();
}

void ToggleRightZoneViewerFan()
{
    if (ZoneViewportClass* viewer = GetRightZoneViewer())
        viewer->ToggleFan();
    // The refresh reads the mode back from the viewer, so it must follow the toggle. It runs
    // without a viewer too and then resets the caption.
    RefreshZoneFanButton();
}

void ToggleCardNamesFunction()
{
    bool& on = gState->GetTableSettings().isCardNamesAlwaysDisplayed;
    on = !on;
    if (ButtonClass* button = AreaWidgets().cardNamesButton) {
        button->SetText(on ? "Text ON" : "Text OFF");
        button->SetIsSelected(on);
    }
    // The same setting has a toggle in the preferences, which must be kept in step when the change
    // comes from this button.
    if (ButtonClass* toggle = GetWidgets().preferences.appearance.cardNamesToggle)
        toggle->SetToggleState(on);
    SetNeedsRedraw();
    SavePreferences();
}

void NextCardLabelColorFunction()
{
    StepCardLabelColor(1);
}

void PreviousCardLabelColorFunction()
{
    StepCardLabelColor(-1);
}

// ---- Window and keys ----

namespace {

// A vertical phase button with its gap.
constexpr int kPhaseRowHeight = 16;

// The values 0 to 3 are the indexes into modifierClickActions, so changing their order moves the
// bindings.
enum ModifierClick {
    kShiftClick,
    kAltClick,
    kMetaClick,
    kControlClick,
};

void FlipPhasesVertical()
{
    bool& vertical = gState->GetDisplaySettings().isPhasesVertical;
    vertical = !vertical;
    // The new direction is saved and only then laid out, because the layout has to work with the
    // flipped value.
    SavePreferences();
    LayoutTurnAndPhaseControls(gState->GetGame().GetNumSeats());
    SetNeedsRedraw();
}

}  // namespace

void FitPhaseButtons()
{
    const ButtonClass* first = GetWidgets().phaseButtons[0];
    const int phases = gState->GetPlugin()->GetNumPhases();
    // Without phases, or before the first button has a parent, there is no position to measure,
    // and the setting is left alone.
    if (first == nullptr || first->GetParent() == nullptr || phases <= 0)
        return;
    // The column runs down from the first button, one row per phase.
    const bool columnFits = first->GetScreenY() >= kPhaseRowHeight * phases - kPhaseRowHeight;
    // It flips only when the setting and the room disagree. Repeated calls with the same room
    // therefore neither write the preferences nor lay out again. With 10 phases the limit is 16 *
    // 10 - 16 = 144; with one it is 0.
    if (gState->GetDisplaySettings().isPhasesVertical != columnFits)
        FlipPhasesVertical();
}

void CancelTableActionFunction()
{
    if (TableViewportClass* table = GetTableView())
        table->SetIsButtonHeld(false);
    // This has to come before the mode is cleared, since afterwards nothing here would tell that
    // the arrow tool was active.
    if (gState->GetTableToolMode() == TableViewportClass::kToolArrow)
        ClearArrowToolTarget();
    gState->SetTableToolMode(TableViewportClass::kToolNone);
    if (const ZoneViewportClass* right = GetRightZoneViewer(); right != nullptr && right->GetIsFanMode())
        ToggleRightZoneViewerFan();
    // The fan button belongs to the right viewer only. That one is switched off through
    // ToggleRightZoneViewerFan, which also refreshes the button, while this viewer can be toggled
    // directly.
    if (ZoneViewportClass* below = GetZoneViewer(); below != nullptr && below->GetIsFanMode())
        below->ToggleFan();
    UntoggleToolButtonsExcept(-1);
    ClearOpenPopupHighlight();
    RefreshEraseMarksButton();
}

void ToggleCardImagesFunction()
{
    // Unlike the card names, this switch lies in the program state and is not written to the
    // preferences.
    bool& on = gState->GetProgramState().isDrawingCardImages;
    on = !on;
    SetNeedsRedraw();
}

// The actions are handed to the views that exist at this moment, so it must run after the views
// are built, and again for any view made later.
void BindModifierClickActions()
{
    auto& actions = gState->GetInputState().modifierClickActions;
    actions[kShiftClick] = RotateCardUnderPointerFunction;
    actions[kAltClick] = RotateCardUnderPointerFunction;
    actions[kMetaClick] = RotateCardUnderPointerFunction;
    actions[kControlClick] = TurnOverCardUnderPointerFunction;
    // The views decide when a click runs them; on the table a bound Shift action makes Shift-click
    // toggle the card's selection.
    if (TableViewportClass* table = GetTableView())
        table->SetClickCallbacks(actions[kShiftClick] != nullptr, actions[kAltClick], actions[kControlClick]);
    // The zone views take the Meta action where the table takes a flag for Shift, so the bound
    // Shift action is not passed to them.
    for (ZoneViewportClass* view : GetAllZoneViews())
        view->SetClickCallbacks(actions[kAltClick], actions[kMetaClick], actions[kControlClick]);
}
