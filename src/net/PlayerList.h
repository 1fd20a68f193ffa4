// The list of player entries of a game, with its lookups and its text form.
#pragma once

#include "net/NetworkBase.h"
#include "net/PlayerEntry.h"

#include <deque>
#include <string>
#include <vector>

// Player entries by value, in the order they were added; your id is the local player's id. What
// reads the game (seats, zones, statistics, the text form) is defined by the game
// (game/PlayerGame.cpp), and so is the debug dump of the entries (GameClass::Print).
class PlayerRecordClass : public NetRecordClass
{
public:
    // Your id -1 and no entries.
    PlayerRecordClass();

    int GetNumEntries() const override;
    // Empties the list.
    void Clear() override;
    // Your id -1, then Clear.
    void Reset();

    // The entry at index; null for an invalid index.
    PlayerClass* GetEntry(int index);
    const PlayerClass* GetEntry(int index) const;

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

    // Counts by the spectator flag.
    int GetNumSpectators() const;
    int GetNumNonSpectators() const;
    // The ids of the non-spectators in list order, leaving out skip.
    std::vector<int> GetNonSpectatorIds(int skip) const;
    // That player's statistic index; 0 when the player is absent.
    int GetStatById(int id, int index) const;

    // ---- Seats and zones, as the game holds them ----
    // Copies into name the name of the first player seated at seat and returns its index; "" and
    // -1 when none.
    int GetNameBySeat(std::string& name, int seat) const;
    // Id of the first player seated at seat; -1 none.
    int GetIdBySeat(int seat) const;
    // For a word of exactly 7 characters, "PLAYER" in any case and a digit d, the name of the player
    // in seat d; otherwise "".
    void GetNameByPlayerWord(std::string& name, const char* word) const;
    // The local player's seat; -1 none.
    int GetYourSeat() const;
    // False only when the local player sits in an odd seat.
    bool IsYourSeatEven() const;
    // False only when the player with id is present and sits in an odd seat.
    bool IsSeatEvenById(int id) const;
    // Gets every player up.
    void ClearSeats();
    // Clears every player's zones.
    void ClearAllDecks();
    // Takes every player off the zones' visible-to lists.
    void RemoveAllFromVisibility();
    // False when ownerId is not in the list, else whether viewerId may see that owner's zone.
    bool IsZoneVisibleToViewer(int viewerId, int ownerId, int zone) const;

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

private:
    std::deque<PlayerClass> mEntries;
};
