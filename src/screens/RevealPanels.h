// The reveal windows' contents: the title bar, the revealed cards with their scroll bar, the seat
// rows, the random play and discard buttons and the choices of where the cards go back.
#pragma once

class ViewportClass;

// Fills the 610 x 200 reveal window of slot i with its widgets, keeps their pointers in the state
// object and binds slot i's callbacks. Nothing for a null window or a slot outside 0 to 9.
void BuildRevealedCardsPanel(ViewportClass* window, int i);
