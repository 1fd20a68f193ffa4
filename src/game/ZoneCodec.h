// The messages that carry whole zones as card records: a player's deck (kind 52), one zone or all of
// a player's game zones. The payload is one struct with one encoder and one decoder, defined beside
// the kind's sender and handler (game/GameDeckMessages.cpp).
#pragma once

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

template <typename Lines, typename Record>
bool CardRecordLines(Lines& lines, Record& card)
{
    return lines.Int(card.cardIndex) && lines.Int(card.gameId) && lines.Int(card.owner) && lines.Int(card.controller);
}

// The record of zone's card i.
CardRecord CardRecordOf(const ItemClass& zone, int i);
// The zone card a received record becomes.
ItemClass ZoneCardFrom(const CardRecord& record);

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
