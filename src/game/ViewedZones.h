// Viewed zones: the zone copies that views above the game hold (the zone viewers, the
// revealed-cards views). Their cards are still the game's, so a new card id must not take one of
// their ids; a view registers its copy while it exists, and the game reads them from here.
#pragma once

#include <vector>

class ItemClass;

// Counts zone's cards as the game's until UnregisterViewedZone; a zone registered twice counts once.
void RegisterViewedZone(const ItemClass& zone);
// zone's cards no longer count; nothing when it is not registered.
void UnregisterViewedZone(const ItemClass& zone);
// True when a card with gameId lies in a registered zone.
bool IsCardGameIdInViewedZones(int gameId);
// Adds to ids the game id of every card in a registered zone.
void AddViewedZoneGameIds(std::vector<int>& ids);
