// What the game answers for a player entry and a player list: seats from the game's seat table,
// zones of the game's decks and the debug dump.
#pragma once

#include <string>

class PlayerClass;
class PlayerRecordClass;

// ---- One player ----
// Cards the player has in game zone zone; 0 for an invalid zone.
int GetNumCardsInZone(const PlayerClass& player, int zone);
// True when zone is a valid game zone whose copy of the player is visible to its owner and to the
// others.
bool IsZoneVisibleToAll(const PlayerClass& player, int zone);
// True when viewerId may see the player's zone: the owner when the zone is visible to its owner,
// another player when it is visible to the others; false for an invalid zone.
bool CanPlayerSeeZone(const PlayerClass& player, int viewerId, int zone);
// When the game host has a peer, splits the player's system address into WAN address and port.
void TakeAddressFromSystemAddress(PlayerClass& player);
// Debug dump of the player to standard output.
void PrintPlayer(const PlayerClass& player);

// ---- A player list ----
// Copies into name the name of the first player seated at seat and returns its index; "" and -1
// when none.
int GetNameBySeat(const PlayerRecordClass& players, std::string& name, int seat);
// Id of the first player seated at seat; -1 none.
int GetIdBySeat(const PlayerRecordClass& players, int seat);
// For a word of exactly 7 characters, "PLAYER" in any case and a digit d, the name of the player
// in seat d; otherwise "".
void GetNameByPlayerWord(const PlayerRecordClass& players, std::string& name, const char* word);
// False only when the player with id is present and sits in an odd seat.
bool IsSeatEvenById(const PlayerRecordClass& players, int id);
// Gets every player of the list up.
void ClearSeats(const PlayerRecordClass& players);
// Clears every player's zones.
void ClearAllDecks(const PlayerRecordClass& players);
// Takes every player off the zones' visible-to lists.
void RemoveAllFromVisibility(const PlayerRecordClass& players);
// False when ownerId is not in the list, else whether viewerId may see that owner's zone.
bool IsZoneVisibleToViewer(const PlayerRecordClass& players, int viewerId, int ownerId, int zone);

// ---- The local player, found through the game's own player list ----
// The local player's seat; -1 none.
int GetYourSeat();
// False only when the local player sits in an odd seat.
bool IsYourSeatEven();
