// The table's functions in the game's hook table: the one follower of what the game changed, and
// what the game still asks of the table (a card's size on it, the cards the zone viewers hold, a
// new game's start position).
#pragma once

struct GameChange;

// Follows one change the game applied: the views draw it and the log writes its line.
void FollowGameChange(const GameChange& change);

// Puts them in place in the game's hook table.
void InstallTablePlayHooks();
