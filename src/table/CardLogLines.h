// The game-log lines of card moves, of changes to table cards and of reveal slots, each from the
// local seat's point of view: the performer's name, what he did, and the card (its name shown by
// the log, or "a face-down card" to a reader who may not see it). The acting seat writes them after
// its own change, the other seats when they apply the received one (the game reaches the
// card-change and reveal lines through its notice of what changed).
#pragma once

#include <string>

class ItemClass;
struct MovedCard;

// ---- Card moves ----

// Writes the game-log line of a card that moved (the caller has already moved it) from the local
// seat's point of view; random 1 when the card was chosen at random. At most one line.
void MakeLocalLogMessageForTransfer(const ItemClass& card, int moverId, int fromOwner, int fromZone, int fromPosition,
                                    int toOwner, int toZone, int toPosition, int random);
// The same line for one card of a move the game applied to a block (game/CardPuts.h): the zone
// counts it names are the ones the card left, not the block's end.
void WriteMovedCardLine(const MovedCard& moved, int moverId, int fromOwner, int fromZone, int toOwner, int toZone,
                        int toPosition, int random);
// MakeLocalLogMessageForTransfer of a move that was not chosen at random.
void MoveCard(const ItemClass& card, int moverId, int fromOwner, int fromZone, int fromPosition, int toOwner,
              int toZone, int toPosition);

// ---- Card changes on the table (each writes the performer's line; nothing when he is not listed) ----

// " performs " the make-right function's label " on " the card, for rotation 0 to 3.
void LogPerformsOnCard(int performerId, const ItemClass& card, int rotation);
// " performs " the add or remove function's label of colour, the change of the count, " on ".
void LogCounterChangeOnCard(int performerId, const ItemClass& card, int oldValue, int colour);
// " makes " the card " face down." or " face up." by its present state.
void LogTurnsOverCard(int performerId, const ItemClass& card);
void LogClearsCard(int performerId, const ItemClass& card);
// " edits note on " the card ": " the note, or " erases note on " the card ".".
void LogNoteChange(int performerId, const ItemClass& card);
void LogTakesControl(int performerId, const ItemClass& card);
// " spawns a card named " the card ".".
void LogSpawnsNamedCard(int performerId, int card);
// The line of the change code (core/CardChanges.h) that performerId made to card, by the functions
// above; oldValue is the counter's count before a counter change. Nothing for a change without one.
void LogTableCardChange(int performerId, const ItemClass& card, int code, int oldValue);

// ---- Reveal slots ----

// The zone as a reveal line names it for actorId: the shared zone, "his Deck" or "Bob's Deck".
std::string RevealZoneText(int actorId, int owner, int zone);
// Writes the line ("Ann reveals the top 3 cards of his Deck zone to Bob and Cid.") of actorId
// changing a reveal slot's cards from owner's zone from previousCount viewers to numViewers;
// count is the number of cards.
void LogRevealSlotChange(int actorId, int owner, int zone, int previousCount, int numViewers, const int* viewers,
                         bool fromTop, int count);
