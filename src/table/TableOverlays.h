// The game table's frame overlays: the seats' avatars, the hover view of the table card under the
// mouse and the cards carried by the mouse. Drawn after the window tree; they draw nothing until
// the table views exist.
#pragma once

// Every seat's avatar in the seat panel and, with the mouse over the panel, the players' names.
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
// The cards carried by the mouse and the drop hint of the zone under it.
void DropCardsOnZone();
