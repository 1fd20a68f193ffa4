// The game window's stats area: what its boxes ask of the screens.
#pragma once

// A key pressed over a seat stats box: up arrow adds 1 to the hovered stat, down arrow takes 1,
// Home resets it to the plug-in's start value. So far nothing: the player stats arrive with the
// game screens.
void StatFieldKeyFunction(int identifier, int row, int keySymbol);
