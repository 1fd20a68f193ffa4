// The game window's panels follow the game's notice of what changed (gGameHooks.GameChanged),
// after the table drew it and wrote its lines.
#pragma once

struct GameChange;

// Refreshes the panels a change shows in: a receiver's zone put, a zone's cards or visibility,
// the zone viewers then the visibility buttons (with the zone tabs and count labels); a table put
// that is not quiet, the visibility buttons; a deck put, the viewers, the buttons and the seats.
// The seats, the seat panels' layout, the player selectors and avatars, the status line, the turn
// and phase labels, the Game tab's marks, the host and join windows and the reveal windows follow
// the kinds that name them. Other changes leave the panels as they are.
void FollowGameChangeInPanels(const GameChange& change);
