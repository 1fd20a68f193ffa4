// What the widgets, the frame and the sound ask of the subsystems above the widget layer: the
// game, the table, the deck editor, the lobby and the screens. Each is defined by its owner; until
// an owner is built its entry does the least that keeps the widgets whole.
#pragma once

#include <string>

// ---- Game ----

// The number of seats, the player id in seat (-1 empty) and the local player's id.
int GetGameNumSeats();
int GetGameSeatPlayerId(int seat);
int GetGameYourId();
// Whether zone of player's deck is visible to its owner, and to at least one other player; false
// for a player or zone that does not exist.
bool IsGameZoneVisibleToOwner(int player, int zone);
bool IsGameZoneVisibleToOthers(int player, int zone);
// The name and palette colour of the game's player with playerId; false (name and color as they
// were) when the game has no such player.
bool FindGamePlayer(int playerId, std::string& name, int& color);
// Reveal windows after a change of the window's size: stacked again when one lies outside the
// window or two shown ones overlap (edges that only touch count as overlapping), and every shown
// one moved back inside the window.
void ArrangeRevealWindows();
void KeepAllRevealWindowsOnScreen();

// ---- Table and its views ----

// Opens pop-up menu number (the state's table of pop-up ids) at the mouse; 0 closes the open
// one. So far it records a number other than 0 as the current pop-up menu and asks for a redraw;
// the menus themselves arrive with table play.
void OpenPopupMenuAtMouse(int number);
// For a seat stats box (identifier 11 to 20) of a seat in the game, selects the stat name label
// of row and deselects the others (row -1 deselects all); other identifiers do nothing.
void SelectSeatZoneButton(int identifier, int row);
// The card preview's text box of the game table and of the deck editor, drawn after the card back
// or in place of a missing image; y is not used. The game table's draws the card viewer's text
// lines at the mouse; the deck editor's does nothing so far.
void FitCardPreviewImage(int y);
void FitZoomCardPreviewImage(int y);
// Saves the frame drawn so far (read from the back buffer) as plugins/<plugin>/screenshots/<name>;
// the first argument is ignored. Unless quiet, the game log gets a line naming the path. The
// file's name is returned in name ("" when nothing was saved).
void SaveScreenshot(const void* unused, bool quiet, std::string& name);

// ---- Deck editor ----

// Drops the selected line of the deck editor's list which (a deck-zone list); -1 of every list:
// the deck-zone lists, the library, the card pool and the third list. Nothing before the deck
// editor's lists are built.
void ClearDeckEditorSelections(int which);
// Fits the tiled zoom to the tiled viewer's width; nothing while the viewer does not exist.
void FitTiledCardZoom();

// ---- Lobby ----

// True while this program hosts the lobby server.
bool IsHostingLobbyServer();

// ---- Screens ----

// A key pressed over a seat stats box: up arrow adds 1 to the hovered stat, down arrow takes 1,
// Home resets it to the plug-in's start value. So far nothing: the player stats arrive with the
// game screens.
void StatFieldKeyFunction(int identifier, int row, int keySymbol);
// Lays the phase buttons out in a column, or in a row when the column would leave the window.
void ChoosePhaseOrientation();
// Places all panels of the main window from the window size and the panel sizes.
void LayoutMainWindow();
