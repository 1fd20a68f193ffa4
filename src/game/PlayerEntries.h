// A player's entry as the game changes it: his name, picture and colour, or whether he plays
// hidden.
#pragma once

class GameClass;
class PlayerClass;

// A player's entry as it becomes, sent by senderId. The seat that acts changes the local player's
// own entry; a receiving seat takes the entry a message brings.
struct PlayerEntryChange
{
    const PlayerClass* entry = nullptr;
    int senderId = -1;
    bool actingSeat = false;
};

// Changes a player's entry of game, the one operation of the seat that changes its own and of
// every seat that receives it. The seat that acts takes the entry as its own (nothing without its
// own in the player list) and sends it. A receiving seat refuses an empty name or another player's;
// only the host changes whether a listed player watches and his statistics, which arrive with the
// seat and statistic messages. A new player is listed, and one who plays gets his zones. One
// notice (PlayerEntryChanged) tells the views; a receiving seat then asks for the pictures it
// lacks. Returns why nothing changed, or null.
const char* ChangePlayerEntry(GameClass& game, const PlayerEntryChange& change);
