// The deck message family (kind 52): a player's zones as one game message, sent when a deck is
// loaded or a pack opened, and applied on every other seat. Its lines are listed once over its
// payload (game/ZoneCodec.h) for both directions, followed by its sender and its handler,
// which applies a deck through the same operation as the seat that loads it (PutDeckOnSeat).
#include "game/ZoneCodec.h"

#include "core/State.h"
#include "game/CardLimits.h"
#include "game/Game.h"
#include "game/PayloadCodec.h"
#include "plugin/Plugin.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

template <typename Lines, typename Payload>
const char* DeckLines(Lines& lines, Payload& deck)
{
    if (!lines.Int(deck.owner) || !lines.Int(deck.zone) || !lines.Int(deck.logged))
        return kZoneLineMissing;
    lines.Size(deck.zones, deck.zone < 0 ? std::max(gState->GetPlugin()->GetNumGameZones(), 0) : 1);
    for (auto& cards : deck.zones)
        if (const char* reason = ZoneCardsLines(lines, cards))
            return reason;
    return nullptr;
}

}  // namespace

// ---- The codec ----

std::string EncodeDeck(const DeckPayload& payload)
{
    return EncodeLines(payload, [](auto& lines, auto& fields) { return DeckLines(lines, fields); });
}

const char* DecodeDeck(const std::string& text, DeckPayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return DeckLines(lines, fields); });
}

// ---- Sender ----

void GameClass::SendDeck(int owner, int sender, int addressee, int zone, bool broadcast, bool logFlag)
{
    const int deckIndex = mAllDecks.FindDeckByOwner(owner);
    const PluginClass& plugin = *gState->GetPlugin();
    // A deck of a thousand cards is not written out for nobody.
    if (!MessagesLeave() || deckIndex < 0 || mAllDecks.DeckAt(deckIndex).GetNumEntries() == 0 ||
        (zone != -1 && !plugin.IsValidGameZoneIndex(zone)))
        return;
    const DeckRecordClass& record = mAllDecks.DeckAt(deckIndex);
    DeckPayload deck{owner, zone, logFlag ? 1 : 0, {}};
    const int first = zone == -1 ? 0 : zone;
    const int end = zone == -1 ? plugin.GetNumGameZones() : zone + 1;
    for (int z = first; z < end; ++z) {
        deck.zones.push_back(z < record.GetNumEntries() ? CardRecordsOf(record.ZoneAt(z)) : std::vector<CardRecord>());
    }
    SendGameMessageString(EncodeDeck(deck), GENERICGAMEDECK, sender, addressee, broadcast);
}

// ---- Handler ----

const char* GameClass::ReceiveDeck(const GameMessage& message)
{
    DeckPayload deck;
    if (const char* reason = DecodeDeck(message.text, deck))
        return reason;
    if (mPlayers.FindIndexById(message.sender) < 0)
        return "the player is not in the player list";
    std::vector<ItemClass> zones(deck.zones.size());
    for (size_t i = 0; i < deck.zones.size(); ++i) {
        zones[i].SetKind(ItemClass::kKindZone);
        for (const CardRecord& record : deck.zones[i])
            zones[i].AddChildAtBottom(ZoneCardFrom(record));
    }
    // A deck that the loading seat itself would refuse changes no zone here either.
    if (!DeckHasRoom(zones))
        return kZoneOverfull;
    // Another player's zones never change silently: their line is written whatever the flag.
    const DeckPut put{message.sender, deck.owner, deck.zone, false, deck.logged != 0 || deck.owner != message.sender};
    if (const char* reason = PutDeckOnSeat(*this, put, zones))
        return reason;
    mAllDecks.MarkAllZoneCardImagesWanted();
    return nullptr;
}
