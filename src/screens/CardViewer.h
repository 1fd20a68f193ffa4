// The card viewer of the game window: which card it shows, its text, and when the floating viewer
// shows. ShowCardInViewer is declared with the screen services, UpdateCardViewerVisibility with the
// input services.
#pragma once

// The table's peek: the card in the game window's viewer.
void ShowCardInViewerFunction(int card);
// The frame overlay of the previewed card's text box, drawn while the "Text:" switch is on or card
// images are not drawn in this frame.
void FitCardPreviewEachFrame();
