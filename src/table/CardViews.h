// Where the cards lie across the game and the views: the game's places (the table, the players'
// and the shared zones, the reveal slots), the zone viewers and the revealed-cards views.
#pragma once

// Forgets the card with gameId everywhere: every place the game holds (the table's hover state
// follows when it lay there), the zone viewers and the revealed-cards views.
void RemoveCardFromAllViews(int gameId);
// The zone viewers and the revealed-cards views forget the card with gameId.
void ForgetCardInZoneViews(int gameId);
