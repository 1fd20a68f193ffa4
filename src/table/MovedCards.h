// What the views and the game log do after the game moved cards into a zone or onto the table:
// the follower of the game's notice of a move (CardsMoved).
#pragma once

#include "game/CardPuts.h"

// Follows a move the game applied: the zone views forget the moved cards, the table's hover state
// follows, and each card's line is written from this seat's point of view (the seat that acts
// writes the lines of cards kept out of a zone at the put's place; a receiver writes none for them
// nor for a draw but into a reveal slot, whose lines name the put's place); a receiver then
// refreshes the slot's revealed view, and writes the draw line of a draw or plays the draw sound
// (not for a hand reordered), and the seat that acts plays it when its put asks. Cards put on the table: the card's own
// sound when one card first comes onto the table face up, each card's line, the spawn sound and the table's elevations.
// The game window's panels follow the same notice on their own.
void FollowMovedCards(const MovedCards& moved);
