// What the game model asks of the screens. Each is defined by its owner; until an owner is built
// its entry does the least that keeps the game whole.
#pragma once

// ---- Screens ----

void SpinGameActivityIndicator();
// Refresh the player selectors and the seats after the players changed; they are the game's own
// (game/SeatPanels.cpp).
void RefreshPlayerSelectors();
void RefreshSeats();
// Shows the game status line for numPlayers players and asks for a redraw.
void SetGameStatusLine(int numPlayers);
// Shows text as the game status line.
void SetGameStatusText(const char* text);
// Refresh the seat panels' players and lay out count seat panels.
void RefreshPlayerPanels();
void LayoutSeatPanels(int count);
// Shows or hides the game window's disconnect button and game pulse indicator.
void ShowGameConnectionWidgets(bool shown);
// Hides every open reveal window.
void HideRevealWindows();

// Refreshes the count of unseen game chat lines on the game tab.
void RefreshUnseenGameChatCount();
// The seat avatars (and every player's avatar image index).
void RefreshPlayerAvatars();
// Hides the ten seats' turn markers, which a new table must not inherit.
void HideSeatStatusWidgets();
