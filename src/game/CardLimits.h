// The most cards a zone and the table hold. Every seat refuses a message that would put more in a
// place, so the acting seat asks the same before any card leaves its place: what one seat does,
// every other seat accepts.
#pragma once

#include "game/Item.h"

#include <span>

class ItemRecordClass;

// Whether a zone (a player's zone, a shared zone or a reveal slot) holding held cards takes
// arriving more: no more than kMaxZoneCards in all.
bool ZoneHasRoom(int held, int arriving);
// Whether the table holding held cards takes arriving more: no more than it has pick codes.
bool TableHasRoom(int held, int arriving);
// How many of cards are not in zone yet (a null zone, one a move makes first, holds none), and how
// many do not lie on table yet.
int CountArrivingInZone(const ItemClass* zone, const ItemRecordClass& cards);
int CountArrivingOnTable(const ItemRecordClass& table, const ItemRecordClass& cards);

// Whether a deck's zones fit: each empties the zone it goes into, so each may hold as many cards
// as a zone holds. Every seat asks it before it puts a deck on a seat.
bool DeckHasRoom(std::span<const ItemClass> zones);

// ---- The acting seat's checks ----
// Each returns true when the cards fit. Otherwise it writes one line to the game log ("A zone
// holds at most 1000 cards." or "The table holds at most 1000 cards.") and returns false, and the
// caller leaves every card where it is and sends nothing.

// arriving more cards into a zone holding held.
bool CheckZoneRoom(int held, int arriving);
// cards moving into zone; those that lie in it already take no room. A null zone (one the move
// makes first) is empty.
bool CheckZoneRoom(const ItemClass* zone, const ItemRecordClass& cards);
// arriving more cards onto the table.
bool CheckTableRoom(int arriving);
// cards moving onto the table; those that lie on it already take no room.
bool CheckTableRoom(const ItemRecordClass& cards);
// A deck's zones of counts cards, each into a zone it empties (as DeckHasRoom asks), before the
// cards are made.
bool CheckDeckRoom(std::span<const int> counts);
