// What the game's message handlers ask of table play: the move lines and the card-change lines
// from the receiving seat's point of view, the table's cards and marks, the draw line, and the
// refreshes of the turn and phase widgets and of the statistics. Table play defines them.
#pragma once

class ItemClass;

// ---- Card moves ----

// Writes the game-log line of a card that moved (the caller has already moved it) from the local
// seat's point of view; random 1 when the card was chosen at random. At most one line.
void MakeLocalLogMessageForTransfer(const ItemClass& card, int moverId, int fromOwner, int fromZone, int fromPosition,
                                    int toOwner, int toZone, int toPosition, int random);
// Puts card on the table where it says (the table view's placing, or the bare list while there
// is no view); the card leaves every other place first.
void PutCardOnTable(const ItemClass& card);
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
