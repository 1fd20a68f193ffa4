// The state object's deck operations: loading a deck of the plug-in's decks/ folder into the deck
// being edited.
#pragma once

class StateClass;

// Loads plugins/<plugin>/decks/<fileName> (.txt a list, .dek a deck file) into the deck being
// edited. Returns the reader's result, 1 for a missing file, a name leading out of decks/ (with a
// game-log line) or another kind.
int LoadPluginDeck(StateClass& state, const char* fileName);
