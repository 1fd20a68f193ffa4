// The lobby's functions in the game's hook table: the lobby connection,
// the proxy-need test, the lobby's game list and the local lobby entry.
#pragma once

// Puts them in place in the hook table.
void InstallLobbyHooks();
