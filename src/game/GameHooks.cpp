// The game's hook table, every hook missing until the program's wiring or a test installs it.
#include "game/GameHooks.h"

GameHooks gGameHooks;
