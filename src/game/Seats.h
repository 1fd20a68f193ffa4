// Seats and spectators: sitting down, standing up, the seat count and the seat a player views the
// table from. Each action changes the game's seats and tells the other seats where it must.
#pragma once

class GameClass;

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
// The local player plays hidden (the other seats name his cards as face-down ones) or no longer:
// his entry changes (ChangePlayerEntry) and goes to the other seats. Nothing without his entry.
void SetHiddenPlay(GameClass& game, bool hidden);
// Sets the seat count, tells the other seats when the game is connected, and announces it
// (SeatCountSet); change +1 or -1 words it as the host's added or removed seat.
void SetNumberOfSeats(int count, int change = 0);
// The player a zone pane shows in place of owner: owner while seated, else the local player when
// owner has left the game and the local player sits, else the first seated player; -1 when no
// one sits.
int PaneOwnerAmongSeated(int owner);
