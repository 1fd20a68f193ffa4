// Seats and spectators: sitting down, standing up, the seat count and the seat a player views the
// table from. Each action changes the game's seats and tells the other seats where it must.
#pragma once

// The local player sits down at a free seat (logged and sent only in a network game).
void SitDownAtSeat(int seat);
// Puts a player in a seat, without a log line or a message.
void SeatPlayer(int playerId, int seat);
// The player leaves his seat and becomes a spectator; the others are told.
void StandUpFromSeat(int playerId);
// The local player stands up.
void Spectate();
// The host adds or removes a seat; at the offline table a test dummy comes or goes instead.
void AddSeat();
void RemoveSeat();
// Sets the seat count and tells the other seats when the game is connected.
void SetNumberOfSeats(int count);
// Views the table from seat: the zone panes show playerId and the local player sits there.
void SetSeatPosition(int playerId, int seat);

// ---- The seat panels of the game window and the two player selectors ----

// Shows (hides) one seat's panel widgets; seats outside 0 to 9 are ignored. Showing enables the
// panel and shows its picture; hiding also hides the seat's turn marker.
void ShowSeatPanel(int seat);
void HideSeatPanel(int seat);
// Refills one player selector from the seated players (which 1: the zone pane under the table,
// 0: the right area's) and selects the pane's owner, else the local player.
void FillPlayerSelector(int which);
// A left click on a seat's picture at the offline table: the local user takes over that seat's
// player, so that one person can play every seat.
void AvatarClickFunction();
// Which seat widget the mouse is over: a stat button of seat; any stat button, any zone button
// of the seats in use; the seat of the zone button under the mouse (-1 none).
bool IsSeatStatButtonUnderMouse(int seat);
bool IsAnyStatButtonUnderMouse();
bool IsAnyZoneButtonUnderMouse();
int SeatOfZoneButtonUnderMouse();
// Takes the highlight off the stat rows of every seat panel the mouse is no longer over.
void UntoggleSeatZoneButtons();
