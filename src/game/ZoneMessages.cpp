// The game messages that copy whole zones between the seats: a player's zone, its visible-to
// list, a shuffled zone, a shared zone, and the whole game state that a joining seat receives (a
// loaded deck is game/GameDeckMessages.cpp's).
#include "game/Game.h"

#include "core/Edition.h"
#include "core/LogWriters.h"
#include "core/PayloadLines.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/GameHooks.h"
#include "game/NewGame.h"
#include "game/PayloadReader.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "game/TableMessages.h"
#include "game/ZoneCodec.h"
#include "game/ZoneVisibility.h"
#include "plugin/Plugin.h"
#include "ui/EventSounds.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The four card lines of a zone message: card index, game id, owner, controller.
void AppendCardRecord(std::string& text, const ItemClass& card)
{
    AppendIntLine(text, card.GetCardIndex());
    AppendIntLine(text, card.GetGameId());
    AppendIntLine(text, card.GetOwnerId());
    AppendIntLine(text, card.GetControllerId());
}

bool ReadCardRecord(PayloadReader& payload, ItemClass& card)
{
    CardRecord record;
    if (!CardRecordLines(payload, record))
        return false;
    card = ZoneCardFrom(record);
    return true;
}

// The visible-to list, then the cards, top first.
void AppendZone(std::string& text, const ItemClass& zone, bool withVisibleTo)
{
    if (withVisibleTo) {
        int ids[ItemClass::kMaxVisibleTo] = {};
        const int count = zone.GetVisibleToList(ids);
        AppendIntLine(text, count);
        for (int i = 0; i < count; ++i)
            AppendIntLine(text, ids[i]);
    }
    AppendIntLine(text, zone.GetNumEntries());
    for (int i = 0; i < zone.GetNumEntries(); ++i)
        AppendCardRecord(text, zone.ChildAt(i));
}

// count card records read whole before a zone changes; false when a line is missing.
bool ReadCardRecords(PayloadReader& payload, int count, std::vector<ItemClass>& cards)
{
    ItemClass card;
    for (int i = 0; i < count; ++i) {
        if (!ReadCardRecord(payload, card))
            return false;
        cards.push_back(card);
    }
    return true;
}

// Why cards are no new order of zone's own cards (with slot's cards when they are put back);
// null when they are: a shuffle brings no card in and takes none out.
const char* CheckShuffledCards(const ItemClass& zone, const ItemClass* slot, const std::vector<ItemClass>& cards)
{
    std::unordered_map<int, const ItemClass*> held;
    for (const ItemClass* place : {&zone, slot})
        for (int i = 0; place != nullptr && i < place->GetNumEntries(); ++i)
            held[place->GetChildGameId(i)] = &place->ChildAt(i);
    if (cards.size() != held.size())
        return "the cards are not the zone's own";
    for (const ItemClass& card : cards) {
        auto found = held.find(card.GetGameId());
        if (found == held.end() || found->second == nullptr)
            return "the cards are not the zone's own";
        if (const char* reason = CompareReceivedCard(*found->second, card))
            return reason;
        found->second = nullptr;
    }
    return nullptr;
}

// A visible-to list as a message gives it: n (at most 10, checked on arrival), then n ids.
bool ReadVisibleTo(PayloadReader& payload, int& count, int* ids)
{
    if (!payload.Int(count) || count < 0 || count > ItemClass::kMaxVisibleTo)
        return false;
    for (int i = 0; i < count; ++i)
        if (!payload.Int(ids[i]))
            return false;
    return true;
}

}  // namespace

ItemClass* GameClass::FindNamedZone(int owner, int zone)
{
    if (owner == kSharedOwner)
        return mSharedDecks->FindZone(zone);
    if (mPlayers.FindIndexById(owner) < 0)
        return nullptr;
    return const_cast<ItemClass*>(mAllDecks.FindZone(owner, zone));
}

// ---- Builders ----

void GameClass::SendZoneSync(int owner, int zone)
{
    const ItemClass* found = mAllDecks.FindZone(owner, zone);
    if (!GetIsConnected() || found == nullptr)
        return;
    std::string text;
    AppendIntLine(text, owner);
    AppendIntLine(text, zone);
    AppendZone(text, *found, true);
    const int you = GetYourIdOnNetwork();
    SendGameMessageString(text, GENERICGAMEZONESYNC, you, you, true);
}

void GameClass::SendLoadDeckToZone(int sender, int addressee, int sharedZone, bool broadcast, bool shuffled)
{
    const ItemClass* zone = mSharedDecks->FindZone(sharedZone);
    // The earlier program has no shared-zone message.
    if (IsEarlierBuild() || !GetIsConnected() || zone == nullptr)
        return;
    std::string text;
    AppendIntLine(text, sharedZone);
    AppendIntLine(text, shuffled ? 1 : 0);
    AppendZone(text, *zone, true);
    SendGameMessageString(text, GENERICGAMEZONELOAD, sender, addressee, broadcast);
}

