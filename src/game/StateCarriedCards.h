// The state object's count of the cards carried by the mouse, which the game's item list holds.
#pragma once

class StateClass;

// The number of cards carried by the mouse.
int GetNumSelectedItems(StateClass& state);
