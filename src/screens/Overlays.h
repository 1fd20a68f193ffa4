// The screens' frame overlays (card data at the mouse, the table tool hint, the tooltips, the
// players' names on the seat avatars and the card viewer's picture), which the windows' builder
// installs in the frame.
#pragma once

// The back-quote view's card data lines at the mouse.
void DrawCardDataAtMouse();
// The table tool mode's hint next to the mouse.
void ShowTableModeHint();
// The focused field's tooltip at the mouse.
void ShowFocusedFieldTooltip();
// The hovered widget's tooltip once it has stayed unchanged for 2500 ms.
void ShowDelayedTooltip();
// With the mouse over the stats area, each seated player's name on his seat's avatar.
void DrawSeatAvatars();
// The picture of the previewed card in the card viewer, in the face its preview asks for, while
// the viewer shows, no drag is under way and the mouse is not over a reveal window; "Shift to see
// back" at the viewer's corner for a card whose back the user may look at.
void ShowTableCardHover();
// The face (image number) the card viewer shows of card, previewed from source (0 the table or no
// particular place, 1 its second face): the face asked for when the card has it, else 0; with
// Shift held, a source of 0 and backs hidden in zones, a card of two faces shows the other one;
// otherwise a second face of the table card under the mouse that the local player controls
// (followsOwnTableCard) shows as face 0.
int CardPreviewFace(int card, int source, bool shiftHeld, bool followsOwnTableCard);
// Lays the phase buttons out in a column, or in a row when the column would leave the window; the
// frame reaches it through the widget layer's hooks after a resize.
void ChoosePhaseOrientation();
