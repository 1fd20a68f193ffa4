// What the widgets, the frame and the sound ask of the subsystems above the widget layer: the
// loaded plug-in, the game, the table, the deck editor, the lobby and the screens. Each is defined
// by its owner; until an owner is built its entry does the least that keeps the widgets whole.
#pragma once

#include <string>

// ---- Plug-in: the loaded plug-in's definitions and card images ----

// The number of player statistics and of game zones the plug-in defines.
int GetPluginNumPlayerStats();
int GetPluginNumGameZones();
// True when card is an index of the plug-in's card database.
bool IsPluginCardIndex(int card);
// The text of column of card in the card database (column 0 is the name); null out of range.
const char* GetPluginCardField(int card, int column);
// Queues the loading of card's images.
void RequestPluginCardImage(int card);
// The card-back image's slot in the plug-in's card image table, -1 when there is none, and whether
// slot is an index of that table.
int GetPluginCardBackImageSlot();
bool IsPluginImageSlot(int slot);
// The slot of image number image of card in the card image table; -1 when the card is invalid or
// that image is not loaded.
int GetPluginCardImageSlot(int image, int card);
// The number of image names of card (0 for an invalid card), whether its images are loaded and
// whether image number image is loaded and wider than high.
int GetPluginNumCardImages(int card);
bool ArePluginCardImagesLoaded(int card);
bool IsPluginCardImageLandscape(int image, int card);
// The slot of counter image number counter; -1 when there is none.
int GetPluginCounterImageSlot(int counter);
// The card image table's textures released and made again around a video-mode change, while a
// plug-in is loaded.
void ReleasePluginCardTextures();
void RegeneratePluginCardTextures();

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
