// The game table's frame overlays; nothing to draw before the table views exist.
#include "table/TableOverlays.h"

void DrawSeatAvatars() {}

void ShowTableCardHover() {}

void DropCardsOnZone() {}
