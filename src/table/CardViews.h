// Where the cards lie across the game and the views: the game's places (the table, the players'
// and the shared zones, the reveal slots), the zone viewers and the revealed-cards views.
#pragma once

#include <unordered_set>

// Forgets the card with gameId everywhere: every place the game holds (the table's hover state
// follows when it lay there), the zone viewers and the revealed-cards views.
void RemoveCardFromAllViews(int gameId);
// The zone viewers and the revealed-cards views forget the card with gameId.
void ForgetCardInZoneViews(int gameId);
// True when a card with gameId lies in a zone viewer or a revealed-cards view.
bool IsCardGameIdInZoneViews(int gameId);
// Adds to ids the game id of every card in a zone viewer or a revealed-cards view.
void AddZoneViewGameIds(std::unordered_set<int>& ids);
