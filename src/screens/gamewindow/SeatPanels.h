// The seat panels of the game window and the player selectors of the two zone panes, refreshed
// from the game's seats; and the tests of which seat widget lies under the mouse.
#pragma once

class TabClass;

// Shows the panels of the seats in use and hides the others, each shown panel filled from its
// seat (an empty seat's sit button, a taken seat's name, colour and stats), then lays them out.
void RefreshSeats();
// Shows (hides) one seat's panel widgets; seats outside 0 to 9 are ignored. Showing enables the
// panel and shows its picture; hiding also hides the seat's turn marker.
void ShowSeatPanel(int seat);
void HideSeatPanel(int seat);
// Hides the ten seats' turn markers, which a new table must not inherit.
void HideSeatStatusWidgets();
// Refills one player selector from the seated players (which 1: the zone pane under the table,
// 0: the right area's) and selects the pane's owner, else the local player.
void FillPlayerSelector(int which);
// Both player selectors.
void RefreshPlayerSelectors();
// Views the table from seat: the zone panes show playerId, with its counts, the local player sits
// there and its seat's stats box is the selected one.
void SetSeatPosition(int playerId, int seat);
// A click or double click on a seat's picture at the offline table: the local user takes over that
// seat's player, so that one person can play every seat.
void AvatarClickFunction();
// Which seat widget the mouse is over: a stat button of seat; any stat button, any zone button
// of the seats in use; the seat of the zone button under the mouse (-1 none).
bool IsSeatStatButtonUnderMouse(int seat);
bool IsAnyStatButtonUnderMouse();
bool IsAnyZoneButtonUnderMouse();
int SeatOfZoneButtonUnderMouse();
// The seat, of all ten, whose zone tab of zone has the mouse over it; -1 for none.
int SeatOfZoneTabUnderMouse(int zone);
// The seat whose zone tabs hold tab; -1 for a tab of no seat.
int SeatOfZoneTab(const TabClass& tab);
// The game zone of the shown zone tab of either zone viewer, or of any seat, under the mouse; -1
// for none.
int GameZoneTabUnderMouse();
// The zone tab under the mouse on the game screen, first hit of: the first pane's zone tabs, the
// second pane's, the shared-zone tabs of either pane (shared set), then the seat panels' zone tabs
// that are shown and enabled, seats in ascending order. Returns the zone index + 1; 0 for none.
int ZoneButtonUnderMouse(bool& shared);
// The stat rows of a seat whose panel the mouse has left lose their highlight; the zone pane that
// the pointed half of a seat tab would show is lit.
void UntoggleSeatZoneButtons();
