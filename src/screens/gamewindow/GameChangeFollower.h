// The game window's panels follow the game's notice of what changed (gGameHooks.GameChanged),
// after the table drew it and wrote its lines.
#pragma once

struct GameChange;

// Redraws the panels that show what a fact changed: a zone put, the viewers of the zones it names
// and the zone buttons (with the zone tabs and count labels); a table put that is not quiet, the
// zone buttons; the seats, the seat panels' layout, the player selectors and avatars, the status
// line, the turn and phase labels, the Game tab's marks, the host and join windows and the reveal
// windows after the facts that change what they show. The facts it leaves alone are named in one
// place: a fact named nowhere fails to compile.
void FollowGameChangeInPanels(const GameChange& change);
// What shows the players' entries: the avatars, both player selectors and the seats.
void RefreshPlayerEntryPanels();
