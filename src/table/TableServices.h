// What the table asks of the screens and the preferences above it. Each is defined by its owner.
#pragma once

// Refreshes the erase-marks button after the marks changed.
void RefreshEraseMarksButton();

// Labels the zone viewers' fan button by the fan mode of the viewer it belongs to.
void RefreshZoneFanButton();

// ---- Decks (deck/DeckScreenActions.h) ----

// Opens the deck that the state names into the deck being edited; false when it cannot be read
// (the game table then shows with the error line).
bool OpenDeckFile();
// The message box that says there is no recent deck yet and how to find or make one.
void ShowNoRecentDecksMessage();

// ---- Screens ----

// Loads the whole deck being edited into player playerId's zones, unless the local player is a
// spectator; then the shuffle sound and a redraw.
void LoadDeckToPlayer(int playerId);
