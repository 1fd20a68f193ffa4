// What the widget layer asks of table play: opening a pop-up menu at the mouse, marking a seat's
// hovered stat row, and the card preview's text box. Least forms until table play arrives.
#pragma once

// Opens pop-up menu number (the state's table of pop-up ids) at the mouse; 0 closes the open
// one. So far it records a number other than 0 as the current pop-up menu and asks for a redraw;
// the menus themselves arrive with table play.
void OpenPopupMenuAtMouse(int number);

// For a seat stats box (identifier 11 to 20) of a seat in the game, selects the stat name label
// of row and deselects the others (row -1 deselects all); other identifiers do nothing.
void SelectSeatZoneButton(int identifier, int row);

// The card preview's text box of the game table and of the deck editor, drawn after the card back
// or in place of a missing image; y is not used. Nothing so far.
void FitCardPreviewImage(int y);
void FitZoomCardPreviewImage(int y);
