// The card-move message family: cards put on the table (kind 41) or into a zone (kind 42), and one
// property of table cards changed (kind 43). Each kind's payload is one struct with one encoder and
// one decoder, defined beside the kind's sender and handler (game/GameMoveMessages.cpp), so what
// one seat writes is what every other seat reads.
#pragma once

#include "game/Item.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// ---- Kind 41: cards onto the table ----

struct TableMoveCard
{
    int position = 0;  // its place in the zone it came from
    int gameId = 0;
    int rotation = 0;
    bool turnedOver = false;
    bool hovering = false;  // the later program's only
    bool immune = false;
    int owner = 0;
    int controller = 0;
    // Only the colours that travel (IsCounterOnWire) are read and written; the others stay 0.
    std::array<int, ItemClass::kNumCounters> counters{};
    int cardIndex = 0;
    std::string note;
    float x = 0.0f;
    float y = 0.0f;
    int arrowAngle = 0;        // the later program's only
    float arrowLength = 0.0f;  // the later program's only

    bool operator==(const TableMoveCard&) const = default;
};

struct TableMovePayload
{
    int sourceOwner = 0;
    int sourceZone = 0;
    int moveFlag = 0;
    std::vector<TableMoveCard> cards;

    bool operator==(const TableMovePayload&) const = default;
};

std::string EncodeTableMove(const TableMovePayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing line, more cards than
// the table holds, a rotation outside the four quarter turns.
const char* DecodeTableMove(const std::string& text, TableMovePayload& payload);
// What kind 41 carries of card, which lay at position where it came from.
TableMoveCard TableMoveCardOf(const ItemClass& card, int position);
// The table card a received one becomes.
ItemClass TableCardFrom(const TableMoveCard& moved);

// ---- Kind 42: cards into a zone ----

struct ZoneMoveCard
{
    int cardIndex = 0;
    int gameId = 0;
    int owner = 0;
    int controller = 0;
    bool turnedOver = false;  // the later program's only
    int position = 0;         // its place in the zone it came from

    bool operator==(const ZoneMoveCard&) const = default;
};

struct ZoneMovePayload
{
    int sourceOwner = 0;
    int sourceZone = 0;
    int destOwner = 0;
    int destZone = 0;
    int destPosition = 0;  // -1 the bottom
    int drawFlag = 0;
    int moveFlag = 0;
    std::vector<ZoneMoveCard> cards;

    bool operator==(const ZoneMovePayload&) const = default;
};

std::string EncodeZoneMove(const ZoneMovePayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing line
// (kMoveLineMissing) or more cards than a zone holds.
const char* DecodeZoneMove(const std::string& text, ZoneMovePayload& payload);
inline constexpr const char* kMoveLineMissing = "a line is missing";

// ---- Kind 43: a property of table cards ----

struct CardChangePayload
{
    int code = 0;  // a CardChange
    std::vector<int> gameIds;
    // The value the code carries, written only when there are cards: the note, a flag (turn over,
    // turn-all immunity, hover), a number (the controller, a set counter), or for adding and
    // removing a counter each card's counter after the change.
    std::string note;
    bool flag = false;
    std::optional<int> number;
    std::vector<int> counters;

    bool operator==(const CardChangePayload&) const = default;
};

std::string EncodeCardChange(const CardChangePayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing code or count line, or
// more cards than the table holds. The ids and the value stop at the first missing line, so a
// count costs only the lines sent.
const char* DecodeCardChange(const std::string& text, CardChangePayload& payload);
