// The messages that carry whole zones as card records: a player's deck (kind 52), a zone's
// visible-to list (kind 45), a shuffled zone (kind 48), a player's zone (kind 49), a shared zone
// (kind 63) and a reveal slot (kind 46). Each kind's payload is one struct with one encoder and one
// decoder, defined beside the kind's sender and handler (game/GameDeckMessages.cpp for the deck,
// game/RevealSlotMessages.cpp for the reveal slot, game/ZoneMessages.cpp for the others).
#pragma once

#include "game/GameMessages.h"
#include "game/Item.h"

#include <string>
#include <vector>

// A card in a zone, as four lines: card index, game id, owner, controller.
struct CardRecord
{
    int cardIndex = 0;
    int gameId = 0;
    int owner = 0;
    int controller = 0;

    bool operator==(const CardRecord&) const = default;
};

inline constexpr const char* kZoneLineMissing = "a line is missing";
inline constexpr const char* kZoneOverfull = "the zone would hold more cards than it can";
inline constexpr const char* kVisibleToTooLong = "the visible-to list is too long";

template <typename Lines, typename Record>
bool CardRecordLines(Lines& lines, Record& card)
{
    return lines.Int(card.cardIndex) && lines.Int(card.gameId) && lines.Int(card.owner) && lines.Int(card.controller);
}

// A zone's cards: their count, then each record, top first. Every record is read whole before a
// zone changes.
template <typename Lines, typename Cards>
const char* ZoneCardsLines(Lines& lines, Cards& cards)
{
    int count = static_cast<int>(cards.size());
    if (!lines.Int(count))
        return kZoneLineMissing;
    if (Lines::kReading && (count < 0 || count > kMaxZoneCards))
        return kZoneOverfull;
    lines.Size(cards, count);
    for (auto& card : cards)
        if (!CardRecordLines(lines, card))
            return kZoneLineMissing;
    return nullptr;
}

// A visible-to list: its length (at most kMaxVisibleTo), then the ids. A negative length reads as
// a missing line.
template <typename Lines, typename Ids>
const char* VisibleToLines(Lines& lines, Ids& ids)
{
    int count = static_cast<int>(ids.size());
    if (!lines.Int(count) || (Lines::kReading && count < 0))
        return kZoneLineMissing;
    if (Lines::kReading && count > ItemClass::kMaxVisibleTo)
        return kVisibleToTooLong;
    lines.Size(ids, count);
    for (auto& id : ids)
        if (!lines.Int(id))
            return kZoneLineMissing;
    return nullptr;
}

// The record of zone's card i.
CardRecord CardRecordOf(const ItemClass& zone, int i);
// Every card of zone, top first.
std::vector<CardRecord> CardRecordsOf(const ItemClass& zone);
// The zone card a received record becomes.
ItemClass ZoneCardFrom(const CardRecord& record);
// zone's visible-to list.
std::vector<int> VisibleToOf(const ItemClass& zone);

// ---- Kind 52: a player's deck ----

struct DeckPayload
{
    int owner = 0;
    int zone = -1;  // one game zone, or -1 every game zone of the plug-in
    int logged = 1;
    // The cards of each zone sent, top first: zone alone, or every zone from 0.
    std::vector<std::vector<CardRecord>> zones;

    bool operator==(const DeckPayload&) const = default;
};

std::string EncodeDeck(const DeckPayload& payload);
// Fills payload from text, with as many zones as its zone line names of the loaded plug-in;
// returns null, or why text is refused: a missing line or a zone of more cards than a zone holds.
const char* DecodeDeck(const std::string& text, DeckPayload& payload);

// ---- Kind 45: a zone's visible-to list ----

struct ZoneVisibilityPayload
{
    int owner = 0;
    int zone = 0;
    std::vector<int> visibleTo;

    bool operator==(const ZoneVisibilityPayload&) const = default;
};

std::string EncodeZoneVisibility(const ZoneVisibilityPayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing line (a list of a
// negative length too), or a list longer than kMaxVisibleTo.
const char* DecodeZoneVisibility(const std::string& text, ZoneVisibilityPayload& payload);

// ---- Kind 48: a shuffled zone ----

struct ZoneShufflePayload
{
    int owner = 0;
    int zone = 0;
    // A put-back of the reveal slot's cards names the slot (-1 none), how many it put back and
    // whether to the top; a plain shuffle has slot -1 and none put back.
    int fromTop = 0;
    int slot = -1;
    int numberPutBack = 0;
    std::vector<CardRecord> cards;  // the zone's new order, top first

    bool operator==(const ZoneShufflePayload&) const = default;
};

std::string EncodeZoneShuffle(const ZoneShufflePayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing line or more cards
// than a zone holds.
const char* DecodeZoneShuffle(const std::string& text, ZoneShufflePayload& payload);

// ---- Kind 49: a player's zone ----

struct ZoneSyncPayload
{
    int owner = 0;
    int zone = 0;
    std::vector<int> visibleTo;
    std::vector<CardRecord> cards;

    bool operator==(const ZoneSyncPayload&) const = default;
};

std::string EncodeZoneSync(const ZoneSyncPayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing line, a visible-to
// list past kMaxVisibleTo or more cards than a zone holds.
const char* DecodeZoneSync(const std::string& text, ZoneSyncPayload& payload);

// ---- Kind 63: a shared zone ----

struct SharedZonePayload
{
    int zone = 0;  // the shared zone's index
    bool shuffled = false;
    std::vector<int> visibleTo;
    std::vector<CardRecord> cards;

    bool operator==(const SharedZonePayload&) const = default;
};

std::string EncodeSharedZone(const SharedZonePayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing line, a visible-to
// list past kMaxVisibleTo or more cards than a zone holds.
const char* DecodeSharedZone(const std::string& text, SharedZonePayload& payload);

// ---- Kind 46: a reveal slot ----

struct RevealSlotPayload
{
    int slot = 0;
    int owner = 0;  // the revealed zone's owner, or kSharedOwner
    int zone = 0;
    bool fromTop = false;
    int reserved = 0;  // always 0
    std::vector<int> viewers;
    std::vector<CardRecord> cards;

    bool operator==(const RevealSlotPayload&) const = default;
};

std::string EncodeRevealSlot(const RevealSlotPayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing line, or more cards
// than a zone holds. A viewer count past kMaxVisibleTo reads that many.
const char* DecodeRevealSlot(const std::string& text, RevealSlotPayload& payload);
inline constexpr const char* kRevealOverfull = "the reveal slot would hold more cards than a zone";
