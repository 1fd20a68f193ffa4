// Putting cards on the table: one card as it is, and the drop that the table view turns a release
// of the left button into; the move itself is the game's (game/CardPuts.h).
#pragma once

#include "game/CardPuts.h"

class ItemClass;
class ItemRecordClass;

// Puts card on the table where it says (the table view's placing, or the bare list while there
// is no view); the card leaves every other place first.
void PutCardOnTable(const ItemClass& card);

// The modifier keys held when carried cards are let go.
struct DropKeys
{
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// Drops every carried card on the table with its grab point at table point (x, y): Shift and Alt
// each turn a card to its next allowed rotation, Control turns it over; the game puts the cards on
// the table (PutCardsOnTable), a move within the table writes the lines of those changes, and the
// move goes to the other seats with the places the cards took. A table without room for them all
// takes none and the cards stay where they were. The carried list is emptied and nothing stays
// selected.
void DropCarriedCardsOnTable(float x, float y, const DropKeys& keys);

// Places a card that is in no other place on the table where it says: the table view's placing,
// or the bare list while there is no view.
void PlaceCardOnTable(const ItemClass& card);
