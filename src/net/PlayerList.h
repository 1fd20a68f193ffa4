// The list of player entries of a game, with its lookups and its text form.
#pragma once

#include "core/RecordList.h"
#include "net/NetworkBase.h"
#include "net/PlayerEntry.h"

#include <deque>
#include <string>

// Player entries by value, in the order they were added; your id is the local player's id. The
// game answers for the players' seats and zones (game/PlayerGame.h).
class PlayerRecordClass : public RecordList<PlayerClass, NetRecordClass>
{
public:
    // Your id -1 and no entries.
    PlayerRecordClass();

    // Your id -1, then Clear.
    void Reset();

    // When an entry with the same id is present, copies entry over it (its addresses and port
    // stay); otherwise appends a copy. Returns 0, or -1 (nothing added) when the list is full.
    int AddOrUpdatePlayer(const PlayerClass& entry);
    // Removes the entry at index; the later ones move up. Nothing for an invalid index.
    void RemoveAt(int index);

    // Index of the first entry whose name is exactly name (case counts); -1 none.
    int FindIndexByName(const char* name) const;
    // Index of the first entry with id; -1 none.
    int FindIndexById(int id) const;
    // Id of the entry named name; -1 none.
    int GetIdByName(const char* name) const;
    // Name of the entry with id; "Unknown" when none.
    const char* GetNameById(int id) const;
    // Name of the entry whose id is your id; "" when none.
    const char* GetYourName() const;

    // That player's statistic index; 0 when the player is absent.
    int GetStatById(int id, int index) const;

    // ---- Text form: the count line, then each entry's lines and an empty line ----
    // Writes the list with the plug-in's number of statistics into out; returns its length.
    size_t SerialiseAll(std::string& out) const;
    // The same with numStats statistics.
    size_t SerialiseAll(std::string& out, int numStats) const;
    // Empties the list and reads it with the plug-in's number of statistics. Returns 0, or
    // non-zero when the count line is missing or an entry is incomplete (the entries read before
    // stay).
    int ParseAll(const std::string& text);
    // The same with numStats statistics.
    int ParseAll(const std::string& text, int numStats);
};
