// The card viewer of the game window: which card it shows, its text, and when the floating viewer
// shows.
#pragma once

#include <string>
#include <vector>

class ObjectClass;

// Shows card (an index into the plug-in's cards) in the card viewer, recording where the request
// came from; the layers below reach it through the core's hooks (ShowCardPreviewFrom).
void ShowCardInViewer(int card, int source);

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

// The table's peek: the card in the game window's viewer.
void ShowCardInViewerFunction(int card);
// The frame overlay of the previewed card's text box, drawn while the "Text:" switch is on or card
// images are not drawn in this frame.
void FitCardPreviewEachFrame();
// Shows or hides the card viewers for the current view and mouse position.
void UpdateCardViewerVisibility();
