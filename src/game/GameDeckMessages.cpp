// The deck message family (kind 52): a player's zones as one game message, sent when a deck is
// loaded or a pack opened, and applied on every other seat. Its lines are listed once over its
// payload (game/ZoneCodec.h) for both directions, followed by its sender and its handler.
#include "game/ZoneCodec.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameHooks.h"
#include "game/PayloadCodec.h"
#include "plugin/Plugin.h"
#include "ui/EventSounds.h"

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
    if (deckIndex < 0 || mAllDecks.DeckAt(deckIndex).GetNumEntries() == 0 ||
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
    const int owner = deck.owner;
    const int zone = deck.zone;
    if (mPlayers.FindIndexById(message.sender) < 0 || mPlayers.FindIndexById(owner) < 0)
        return "the player is not in the player list";
    const PluginClass* plugin = gState->GetPlugin();
    const int first = zone < 0 ? 0 : zone;
    if (mAllDecks.FindDeckByOwner(owner) < 0)
        mAllDecks.AddCompleteDeck(owner);
    for (size_t i = 0; i < deck.zones.size(); ++i) {
        const int z = first + static_cast<int>(i);
        mAllDecks.ClearZone(owner, z);
        ItemClass* found = FindNamedZone(owner, z);
        for (const CardRecord& record : deck.zones[i]) {
            ItemClass card = ZoneCardFrom(record);
            card.SetControllerId(card.GetOwnerId());
            if (found != nullptr && IsValidReceivedCardIndex(card.GetCardIndex()) &&
                mPlayers.FindIndexById(card.GetOwnerId()) >= 0)
                found->AddChildAtBottom(card);
        }
        mAllDecks.ApplyZoneDefaultVisibility(owner, z);
    }
    // Another player's zones never change silently: their line is written whatever the flag.
    if (deck.logged != 0 || owner != message.sender) {
        const std::string sender = mPlayers.GetNameById(message.sender);
        std::string line = sender + " loads a deck";
        if (owner == message.sender) {
            if (zone >= 0)
                line += std::string(" to ") + plugin->GetGameZoneName(zone);
        } else {
            line += std::string(" to ") + mPlayers.GetNameById(owner) + "'s ";
            line += zone >= 0 ? plugin->GetGameZoneName(zone) : "zones";
        }
        WriteGameLogString(line + ".");
    }
    if (zone < 0) {
        PlayerClass* player = mPlayers.GetEntry(mPlayers.FindIndexById(owner));
        for (int i = 0; i < plugin->GetNumPlayerStats(); ++i)
            player->SetStat(i, plugin->GetPlayerStatInitialValue(i));
    }
    gGameHooks.RefreshZoneViewers();
    gGameHooks.RefreshZoneVisibilityButtons();
    gGameHooks.RefreshSeats();
    mAllDecks.MarkAllZoneCardImagesWanted();
    PlayEventSoundIfOn(kShuffleSound);
    return nullptr;
}
