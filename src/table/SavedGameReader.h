// The saved-game document as read from a file, before any of it reaches the game: the whole text
// is checked and every value the restore needs is kept.
#pragma once

#include "core/NameTables.h"
#include "game/Item.h"

#include <string>
#include <string_view>
#include <vector>

// The counters are named by the player colour names, counter 0 to 9.
inline constexpr const char* const (&kSavedCounterNames)[ItemClass::kNumCounters] = kPlayerColorNames;

// A card of a zone, a shared zone or a reveal: its card index, and its owner's and controller's
// names as places in SavedDocument::names (-1 when the card names none).
struct SavedCard
{
    int card = -1;
    bool hasCard = false;
    int owner = -1;
    int controller = -1;
};

// A card on the table: besides the zone card's fields, how it lies and what it carries.
struct SavedTableCard : SavedCard
{
    int rotation = -1;
    bool turnedOver = false;
    bool immune = false;
    bool hovering = false;
    std::string note;
    bool hasX = false;
    bool hasY = false;
    float x = 0;
    float y = 0;
    int counters[ItemClass::kNumCounters] = {};
    bool hasCounter[ItemClass::kNumCounters] = {};
};

struct SavedZone
{
    std::vector<std::string> visibleTo;
    std::vector<SavedCard> cards;
};

struct SavedPlayer
{
    std::string name;
    std::string deckName;
    int seat = -1;
    std::string stats;
    std::vector<SavedZone> zones;
};

struct SavedShared
{
    bool hasName = false;
    std::string name;
    std::vector<std::string> visibleTo;
    std::vector<SavedCard> cards;
};

struct SavedReveal
{
    std::string revealer;
    bool hasOwner = false;
    std::string owner;
    int zone = 0;
    bool fromTop = true;
    std::vector<std::string> visibleTo;
    std::vector<SavedCard> cards;
};

struct SavedDocument
{
    int numSeats = 2;
    bool hasTurn = false;
    int turn = 0;
    int phase = 0;
    std::string globalStats;
    std::vector<SavedPlayer> players;
    std::vector<SavedShared> shared;
    std::vector<SavedTableCard> table;
    std::vector<SavedReveal> reveals;
    // The names the cards give for owners and controllers, unescaped and trimmed; the cards repeat
    // a few names, and each is kept once or a few times.
    std::vector<std::string> names;
};

// Parses file, a whole saved-game file, into document, reading numZones zones per player; false
// when it is not a whole, well-formed saved game: no "<save>" or "</save>", an element without
// its closing tag, or a number outside the int range.
bool ParseSavedDocument(std::string_view file, int numZones, SavedDocument& document);

// The statistic named name in a statistics block (SavedDocument::globalStats, SavedPlayer::stats)
// when it holds an integer, else initial.
int ReadSavedStat(std::string_view block, const char* name, int initial);
