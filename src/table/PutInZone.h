// Putting cards into a zone: the action that the seat dropping carried cards into a zone and every
// seat receiving the move run alike.
#pragma once

#include "game/CardPuts.h"

class ItemRecordClass;

// Putting cards into a zone, the one action of the seat that drops them there and of every seat
// that receives the move. Each card in turn leaves every other place and goes in at the move's
// place (-1 the bottom; a shared zone's or a player's zone's place past its end is the bottom too),
// with its line from this seat's point of view naming the place it took (a reveal slot's line the
// place the move names). The seat that acts keeps blank cards and disappearing tokens out of every
// zone and writes their lines at the move's place; a receiver keeps only disappearing tokens out,
// only of a player's zone, and writes no line for them nor for a draw but into a reveal slot. A
// receiver then refreshes the zone viewers, the slot's revealed view and the zone buttons, and
// writes the draw line of a draw or plays the draw sound (not for a hand reordered); the seat that
// acts does its own refreshes.
void PutCardsInZone(const ZonePut& put, const ItemRecordClass& cards);
