// The game table's frame overlay of the cards carried by the mouse. Drawn after the window tree;
// it draws nothing until the table view exists.
#pragma once

// The cards carried by the mouse and the drop hint of the zone under it.
void DropCardsOnZone();
