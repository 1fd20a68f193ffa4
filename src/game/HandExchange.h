// The hand exchange: every seated player's hand goes to the next occupied seat, or the previous.
#pragma once

class GameClass;

// The local player passes every seated player's hand (game zone 0) on to the player in the next
// occupied seat (clockwise) or the previous one. Refused, with its line, when fewer than two
// players take part; nothing when a seated player's neighbour is not listed. Each receiver's hand
// goes to the other seats as his zone, one notice (HandsExchanged) tells the views, and the chat
// line that says so goes to the table last.
void ExchangeHands(GameClass& game, bool clockwise);
