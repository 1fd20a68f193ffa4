// The table's functions in the game's hook table: the table and zone views, what follows the
// game's moved cards and the card lines, a new game's start position, the statistics' labels and
// lines, that the game calls.
#pragma once

// Puts them in place in the game's hook table.
void InstallTablePlayHooks();
