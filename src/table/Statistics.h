// Player and global statistics: changing them with their sound, log line and message, and showing
// them in the stat panel's labels (through the table's hooks).
#pragma once

// Operation codes of a statistic change (old value o, operand v).
enum StatOperation : int {
    kStatSet = 1,       // v
    kStatAdd = 2,       // o + v
    kStatSubtract = 3,  // o - v
    kStatMultiply = 4,  // o * v
    kStatDivide = 5,    // o / v, toward zero
    kStatZero = 6,      // 0
};

// The result of operation op on old and operand, computed in 64 bits and held to the int range.
// Division by 0, INT_MIN / -1 and an unknown code leave old.
int ApplyStatOperation(int old, int operand, int op);

// Applies op to global statistic i: sound, label, log line and (when connected) the stat message.
// Nothing for an i that is no global statistic of the plug-in.
void ChangeGlobalStat(int performerId, int i, int operand, int op);
// Sets player statistic j of playerId to value: sound, log line, label, message and seats.
// Nothing for a spectator, a player who is not listed or a j that is no player statistic.
void SetPlayerStatValue(int performerId, int playerId, int j, int value);
// The quick change of "/=", "/+", "/-", "/*": global statistic j when the plug-in has any, else
// playerId's statistic j.
void ChangePlayerStat(int playerId, int j, int op, int operand);

// The stat panel's labels: "Name:value". ShowGlobalStatValue writes the mismatch error for an i
// that is no global statistic; ShowPlayerStatValueError is its form for a change from another seat
// (also the error when the plug-in has none); ShowPlayerStatValue does nothing for a seat outside
// the seat count and writes the error for a j that is no player statistic.
void ShowGlobalStatValue(int i, int value);
void ShowPlayerStatValueError(int i, int value);
void ShowPlayerStatValue(int seat, int j, int value);
// The log lines ("Ann changes Round to 4. (3->4) (+1)", "Ann changes Bob's Life to 17. (20->17)
// (-3)"), the current value read back from the game; an unknown performer is "Unknown". The stat
// message's receiver writes them too.
void LogGlobalStatChange(int performerId, int i, int oldValue, int newValue);
void LogPlayerStatChange(int performerId, int playerId, int j, int oldValue);
// A statistic changed (game/StatChanges.h), on this seat (actingSeat) or another: global statistic
// stat, or playerId's; its label, its line and its sound.
void FollowStatChange(int performerId, bool global, int playerId, int stat, int oldValue, int newValue,
                      bool actingSeat);

// Every global statistic to its initial value, shown and (when connected) sent; nothing logged.
void InitializePlayerStats();
// ResetPlayerStats, which sets a player's statistics to their initial values, is declared with
// table play's main-menu actions.
