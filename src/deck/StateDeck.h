// The state object's deck operations: loading a deck of the plug-in's decks/ folder into the deck
// being edited, and a deck zone of that deck into a shared zone.
#pragma once

class StateClass;

// Loads plugins/<plugin>/decks/<fileName> (.txt a list, .dek a deck file) into the deck being
// edited. Returns the reader's result, 1 for a missing file, a name leading out of decks/ (with a
// game-log line) or another kind.
int LoadPluginDeck(StateClass& state, const char* fileName);
// Loads the deck editor's active deck zone into shared zone sharedZone (shuffled when the plug-in
// shuffles that deck zone on loading) and writes the line; with close the game table is shown.
// Nothing for a shared zone or deck zone that does not exist; more cards than a zone holds load
// nothing and show the table with the line that says so.
void LoadDeckToZone(int sharedZone, bool close);
