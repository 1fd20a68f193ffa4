// A statistic's change: the one model operation that the seat changing it and every seat
// receiving the change run alike, and its notice (StatChanged),
// which the views follow by showing the value, writing the line and playing the sound.
#pragma once

class GameClass;

// The game's statistic stat (global) or playerId's statistic stat becomes value, as changerId
// made it; actingSeat: this seat made it. A reset puts a global statistic back to its first value
// at the start of a game: it is shown, with no line or sound (StatChanged, reset).
struct StatChange
{
    int changerId = -1;
    bool global = false;
    int playerId = -1;
    int stat = 0;
    int value = 0;
    bool actingSeat = false;
    bool reset = false;
};

// Sets the statistic, tells the views what it was and is, and from the seat that acts sends it to
// the others (nothing while the game is offline or not connected). Returns null, or why the change is
// refused: a player's statistic of a player not listed.
const char* ChangeStat(GameClass& game, const StatChange& change);
