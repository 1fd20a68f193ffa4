// What the game's message handlers ask of table play: the move lines and the card-change lines
// from the receiving seat's point of view, the table's cards and marks, the draw line, and the
// refreshes of the turn and phase widgets and of the statistics. Table play defines them.
#pragma once

#include <vector>

class ItemClass;
class ItemRecordClass;

// ---- Card moves ----

// Writes the game-log line of a card that moved (the caller has already moved it) from the local
// seat's point of view; random 1 when the card was chosen at random. At most one line.
void MakeLocalLogMessageForTransfer(const ItemClass& card, int moverId, int fromOwner, int fromZone, int fromPosition,
                                    int toOwner, int toZone, int toPosition, int random);
// Puts card on the table where it says (the table view's placing, or the bare list while there
// is no view); the card leaves every other place first.
void PutCardOnTable(const ItemClass& card);

// Cards put on the table, as the seat that moves them and every seat that receives the move know
// it: the mover, where they come from (owner code, -1 the table; zone; each card's place there),
// how many cards the move names (a receiver leaves out cards it does not know), the move flag (1:
// chosen at random), and whether this seat is the one that acts.
struct TablePut
{
    int moverId = -1;
    int sourceOwner = -1;
    int sourceZone = -1;
    std::vector<int> sourcePositions;
    int count = 0;
    int moveFlag = 0;
    bool actingSeat = false;
};
// Putting cards on the table, the one action of the seat that drops them and of every seat that
// receives the move: the card's own sound when one card first comes onto the table face up, each
// card out of every other place (once), onto the table where it says (nudged off other cards
// unless cards may cover each other), its line from this seat's point of view, the spawn sound,
// then the zone buttons and the hover state. cards get the places they took.
void PutCardsOnTable(const TablePut& put, ItemRecordClass& cards);
// "<name> draws <count> cards." for a listed player and a count above 0, with the draw sound.
void LogPlayerDrawsCards(int playerId, int count);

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
// Records that playerId changed or peeked at the table card gameId at calendar second time.
void AddTablePeekRecord(int gameId, int playerId, int time);
// The table's hover state after its cards changed.
void UpdateTableHoverState();

// ---- Table-wide changes ----

// A line drawn on the table by playerId, then the erase button's state.
void AddTableLine(float x1, float y1, float x2, float y2, int playerId);
// Every line goes, except the one the local player is drawing right now.
void ClearTableLinesKeepingDrawn();
// Every table card controlled by playerId turned to rotation (cards immune to it stay).
void RotateAllYourCards(int playerId, int rotation);

// ---- Turn, phase and statistics widgets ----

// The turn label and markers, then the phase label, buttons and image.
void RefreshTurnAndPhaseLabels();
