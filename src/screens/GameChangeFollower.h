// The game window's panels follow the game's notice of what changed (gGameHooks.GameChanged),
// after the table drew it and wrote its lines.
#pragma once

struct GameChange;

// Refreshes the panels a change shows in: a receiver's zone put, a zone's cards or visibility,
// the zone viewers then the visibility buttons (with the zone tabs and count labels); a table put
// that is not quiet, the visibility buttons; a deck put, the viewers, the buttons and the seats.
// Other changes leave the panels as they are.
void FollowGameChangeInPanels(const GameChange& change);
