// The callbacks of the game window's table area: the table tools and the tool bar's toggle, the
// zone viewers' tabs, player selectors and arrows, and the right area's buttons under its viewer.
#pragma once

// Both zone viewers drawn again from the model.
void RefreshZoneViewers();
// Enables the erase-marks button while the table has marks.
void RefreshEraseMarksButton();
// Labels the zone viewers' fan button by the fan mode of the viewer it belongs to.
void RefreshZoneFanButton();
// Deselects the plug-in's card-function tool buttons except index (-1: all) and the table tool
// buttons; every one of them; the table tool buttons alone.
void UntoggleToolButtonsExcept(int index);
void UntoggleToolButtons();
void UntoggleTableToolButtons();
// The card-function button under the mouse toggles and every other tool button shows unselected;
// true when it now shows selected, false with none under the mouse.
bool ToggleCardFunctionButtonUnderMouse();
// Shows the Mark button selected while the marking tool is on.
void RefreshMarkButton();
// Captions the stand button "Cards stand" or "Cards flat" by how cards are drawn, fitted to it.
void RefreshStandButton();

#include <cstdint>

class TabClass;
class ZoneViewportClass;

// ---- Table tools ----

// The tool buttons: choosing a tool's mode (zoom 1, scale 2, pan 3, tilt 4, marking 5) ends any
// other; choosing the active one again ends it. Only the active tool's button shows selected.
// Spectators cannot mark.
void ZoomToolFunction();
void ScaleToolFunction();
void PanToolFunction();
void TiltToolFunction();
void MarkToolFunction();
// Flips ISMARKSMEASURED (the right click of "Mark").
void ToggleMarksMeasuredFunction();
// Table zoom and card scale to 100 percent, the pan to 0, the tilt through SetTableTilt(0).
void ResetTableZoomFunction();
void ResetCardScaleFunction();
void ResetTablePanFunction();
void ResetTableTiltFunction();
// Flips ISTABLECONTROLSVISIBLE (not saved) and shows or hides the tool row accordingly.
void ToggleTableControlsFunction();
// Collapses the right area, keeping its own width as ZONELISTWIDTH, or restores it at that width; the
// centre area takes or gives back the room.
void ToggleRightAreaFunction();
// Shows or hides the tool row; the table view takes the height the row leaves.
void ShowTableToolButtons(bool visible);

// ---- Zone viewers ----

// Points viewer at shared zone k / at zone of the owner its player selector chose, then
// refreshes what shows it.
void ShowSharedZoneInViewer(ZoneViewportClass* viewer, int k);
void ShowPlayerZoneInViewer(ZoneViewportClass* viewer, int zone);
// The tabs: a press shows the zone in the tab's viewer, a release drops the carried cards on it.
void SharedZoneTabBelowTableFunction(int32_t k);
void SharedZoneTabRightAreaFunction(int32_t k);
void ZoneTabBelowTableFunction(int32_t zone);
void ZoneTabRightAreaFunction(int32_t zone);
uint8_t SharedZoneTabDropFunction(int32_t k);
uint8_t ZoneTabBelowTableDropFunction(int32_t zone);
uint8_t ZoneTabRightAreaDropFunction(int32_t zone);
// A seat tab's halves: the first (0) or second (1) pane shows zone of the player in seat, its
// selector that player; nothing for an empty seat. A release drops the carried cards on that zone.
void ShowSeatZoneInPane(int pane, int seat, int zone);
void SeatZoneTabHalfFunction(TabClass& tab, int half);
uint8_t SeatZoneTabDropFunction(int32_t zone);
// A right press on a zone tab opens the zone's pop-up menu, its "Reveal to" submenu fitted to the
// game's players first; the menus' callbacks read the clicked zone, its owner (the tab's pane's or
// seat's player, or the shared zones' owner) and the tab's menu context when an entry is chosen.
// Nothing for a zone without an owner.
void SharedZoneTabBelowTableMenuFunction(TabClass& tab);
void SharedZoneTabRightAreaMenuFunction(TabClass& tab);
void ZoneTabBelowTableMenuFunction(TabClass& tab);
void ZoneTabRightAreaMenuFunction(TabClass& tab);
void SeatZoneTabMenuFunction(TabClass& tab);
// The player selectors (entry id = seat) and their arrows: the viewer shows the zone of the player
// in that seat, or no owner when the seat is empty.
void BelowTablePlayerSelectorFunction();
void RightAreaPlayerSelectorFunction();
void PreviousPlayerBelowTableFunction();
void NextPlayerBelowTableFunction();
void PreviousPlayerRightAreaFunction();
void NextPlayerRightAreaFunction();

// ---- The right area's buttons ----

// Fan mode of the right viewer on or off, with the fan button's caption.
void ToggleRightZoneViewerFan();
// Flips ISCARDNAMESALWAYSDISPLAYED; the button reads "Text ON" (selected) or "Text OFF".
void ToggleCardNamesFunction();
// CARDLABELCOLOR one step forward (9 wraps to 1) or back (1 wraps to 9); saves.
void NextCardLabelColorFunction();
void PreviousCardLabelColorFunction();

// ---- Window and keys ----

// Lays the phase buttons in a row when a column of them would run below the window's bottom, else
// in a column; a change flips ISPHASESVERTICAL, saves and lays the turn and phase controls out.
void FitPhaseButtons();
// The space key during a table action: the arrow being aimed is taken back, the tool mode ends,
// the viewers stop fanning and the tool and function buttons show unselected.
void CancelTableActionFunction();
// The Insert key: card images drawn or not.
void ToggleCardImagesFunction();
// Binds the state's four modifier-click actions (Shift, Alt and Meta rotate the card under the
// mouse, Control turns it over) and hands them to the table and the zone views.
void BindModifierClickActions();