void GameClass::SendZoneVisibility(int owner, int zone)
{
    const ItemClass* found = FindNamedZone(owner, zone);
    if (!GetIsConnected() || found == nullptr)
        return;
    std::string text;
    AppendIntLine(text, owner);
    AppendIntLine(text, zone);
    int ids[ItemClass::kMaxVisibleTo] = {};
    const int count = found->GetVisibleToList(ids);
    AppendIntLine(text, count);
    for (int i = 0; i < count; ++i)
        AppendIntLine(text, ids[i]);
    const int you = GetYourIdOnNetwork();
    SendGameMessageString(text, GENERICGAMEZONEVISIBILITYSYNC, you, you, true);
}

void GameClass::SendZoneShuffle(int owner, int zone, int numberPutBack, int fromTop, int slot)
{
    const ItemClass* found = FindNamedZone(owner, zone);
    if (!GetIsConnected() || found == nullptr)
        return;
    std::string text;
    AppendIntLine(text, owner);
    AppendIntLine(text, zone);
    AppendIntLine(text, fromTop);
    AppendIntLine(text, slot);
    AppendIntLine(text, numberPutBack);
    AppendZone(text, *found, false);
    const int you = GetYourIdOnNetwork();
    SendGameMessageString(text, GENERICGAMEZONESHUFFLE, you, you, true);
}

void GameClass::SendLoadSavedGame(bool notice)
{
    if (!GetIsConnected())
        return;
    const int you = GetYourIdOnNetwork();
    if (notice)
        SendGameMessage("", 1, GENERICGAMELOADSAVEDGAME, you, you, true);
    const int zones = gState->GetPlugin()->GetNumGameZones();
    for (int p = 0; p < mPlayers.GetNumEntries(); ++p)
        for (int z = 0; z < zones; ++z)
            SendZoneSync(mPlayers.GetEntry(p)->GetId(), z);
    for (int i = 0; i < mSharedDecks->GetNumEntries(); ++i)
        SendLoadDeckToZone(you, you, i, true, false);
    SendGameInfo(you, true);
    SendTableContents();
    const RevealState& reveal = gState->GetRevealState();
    for (int i = 0; i < kNumRevealSlots; ++i) {
        if (!gGameHooks.IsRevealWindowShown(i))
            continue;
        const ItemClass& cards = mRevealZones[i];
        int viewers[ItemClass::kMaxVisibleTo] = {};
        const int count = cards.GetVisibleToList(viewers);
        SendRevealSlot(i, reveal.zoneOwnerId[i], reveal.zoneIndex[i], count, viewers, reveal.fromTop[i] != 0, cards);
    }
}

// ---- Receivers ----

const char* GameClass::ReceiveLoadSavedGame(const GameMessage& message)
{
    WriteGameLogString(std::string(mPlayers.GetNameById(message.sender)) + " loads a saved game.");
    ResetGameToStart();
    // The zones, shared zones, game state, table and reveals of the saved game follow.
    mSyncSenderId = message.sender;
    mSyncStep = 0;
    return nullptr;
}

const char* GameClass::ReceiveZoneVisibility(const GameMessage& message)
{
    PayloadReader payload(message.text);
    int owner = 0;
    int zone = 0;
    int count = 0;
    int ids[ItemClass::kMaxVisibleTo] = {};
    if (!payload.Int(owner) || !payload.Int(zone) || !ReadVisibleTo(payload, count, ids))
        return "a line is missing";
    ItemClass* found = FindNamedZone(owner, zone);
    if (found == nullptr)
        return "the zone is not there";
    int current[ItemClass::kMaxVisibleTo] = {};
    const int currentCount = found->GetVisibleToList(current);
    const bool same = currentCount == count && std::all_of(ids, ids + count, [&](int id) {
                          return std::find(current, current + currentCount, id) != current + currentCount;
                      });
    if (same)
        return nullptr;
    found->SetVisibleToList(count, ids);
    gGameHooks.RefreshDeckCountLabels();
    AnnounceZoneVisibilityChange(message.sender, owner, zone, currentCount, current);
    gGameHooks.RefreshZoneViewers();
    gGameHooks.RefreshZoneVisibilityButtons();
    return nullptr;
}

