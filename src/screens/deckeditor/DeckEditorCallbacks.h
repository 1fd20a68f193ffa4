// The deck editor's small callbacks that other windows share.
#pragma once

// Loads the whole deck being edited into player playerId's zones, unless the local player is a
// spectator; then the shuffle sound and a redraw.
void LoadDeckToPlayer(int playerId);
