// Player and global statistics: changing them with their sound, log line and message, showing
// them in the stat panel, and the panel's callbacks.
#pragma once

#include "game/GameServices.h"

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

// ShowGlobalStatValue, ShowPlayerStatValueError, ShowPlayerStatValue, LogGlobalStatChange and
// LogPlayerStatChange, which the stat message's receiver calls too, are declared with the game's
// services.

// Every global statistic to its initial value, shown and (when connected) sent; nothing logged.
void InitializePlayerStats();
// ResetPlayerStats, which sets a player's statistics to their initial values, is declared with
// table play's main-menu actions.

// The stat panel's callbacks: each finds its row and button under the mouse or with the focus.
void GlobalStatButtonFunction();
void GlobalStatButtonRightFunction();
void GlobalStatInputEnterFunction();
void PlayerStatButtonFunction();
void PlayerStatButtonRightFunction();
void PlayerStatInputEnterFunction();
// A click of the stat box under (x, y) with button (1 left, 3 right); the arrow keys call it.
void ClickStatAtPoint(int x, int y, int button);
