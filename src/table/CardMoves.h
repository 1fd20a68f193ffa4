// Moving the cards carried by the mouse into a zone through the zone tabs or a zone viewer (each
// puts them in with the game's operation, game/CardPuts.h, as the receivers of the move do), emptying the
// table and the zones when a network game ends, and the dump of a seat's game that two seats
// compare.
#pragma once

#include <string>

// Drops every carried card into game zone zone of a player: target 0 the player the left zone
// viewer shows, 1 the player of the right-area viewer, 2 the player in the seat whose zone button
// is under the mouse. On top in carried order, or with Shift at the bottom in carried order; one
// message carries the block and keeps that order on every seat. A zone without room for them all
// takes none (game/CardLimits.h).
void DropCarriedCardsOnZone(int zone, int target);
// The same for shared zone index.
void DropCarriedCardsOnSharedZone(int index);
// The drop callback of the shared zone tabs of both panels (the panel has no effect).
void DropCarriedCardsOnSharedZoneFunction(int panel, int index);

// Drops every carried card into a zone that a zone viewer shows (owner: a player, kSharedOwner for
// a shared zone, kRevealSlotOwner for a reveal slot, zone then the slot), as one block after the
// card with game id anchor (-1: on top); with control each is turned over. The block goes to the
// others unless it lands in a reveal slot that is not in use. A zone without room for them all
// takes none and false is returned.
bool DropCarriedCardsAfter(int owner, int zone, int anchor, bool control);
// Puts a new card of the plug-in's card index card on the mouse, the local player's, with a new
// game id, coming from source (a ZoneOwner: the deck editor's lists or the tokens pile). Nothing
// when cards are already carried or card is not in the plug-in's card table; a spectator picks up
// only from the deck editor's lists.
void PickUpNewCard(int card, int source);
// Empties the table, its marks and every game zone of every player, then refreshes the seats.
void ClearTableAndZones();

// The local seat's game as text: turn, phase, seats, players with their hidden flags, every
// player's zones (visible-to list and cards top first), the shared zones, the open reveal slots
// and the table cards.
// Two seats of one game in step give the same text.
std::string DumpGameState();
