// The game table's frame overlays: the seats' avatars, the hover view of the table card under the
// mouse and the cards carried by the mouse. Drawn after the window tree; they draw nothing until
// the table views exist.
#pragma once

// Every seat's avatar in the seat panel and, with the mouse over the panel, the players' names.
void DrawSeatAvatars();
// The table card under the mouse, shown in the card viewer.
void ShowTableCardHover();
// The cards carried by the mouse and the drop hint of the zone under it.
void DropCardsOnZone();
