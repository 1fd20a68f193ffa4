// What the widgets and the input dispatch ask of table play: the seat stat labels, the card
// preview's text box and whether the mouse is over the table. The widgets reach them through
// their hook table (ui/UiHooks.h).
#pragma once

// For a seat stats box (identifier 11 to 20) of a seat in the game, selects the stat name label
// of row and deselects the others (row -1 deselects all); other identifiers do nothing.
void SelectSeatZoneButton(int identifier, int row);
// The card preview's text box of the game table and of the deck editor, drawn after the card back
// or in place of a missing image; y is not used. The game table's draws the card viewer's text
// lines at the mouse; the deck editor's does nothing so far.
void FitCardPreviewImage(int y);
void FitZoomCardPreviewImage(int y);
// True while the mouse is over the table view.
bool IsMouseOverTableView();
