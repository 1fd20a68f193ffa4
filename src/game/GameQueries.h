// The game's seats, its players and the visibility of their zones, as the screens read them for the
// widgets they refresh.
#pragma once

#include <string>

// The number of seats, the player id in seat (-1 empty) and the local player's id.
int GetGameNumSeats();
int GetGameSeatPlayerId(int seat);
int GetGameYourId();
// Whether zone of player's deck is visible to its owner, and to at least one other player; false
// for a player or zone that does not exist.
bool IsGameZoneVisibleToOwner(int player, int zone);
bool IsGameZoneVisibleToOthers(int player, int zone);
bool IsGameZoneVisibleToAllOthers(int player, int zone);
// Whether shared zone k is visible to at least one player, and to every player; false for a shared
// zone the game does not have.
bool IsSharedZoneVisibleToOthers(int k);
bool IsSharedZoneVisibleToAllOthers(int k);
// The name and palette colour of the game's player with playerId; false (name and color as they
// were) when the game has no such player.
bool FindGamePlayer(int playerId, std::string& name, int& color);
