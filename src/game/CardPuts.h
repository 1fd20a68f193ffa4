// Cards put on the table or into a zone, as the seat that moves them and every seat that receives
// the move know it: what table play's actions for those moves take (table/PutOnTable.h,
// table/PutInZone.h), which the acting seat runs and the game's receivers reach through its hooks.
#pragma once

#include <vector>

// Cards put on the table: the mover, where they come from (owner code, -1 the table; zone; each
// card's place there), how many cards the move names (a receiver leaves out cards it does not
// know), the move flag (1: chosen at random), and whether this seat is the one that acts. A seat
// that acts quietly (drawing the deck's top card to the table, playing a revealed card at random)
// plays no sound and leaves the zone buttons as they are.
struct TablePut
{
    int moverId = -1;
    int sourceOwner = -1;
    int sourceZone = -1;
    std::vector<int> sourcePositions;
    int count = 0;
    int moveFlag = 0;
    bool actingSeat = false;
    bool quiet = false;
};

// Cards put into a zone: the mover, where they come from (owner code, zone, each card's place
// there), where they go (a player's game zone, a shared zone (kSharedOwner) or a reveal slot
// (kRevealSlotOwner, the slot as the zone); the place in it, -1 the bottom), how many cards the
// move names (a receiver leaves out cards it does not know), whether it is a draw, the move flag,
// and whether this seat is the one that acts.
struct ZonePut
{
    int moverId = -1;
    int sourceOwner = -1;
    int sourceZone = -1;
    std::vector<int> sourcePositions;
    int destOwner = -1;
    int destZone = -1;
    int destPosition = 0;
    int count = 0;
    bool isDraw = false;
    int moveFlag = 0;
    bool actingSeat = false;
};