const char* GameClass::ReceiveZoneShuffle(const GameMessage& message)
{
    PayloadReader payload(message.text);
    int header[6] = {};
    for (int& value : header)
        if (!payload.Int(value))
            return "a line is missing";
    const int owner = header[0];
    const int zone = header[1];
    const int fromTop = header[2];
    const int slot = header[3];
    const int numberPutBack = header[4];
    const int count = header[5];
    ItemClass* found = FindNamedZone(owner, zone);
    if (found == nullptr)
        return "the zone is not there";
    const bool putBack = slot != -1 || numberPutBack != 0;
    if (putBack && !IsValidRevealSlot(slot))
        return "the reveal slot is out of range";
    if (count < 0 || count > kMaxZoneCards)
        return "the zone would hold more cards than it can";
    std::vector<ItemClass> cards;
    if (!ReadCardRecords(payload, count, cards))
        return "a line is missing";
    if (!HasSyncRights(message)) {
        const ItemClass* slotZone = putBack ? GetRevealZone(slot) : nullptr;
        if (slotZone != nullptr && numberPutBack != slotZone->GetNumEntries())
            return "the number put back is not the reveal slot's";
        if (const char* reason = CheckShuffledCards(*found, slotZone, cards))
            return reason;
    }
    found->Clear();
    for (const ItemClass& card : cards) {
        // A spawned card (-3) does not come back from a shuffle.
        if (card.GetCardIndex() != -3 && IsValidReceivedCardIndex(card.GetCardIndex()))
            found->AddChildAtBottom(card);
    }
    gGameHooks.RefreshZoneViewers();
    if (owner == kSharedOwner)
        mSharedDecks->RequestCardImages();
    else
        mAllDecks.RequestZoneCardImages(owner);
    if (mPlayers.FindIndexById(message.sender) < 0)
        return nullptr;
    const PluginClass* plugin = gState->GetPlugin();
    if (putBack) {
        ReceivePutBackRevealedCards(slot, message.sender, owner, fromTop != 0, zone, numberPutBack);
    } else {
        std::string line = std::string(mPlayers.GetNameById(message.sender)) + " shuffles ";
        if (owner == kSharedOwner)
            line += std::string("the ") + plugin->GetSharedZoneName(zone);
        else
            line += std::string(mPlayers.GetNameById(owner)) + "'s " + plugin->GetGameZoneName(zone);
        WriteGameLogString(line + ".");
        PlayEventSoundIfOn(kShuffleSound);
    }
    gGameHooks.RefreshZoneVisibilityButtons();
    return nullptr;
}

const char* GameClass::ReceiveZoneSync(const GameMessage& message)
{
    PayloadReader payload(message.text);
    int owner = 0;
    int zone = 0;
    int count = 0;
    int ids[ItemClass::kMaxVisibleTo] = {};
    int numCards = 0;
    if (!payload.Int(owner) || !payload.Int(zone) || !ReadVisibleTo(payload, count, ids) || !payload.Int(numCards))
        return "a line is missing";
    if (mPlayers.FindIndexById(owner) < 0 || !gState->GetPlugin()->IsValidGameZoneIndex(zone))
        return "the zone is not there";
    if (numCards < 0 || numCards > kMaxZoneCards)
        return "the zone would hold more cards than it can";
    std::vector<ItemClass> cards;
    if (!ReadCardRecords(payload, numCards, cards))
        return "a line is missing";
    if (mAllDecks.FindDeckByOwner(owner) < 0)
        mAllDecks.AddCompleteDeck(owner);
    ItemClass* found = FindNamedZone(owner, zone);
    if (found == nullptr)
        return "the zone is not there";
    found->Clear();
    found->SetVisibleToList(count, ids);
    found->SetOwnerId(owner);
    for (ItemClass& card : cards) {
        if (!IsValidReceivedCardIndex(card.GetCardIndex()))
            continue;
        card.SetControllerId(card.GetOwnerId());
        found->AddChildAtBottom(card);
    }
    gGameHooks.RefreshZoneViewers();
    gGameHooks.RefreshZoneVisibilityButtons();
    gGameHooks.RefreshZonePanels();
    mAllDecks.MarkAllZoneCardImagesWanted();
    return nullptr;
}

const char* GameClass::ReceiveLoadDeckToZone(const GameMessage& message)
{
    PayloadReader payload(message.text);
    int index = 0;
    if (!payload.Int(index))
        return "a line is missing";
    ItemClass* found = mSharedDecks->FindZone(index);
    if (found == nullptr)
        return "the zone is not there";
    if (mPlayers.FindIndexById(message.sender) < 0)
        return "the sender is not in the player list";
    int shuffled = 0;
    if (!payload.Int(shuffled))
        shuffled = 0;
    int count = 0;
    int ids[ItemClass::kMaxVisibleTo] = {};
    int numCards = 0;
    if (!ReadVisibleTo(payload, count, ids) || !payload.Int(numCards))
        return "a line is missing";
    if (numCards < 0 || numCards > kMaxZoneCards)
        return "the zone would hold more cards than it can";
    std::vector<ItemClass> cards;
    if (!ReadCardRecords(payload, numCards, cards))
        return "a line is missing";
    const bool heldCards = found->GetNumEntries() > 0;
    found->Clear();
    for (ItemClass& card : cards) {
        if (!IsValidReceivedCardIndex(card.GetCardIndex()))
            continue;
        card.SetControllerId(card.GetOwnerId());
        found->AddChildAtBottom(card);
    }
    found->SetVisibleToList(count, ids);
    if (found->GetNumEntries() > 0 || heldCards) {
        std::string line = std::string(mPlayers.GetNameById(message.sender)) + " loads a deck to the " +
                           gState->GetPlugin()->GetSharedZoneName(index) + " zone";
        if (shuffled != 0) {
            WriteGameLogString(line + " and shuffles it.");
            PlayEventSoundIfOn(kShuffleSound);
        } else {
            WriteGameLogString(line + ".");
        }
    }
    gGameHooks.RefreshZoneViewers();
    gGameHooks.RefreshZoneVisibilityButtons();
    gGameHooks.RefreshSeats();
    mSharedDecks->RequestCardImages();
    return nullptr;
}
