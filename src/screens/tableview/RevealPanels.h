// The reveal windows' contents: the title bar, the revealed cards with their scroll bar, the seat
// rows, the random play and discard buttons and the choices of where the cards go back.
#pragma once

#include "ui/widgets/Object.h"

class ButtonClass;
class ViewportClass;

// Fills the 610 x 200 reveal window of slot i with its widgets, keeps their pointers in the state
// object and binds slot i's callbacks. Nothing for a null window or a slot outside 0 to 9.
void BuildRevealedCardsPanel(ViewportClass* window, int i);
// Adds a check box to window at (x, y), switched off, as high as a standard button and moving with
// the window's bottom edge; left runs on a click. Returns the box.
ButtonClass* AddRevealCheckBox(ViewportClass* window, int x, int y, ObjectCallback left, const char* tooltip);
