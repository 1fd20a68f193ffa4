// Drawing cards: the top card of the local player's deck (game zone 1) into his hand (game zone
// 0), several at once, or straight onto the table. DrawOneCardFunction is declared with the input
// dispatch's services, DrawCardToTableFunction with the plug-in's function actions.
#pragma once

// Draws the top card of the deck into the hand, with its log line, message and sound.
void DrawCardFunction();
// Draws up to count cards into the hand, without a line or a sound, and sends them in one message
// (the "/draw" command writes its own line). A count of 0 or less draws nothing.
void DrawCards(int count);
