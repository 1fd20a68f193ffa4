// Drawing cards: the top card of the local player's deck (game zone 1) into his hand (game zone
// 0), several at once, or straight onto the table.
#pragma once

// The general function that draws one card (the legacy program's Ctrl+D).
void DrawOneCardFunction();

// Draws the top card of the deck into the hand, with its log line, message and sound; a full hand
// draws nothing (game/CardLimits.h writes its line).
void DrawCardFunction();
// Draws up to count cards into the hand, without a line or a sound, and sends them in one message
// (the "/draw" command writes its own line); returns the number drawn. A count of 0 or less draws
// nothing, and so does a hand without room for them all.
int DrawCards(int count);
// DRAWCARD: DrawCardFunction, as the plug-in's function and the key dispatch run it.
void DrawOneCardFunction();
// DRAWCARDTOTABLE: the top card of the deck onto the table, with its line and message.
void DrawCardToTableFunction();
// "<name> draws <count> cards." for a listed player and a count above 0, with the draw sound; the
// "/draw" command writes it, and so does every seat that receives such a draw.
void LogPlayerDrawsCards(int playerId, int count);
