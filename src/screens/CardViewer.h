// The card viewer of the game window: which card it shows, its text, and when the floating viewer
// shows.
#pragma once

// Shows card (an index into the plug-in's cards) in the card viewer, recording where the request
// came from; the layers below reach it through the core's hooks (ShowCardPreviewFrom).
void ShowCardInViewer(int card, int source);

// The table's peek: the card in the game window's viewer.
void ShowCardInViewerFunction(int card);
// The frame overlay of the previewed card's text box, drawn while the "Text:" switch is on or card
// images are not drawn in this frame.
void FitCardPreviewEachFrame();
// Shows or hides the card viewers for the current view and mouse position.
void UpdateCardViewerVisibility();
