// The game's hook table, every hook missing until the program's wiring or a test installs it.
#include "game/GameHooks.h"

#include "game/GameChange.h"

GameHooks gGameHooks;

void Announce(const GameChange& change)
{
    gGameHooks.GameChanged(change);
}
