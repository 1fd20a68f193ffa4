// The small messages of the players, the seats, the turn and the statistics: a chat line (kind
// 29), a player leaving (kind 21), a player's seat (kind 26), the turn (kind 37), the phase (kind
// 38), every table card of a player rotated (kind 40), a statistic changed (kind 28), the
// plug-in's checksum (kind 35), the seat count (kind 47), a proxy game's lobby id (kind 53), a new
// game (kind 59) and the game's state for a joiner (kind 27). Each kind's payload is one struct
// with one encoder and one decoder, defined beside the kind's sender and handler
// (game/GameChatMessages.cpp, game/GameTurnMessages.cpp, game/GameStatMessages.cpp,
// game/PlayerMessages.cpp), so what one seat writes is what every other seat reads.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kPlayerLineMissing = "a line is missing";
inline constexpr const char* kSeatCountOutOfRange = "the seat count is out of range";

// ---- Kinds 26, 37, 38 and 40: a player and a number ----

// A player and the seat he takes (26, -1 he stands up); the acting player and the new turn (37) or
// phase (38); or a player and the quarter turns every table card of his takes (40).
struct PlayerNumberPayload
{
    int playerId = 0;
    int number = 0;

    bool operator==(const PlayerNumberPayload&) const = default;
};

std::string EncodePlayerNumber(const PlayerNumberPayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing line.
const char* DecodePlayerNumber(const std::string& text, PlayerNumberPayload& payload);

// ---- Kind 21: a player leaves ----

// The leaving player's id alone, with no line end; a text that is no number reads as 0.
struct LeavingPayload
{
    int playerId = 0;

    bool operator==(const LeavingPayload&) const = default;
};

std::string EncodeLeaving(const LeavingPayload& payload);
// Fills payload from text; every text is taken.
const char* DecodeLeaving(const std::string& text, LeavingPayload& payload);

// ---- Kind 28: a statistic changed ----

struct StatChangePayload
{
    int value = 0;
    int stat = 0;
    int playerId = 0;  // whose statistic; the changer for a global one
    int changerId = 0;
    bool global = false;

    bool operator==(const StatChangePayload&) const = default;
};

std::string EncodeStatChange(const StatChangePayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing line.
const char* DecodeStatChange(const std::string& text, StatChangePayload& payload);

// ---- Kinds 35, 47 and 53: one number ----

// The plug-in's checksum (35), the seat count (47) or a proxy game's lobby id (53).
struct NumberPayload
{
    int number = 0;

    bool operator==(const NumberPayload&) const = default;
};

std::string EncodeNumber(const NumberPayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing line.
const char* DecodeNumber(const std::string& text, NumberPayload& payload);

// ---- Kind 59: a new game ----

struct NewGamePayload
{
    int numSeats = 0;
    // Who sits in each seat (the later program's only); the ids stop at the first missing line.
    std::vector<int> seats;

    bool operator==(const NewGamePayload&) const = default;
};

std::string EncodeNewGame(const NewGamePayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing seat count line.
const char* DecodeNewGame(const std::string& text, NewGamePayload& payload);

// ---- Kind 27: the turn, the phase, the seats and the statistics ----

struct GameInfoPlayer
{
    int id = 0;
    std::vector<int> stats;  // the plug-in's player statistics; a block cut short keeps those read

    bool operator==(const GameInfoPlayer&) const = default;
};

struct GameInfoPayload
{
    int turn = 0;
    int phase = 0;
    int numSeats = 0;
    std::vector<std::string> seatNames;  // the later program's only; "" an empty seat
    std::vector<int> globals;            // the plug-in's global statistics
    std::vector<GameInfoPlayer> players;

    bool operator==(const GameInfoPayload&) const = default;
};

std::string EncodeGameInfo(const GameInfoPayload& payload);
// Fills payload from text, with as many statistics as the loaded plug-in has; returns null, or why
// text is refused: a missing line before the players, or more seats than a game has. The players
// end at the first missing line, and at as many as a game holds.
const char* DecodeGameInfo(const std::string& text, GameInfoPayload& payload);

// ---- Kind 29: a chat line ----

struct ChatPayload
{
    // The card the line names and where its name starts in the line; -1 none.
    int cardId = -1;
    int cardNamePos = -1;
    std::string line;  // a line end inside travels as a blank

    bool operator==(const ChatPayload&) const = default;
};

std::string EncodeChat(const ChatPayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing line.
const char* DecodeChat(const std::string& text, ChatPayload& payload);
