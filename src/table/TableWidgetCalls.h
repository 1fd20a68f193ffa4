// What the widgets and the input dispatch ask of table play: the seat stat labels, the card
// preview's text box and whether the mouse is over the table. The widgets reach them through
// their hook table (ui/UiHooks.h).
#pragma once

#include <string>
#include <vector>

class ObjectClass;

// For a seat stats box (identifier 11 to 20) of a seat in the game, selects the stat name label
// of row and deselects the others (row -1 deselects all); other identifiers do nothing.
void SelectSeatZoneButton(int identifier, int row);
// The card viewer's text lines in a box of the skin's list colours against viewer: as wide as the
// viewer and at least kMinCardTextWidth, standing on the viewer's lower edge and growing upwards
// with one line per text line, the first on top; moved left of the mouse where it would leave the
// window on the right. Nothing without lines or a shown viewer.
void DrawCardInfoBox(const ObjectClass* viewer, const std::vector<std::string>& lines);
// The card viewer's text box of the game table and of the deck editor (DrawCardInfoBox with the
// viewer's lines), drawn with the side text on, after the card back or in place of a missing
// image; y is not used.
void FitCardPreviewImage(int y);
void FitZoomCardPreviewImage(int y);
// True while the mouse is over the table view.
bool IsMouseOverTableView();
