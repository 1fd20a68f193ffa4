// Cards put on the table or into a zone: the model operations that the seat moving them and every
// seat receiving the move run alike, and the one notice of what they changed that the views
// follow (CardsMoved).
#pragma once

#include "game/Item.h"

#include <vector>

class GameClass;
class ItemRecordClass;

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
    bool sendsNoSource = false;  // the others get the cards as from no zone (a draw to the table)
};

// Cards put into a zone: the mover, where they come from (owner code, zone, each card's place
// there), where they go (a player's game zone, a shared zone (kSharedOwner) or a reveal slot
// (kRevealSlotOwner, the slot as the zone); the place in it, -1 the bottom), how many cards the
// move names (a receiver leaves out cards it does not know), whether it is a draw, the move flag,
// and whether this seat is the one that acts. The seat that draws one card sends it as a plain
// move, not a draw, and hears the draw sound (drawSound). A random discard from a reveal slot goes
// into the acting player's own zone on his seat (ownZoneOwner) while the move and its line name the
// card owner's.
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
    bool drawSound = false;
    int ownZoneOwner = -1;
    // Every card leaves its place before the first goes in, so the put's place counts the zone
    // without them (a block dropped after a card of the same zone).
    bool takesAllOutFirst = false;
};

// One card of a move as the model took it: the card (on the table: where it landed), the place
// it left, the place it took in a zone (-1: kept out of it), whether it lay on the table before,
// and the card counts of the source and the destination zone right after it moved, which its line
// reads (a line of a card further back in a block names the counts it left, not the block's end).
struct MovedCard
{
    ItemClass card;
    int fromPosition = 0;
    int toPosition = -1;
    bool wasOnTable = false;
    int fromCount = 0;
    int toCount = 0;
};

// What a move changed, the one notice the views follow: intoZone or ontoTable names the put, and
// neither is set for cards only taken out of the game's places (TakeCardsOut); cards lists every
// card the move named, in the order it took them.
struct MovedCards
{
    const ZonePut* intoZone = nullptr;
    const TablePut* ontoTable = nullptr;
    std::vector<MovedCard> cards;
};

// Puts cards into the zone of game that the put names, the one model change of the seat that drops
// them there and of every seat that receives the move. The zone must have room for the cards not in
// it yet: else nothing moves, the seat that acts writes the room line, and the reason is returned.
// Each card in turn leaves every other place and goes in at the put's place (-1 the bottom; a
// shared zone's or a player's zone's place past its end is the bottom too). The seat that acts
// keeps blank cards and disappearing tokens out of every zone; a receiver keeps only disappearing
// tokens out, only of a player's zone. Then one notice (CardsMoved) tells the views and the log
// what changed. Returns null when the cards moved.
const char* PutCardsInZone(GameClass& game, const ZonePut& put, const ItemRecordClass& cards);

// Puts cards on game's table, the one model change of the seat that puts them there (its drop,
// its draw of the deck's top card to the table, its random play of a revealed card) and of every
// seat that receives the move. The table must have room for the cards not on it yet, as a zone
// must (PutCardsInZone). Every card leaves every other place first, so a block moved within the
// table is not nudged off its own old places, then each lands where it says, nudged off other
// cards unless cards may cover each other (game/TablePlacing.h). cards get the places they took.
// Then one notice (CardsMoved) tells the views and the log what changed. Returns null when the
// cards moved.
const char* PutCardsOnTable(GameClass& game, const TablePut& put, ItemRecordClass& cards);

// The seat that acts moves cards: the put as PutCardsInZone and PutCardsOnTable make it, then the
// move goes to the other seats as the put names it (a reveal slot nobody reveals in is this
// seat's alone and goes nowhere). The seats that receive it make the put alone. Returns null when
// the cards moved, else why not (no room: nothing is sent).
const char* PutCardsInZoneAndSend(GameClass& game, const ZonePut& put, const ItemRecordClass& cards);
const char* PutCardsOnTableAndSend(GameClass& game, const TablePut& put, ItemRecordClass& cards);
// The seat that acts moves cards out of the put's source zone one at a time, each put alone from
// the place it holds when its turn comes (a zone moved into itself takes them in turn; a card no
// longer there is left out), then sends them as one move naming those places. A zone without room
// for the whole block takes none of it (the room line is written, the reason returned); nothing is
// sent when no card moved.
const char* PutZoneCardsOneByOneAndSend(GameClass& game, ZonePut put, const ItemRecordClass& cards);

// Takes the cards with gameIds out of every place of game (the table, every zone, every reveal
// slot), then one notice (CardsMoved, neither put set) has the views forget them.
void TakeCardsOut(GameClass& game, const std::vector<int>& gameIds);

// The card count of game's zone as a move's line names it: a shared zone's (0 for none), else a
// player's zone's.
int MoveZoneCardCount(GameClass& game, int owner, int zone);
