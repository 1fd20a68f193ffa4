// Dice, coins, random numbers and a random player: drawn only on the asking seat, written to its
// game log as one line and sent to the other seats as that finished line.
#pragma once

#include <cstdint>
#include <string>

// Most dice, coins or random numbers one command draws.
inline constexpr int kMaxDrawsAtOnce = 50;
// Most characters of a result line before its closing punctuation.
inline constexpr size_t kMaxResultLineLength = 499;

// ---- The actions (nothing unless the local player is in the game's player list) ----

// Rolls count dice of sides sides, adding added to each: the line, the die message (kind 31) and
// the die sound. A die of fewer than 1 side shows 1.
void RollDice(int sides, int count, int added);
// Flips count coins: the line, the coin message (kind 30) and the coin sound.
void FlipCoins(int count);
// Draws count numbers from low to high: the line without a speaker, sent as a log line.
void GenerateRandomNumbers(int low, int high, int count);
// Names a player of the whole list (spectators too) drawn at random; nothing for an empty list.
void ChooseRandomPlayer();
// The plug-in keyword action of a die of sides sides (not for a spectator).
void RollDieFunction(int sides);
// The plug-in's FLIPCOIN and ROLLD<sides> functions: one coin, one die, each with its line,
// message and sound.
void FlipCoinFunction();
void RollDieOfSidesFunction(int sides);

// ---- The commands' texts (the dispatcher passes the whole command) ----

// "/roll[dS][+A|-A] [N]"; the syntax and limit errors are game-log lines.
void LogCommandRoll(const char* command);
// "/r..." runs as "/roll..." with the rest of the text.
void LogCommandR(const char* command);
// "/flip [N]".
void LogCommandFlip(const char* command);
// "/random L,U [N]" and "/random (L,U) [N]"; the bounds in either order.
void LogCommandRandom(const char* command);
// "/rand..." runs as "/random...".
void LogCommandRand(const char* command);

// ---- Texts ----

// sum / count as "%f" with the trailing zeros cut; the point stays ("4." for 4).
std::string FormatAverage(int64_t sum, int count);
