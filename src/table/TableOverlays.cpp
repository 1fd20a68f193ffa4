// The game table's frame overlays; nothing to draw before the table views exist.
#include "table/TableOverlays.h"

void DrawSeatAvatars() {}  // Least form: arrives with the table views.

void ShowTableCardHover() {}  // Least form: arrives with the table views.

void DropCardsOnZone() {}  // Least form: arrives with the table views.
