// Where the cards lie across the game and the views: the table, the players' and the shared zones,
// the reveal slots, the zone viewers and the revealed-cards views.
#pragma once

// Forgets the card with gameId everywhere: the table (its hover state follows), every player's
// zones, the zone viewers, the revealed-cards views, every shared zone and every reveal slot.
void RemoveCardFromAllViews(int gameId);
// True when a card with gameId lies in a view the game does not hold itself: the table, a zone
// viewer or a revealed-cards view.
bool IsCardGameIdInViews(int gameId);
