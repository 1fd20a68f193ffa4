// The player entries as game messages carry them: one player's entry (kind 20) and the whole
// player list (kind 19). Each kind has one encoder and one decoder over the entry's text form
// (PlayerClass::AppendText and Parse, side by side in net/PlayerEntry.cpp), with the loaded
// plug-in's number of statistics; the game's sender and handler use them, so what the host
// writes is what every seat reads.
#pragma once

#include "net/PlayerEntry.h"

#include <string>
#include <vector>

inline constexpr const char* kPlayerEntryLineMissing = "a line is missing";

// ---- Kind 20: one player's entry ----

// The entry's text form without the line end after its last line.
std::string EncodePlayerUpdate(const PlayerClass& entry);
// Fills entry from text; returns null, or why text is refused: a missing line (the fields read
// before it are kept).
const char* DecodePlayerUpdate(const std::string& text, PlayerClass& entry);

// ---- Kind 19: the player list ----

// The count line, then each entry's lines and an empty line.
struct PlayerListPayload
{
    std::vector<PlayerClass> players;

    bool operator==(const PlayerListPayload&) const = default;
};

std::string EncodePlayerList(const PlayerListPayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing count line or a count
// outside 0 to most. The players end before the first incomplete entry.
const char* DecodePlayerList(const std::string& text, PlayerListPayload& payload, int most);
