// The game-log lines of changes to table cards, each from the performer's point of view: the
// performer's name, what he did, and the card (its name shown by the log, or "a face-down card"
// to a reader who may not see it). No line when the performer is not in the game.
#pragma once

class ItemClass;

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

// Least form: the move's log line of a card put on the table. A move within the table has none;
// the lines of moves from zones and the tokens pile arrive with the card moves of table play.
void MoveCard(const ItemClass& card, int moverId, int fromOwner, int fromZone, int fromPosition, int toOwner,
              int toZone, int toPosition);
