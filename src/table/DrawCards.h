// Drawing cards: the top card of the local player's deck (game zone 1) into his hand (game zone
// 0), several at once, or straight onto the table. DrawCardToTableFunction is declared with the
// plug-in's function actions.
#pragma once

// The general function that draws one card (the earlier program's Ctrl+D).
void DrawOneCardFunction();

// Draws the top card of the deck into the hand, with its log line, message and sound; a full hand
// draws nothing (game/CardLimits.h writes its line).
void DrawCardFunction();
// Draws up to count cards into the hand, without a line or a sound, and sends them in one message
// (the "/draw" command writes its own line); returns the number drawn. A count of 0 or less draws
// nothing, and so does a hand without room for them all.
int DrawCards(int count);
