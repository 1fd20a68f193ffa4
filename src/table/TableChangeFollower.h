// The table's follower of what the game changed; app/ installs it in the game's hook table beside
// the panels' follower.
#pragma once

struct GameChange;

// Follows one change the game applied: the views draw it and the log writes its line. The facts it
// leaves alone are named in one place: a fact named nowhere fails to compile.
void FollowGameChangeOnTable(const GameChange& change);
