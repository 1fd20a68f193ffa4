// The game messages that copy whole zones between the seats: a zone's visible-to list (kind 45),
// a shuffled zone (kind 48), a player's zone (kind 49), a shared zone (kind 63), and the whole game
// state that a joining seat receives. Each kind's lines are listed once over its payload
// (game/ZoneCodec.h) for both directions, followed by its sender and its handler (a loaded deck is
// game/GameDeckMessages.cpp's).
#include "game/Game.h"

#include "core/EditionTraits.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/GameChange.h"
#include "game/NewGame.h"
#include "game/PayloadCodec.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "game/TableMessages.h"
#include "game/ZoneChanges.h"
#include "game/ZoneCodec.h"
#include "plugin/Plugin.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The order of the calls is the order of the lines in the message, so moving one changes what the
// other seats read.
template <typename Lines, typename Payload>
const char* ZoneVisibilityLines(Lines& lines, Payload& change)
{
    if (!lines.Int(change.owner) || !lines.Int(change.zone))
        return kZoneLineMissing;
    return VisibleToLines(lines, change.visibleTo);
}

// The order here is owner, zone, fromTop, slot, numberPutBack, the same as the payload's fields
// but not the same as SendZoneShuffle's parameters.
template <typename Lines, typename Payload>
const char* ZoneShuffleLines(Lines& lines, Payload& shuffle)
{
    if (!lines.Int(shuffle.owner) || !lines.Int(shuffle.zone) || !lines.Int(shuffle.fromTop) ||
        !lines.Int(shuffle.slot) || !lines.Int(shuffle.numberPutBack))
        return kZoneLineMissing;
    return ZoneCardsLines(lines, shuffle.cards);
}

// The viewers must be handled before the cards: both lists have their own count, and the cards'
// count is found just where the viewers end.
template <typename Lines, typename Payload>
const char* ZoneSyncLines(Lines& lines, Payload& sync)
{
    if (!lines.Int(sync.owner) || !lines.Int(sync.zone))
        return kZoneLineMissing;
    if (const char* why = VisibleToLines(lines, sync.visibleTo))
        return why;
    return ZoneCardsLines(lines, sync.cards);
}

// No owner line is needed, as the index alone names a shared zone. A refusal from the viewers is
// passed on before the cards are read.
template <typename Lines, typename Payload>
const char* SharedZoneLines(Lines& lines, Payload& load)
{
    if (!lines.Int(load.zone) || !lines.Flag(load.shuffled))
        return kZoneLineMissing;
    if (const char* why = VisibleToLines(lines, load.visibleTo))
        return why;
    return ZoneCardsLines(lines, load.cards);
}

// Builds the cards apart from any zone, so that a handler can check the whole list before it
// changes the game.
std::vector<ItemClass> ZoneCardsFrom(const std::vector<CardRecord>& records)
{
    std::vector<ItemClass> cards;
    for (const CardRecord& record : records)
        cards.push_back(ZoneCardFrom(record));
    return cards;
}

// Why cards are no new order of zone's own cards (with slot's cards when they are put back);
// null when they are: a shuffle brings no card in and takes none out.
const char* CheckShuffledCards(const ItemClass& zone, const ItemClass* slot, const std::vector<ItemClass>& cards)
{
    // Maps a game id to the card that has it now. An entry is set to null once a received card has
    // claimed it. The pointers lead into the zone and the slot, so neither may change while the
    // check runs.
    std::unordered_map<int, const ItemClass*> held;
    // A null slot is skipped by the loop's condition, which leaves the zone's own cards as the
    // full set.
    for (const ItemClass* place : {&zone, slot})
        for (int i = 0; place != nullptr && i < place->GetNumEntries(); ++i)
            held[place->GetChildGameId(i)] = &place->ChildAt(i);
    // With equal sizes and no id claimed twice, every held card must be matched, so no separate
    // search for missing cards is needed.
    if (cards.size() != held.size())
        return "the cards are not the zone's own";
    for (const ItemClass& card : cards) {
        auto found = held.find(card.GetGameId());
        // A null entry means the id came before. If the zone holds 5 and 6 and the message brings
        // 5 and 5, the sizes agree, but the second 5 finds null and is refused.
        if (found == held.end() || found->second == nullptr)
            return "the cards are not the zone's own";
        // A known game id is not enough: the received card must also pass the comparison with the
        // card held under that id.
        if (const char* reason = CompareReceivedCard(*found->second, card))
            return reason;
        found->second = nullptr;
    }
    return nullptr;
}

}  // namespace

// ---- The codecs ----

CardRecord CardRecordOf(const ItemClass& zone, int i)
{
    // The values are matched to CardRecord's fields by position. All four are ints, so a swapped
    // pair would still compile.
    return {zone.GetChildCardIndex(i), zone.GetChildGameId(i), zone.GetChildOwnerId(i), zone.GetChildControllerId(i)};
}

std::vector<CardRecord> CardRecordsOf(const ItemClass& zone)
{
    std::vector<CardRecord> records;
    for (int i = 0; i < zone.GetNumEntries(); ++i)
        records.push_back(CardRecordOf(zone, i));
    return records;
}

// A record carries four values; what else an ItemClass holds keeps its default, apart from the
// kind set here.
ItemClass ZoneCardFrom(const CardRecord& record)
{
    ItemClass card;
    card.SetKind(ItemClass::kKindCard);
    card.SetCardIndex(record.cardIndex);
    card.SetGameId(record.gameId);
    card.SetOwnerId(record.owner);
    card.SetControllerId(record.controller);
    return card;
}

std::vector<int> VisibleToOf(const ItemClass& zone)
{
    // The buffer has the full kMaxVisibleTo entries, and just the first count of them go into the
    // result.
    int ids[ItemClass::kMaxVisibleTo] = {};
    const int count = zone.GetVisibleToList(ids);
    return std::vector<int>(ids, ids + count);
}

std::string EncodeZoneVisibility(const ZoneVisibilityPayload& payload)
{
    // The lambda is needed because a function template cannot be passed by name alone; its auto
    // parameters let one list of lines serve the writer and the reader.
    return EncodeLines(payload, [](auto& lines, auto& fields) { return ZoneVisibilityLines(lines, fields); });
}

const char* DecodeZoneVisibility(const std::string& text, ZoneVisibilityPayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return ZoneVisibilityLines(lines, fields); });
}

std::string EncodeZoneShuffle(const ZoneShufflePayload& payload)
{
    return EncodeLines(payload, [](auto& lines, auto& fields) { return ZoneShuffleLines(lines, fields); });
}

const char* DecodeZoneShuffle(const std::string& text, ZoneShufflePayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return ZoneShuffleLines(lines, fields); });
}

std::string EncodeZoneSync(const ZoneSyncPayload& payload)
{
    return EncodeLines(payload, [](auto& lines, auto& fields) { return ZoneSyncLines(lines, fields); });
}

const char* DecodeZoneSync(const std::string& text, ZoneSyncPayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return ZoneSyncLines(lines, fields); });
}

std::string EncodeSharedZone(const SharedZonePayload& payload)
{
    return EncodeLines(payload, [](auto& lines, auto& fields) { return SharedZoneLines(lines, fields); });
}

const char* DecodeSharedZone(const std::string& text, SharedZonePayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return SharedZoneLines(lines, fields); });
}

// Returns null for a player who is no longer listed, even if his deck is still held, so messages
// about him find no zone.
ItemClass* GameClass::FindNamedZone(int owner, int zone)
{
    if (owner == kSharedOwner)
        return mSharedDecks->FindZone(zone);
    if (mPlayers.FindIndexById(owner) < 0)
        return nullptr;
    // FindZone gives a const zone, but the handlers change what they get from here, so the const
    // is taken off.
    return const_cast<ItemClass*>(mAllDecks.FindZone(owner, zone));
}

// ---- Kind 45: a zone's visible-to list ----

void GameClass::SendZoneVisibility(int owner, int zone)
{
    const ItemClass* found = FindNamedZone(owner, zone);
    if (!GetIsConnected() || found == nullptr)
        return;
    const int you = GetYourIdOnNetwork();
    // The last three arguments are sender, addressee and broadcast. With broadcast true the seat's
    // own id fills the addressee's place.
    SendGameMessageString(EncodeZoneVisibility({owner, zone, VisibleToOf(*found)}), GENERICGAMEZONEVISIBILITYSYNC, you,
                          you, true);
}

const char* GameClass::ReceiveZoneVisibility(const GameMessage& message)
{
    ZoneVisibilityPayload change;
    if (const char* reason = DecodeZoneVisibility(message.text, change))
        return reason;
    // actingSeat stays false, so the list is taken as received and not sent on. ids points into
    // change, which outlives the call.
    return ChangeZoneVisibility(*this, {.actorId = message.sender,
                                        .owner = change.owner,
                                        .zone = change.zone,
                                        .count = static_cast<int>(change.visibleTo.size()),
                                        .ids = change.visibleTo.data()});
}

// ---- Kind 48: a shuffled zone ----

void GameClass::SendZoneShuffle(int owner, int zone, int numberPutBack, int fromTop, int slot)
{
    // The cards are read from the zone at this moment, so the caller must have put them in their
    // new order first.
    const ItemClass* found = FindNamedZone(owner, zone);
    if (!GetIsConnected() || found == nullptr)
        return;
    const int you = GetYourIdOnNetwork();
    // The payload is filled by position as fromTop, slot, numberPutBack, while the parameters run
    // numberPutBack, fromTop, slot. All are ints, so the compiler would not notice a mix-up.
    SendGameMessageString(EncodeZoneShuffle({owner, zone, fromTop, slot, numberPutBack, CardRecordsOf(*found)}),
                          GENERICGAMEZONESHUFFLE, you, you, true);
}

const char* GameClass::ReceiveZoneShuffle(const GameMessage& message)
{
    ZoneShufflePayload shuffle;
    if (const char* reason = DecodeZoneShuffle(message.text, shuffle))
        return reason;
    const int owner = shuffle.owner;
    const int zone = shuffle.zone;
    const int slot = shuffle.slot;
    const int numberPutBack = shuffle.numberPutBack;
    ItemClass* found = FindNamedZone(owner, zone);
    if (found == nullptr)
        return "the zone is not there";
    // Either value off its default makes this a put-back. Slot -1 with a count of 3 is therefore
    // not taken as a plain shuffle and has to pass the slot check below.
    const bool putBack = slot != -1 || numberPutBack != 0;
    if (putBack && !IsValidRevealSlot(slot))
        return "the reveal slot is out of range";
    const std::vector<ItemClass> cards = ZoneCardsFrom(shuffle.cards);
    // A sender with sync rights may replace the cards outright. From anyone else the list must be
    // a reordering of cards this seat already holds, and that is settled before the zone changes.
    if (!HasSyncRights(message)) {
        const ItemClass* slotZone = putBack ? GetRevealZone(slot) : nullptr;
        // With 40 cards in the zone and 3 in the slot, the count must be 3 and the message must
        // list 43 cards.
        if (slotZone != nullptr && numberPutBack != slotZone->GetNumEntries())
            return "the number put back is not the reveal slot's";
        if (const char* reason = CheckShuffledCards(*found, slotZone, cards))
            return reason;
    }
    // A sender no longer listed is not named; cards put back from a reveal slot are the slot's line.
    const bool listed = mPlayers.FindIndexById(message.sender) >= 0;
    // The new order already includes any cards put back, so this one call fills the zone.
    // actingSeat stays false, which makes the zone take the given cards and sends nothing.
    ShuffleZoneCards(*this, {.shufflerId = message.sender,
                             .owner = owner,
                             .zone = zone,
                             .announced = listed && !putBack,
                             .wording = kShuffleTheSharedZone,
                             .cards = &cards});
    // Runs after the zone has its new order. The shuffle above was not announced in this case, so
    // the two steps do not both write a line.
    if (listed && putBack)
        PutBackRevealedCards(*this, {.slot = slot,
                                     .actorId = message.sender,
                                     .owner = owner,
                                     .zone = zone,
                                     .toTop = shuffle.fromTop != 0,
                                     .count = numberPutBack});
    return nullptr;
}

// ---- Kind 49: a player's zone ----

void GameClass::SendZoneSync(int owner, int zone)
{
    // Looks in the players' decks directly, without FindNamedZone's test that the owner is listed;
    // shared zones travel by SendLoadDeckToZone.
    const ItemClass* found = mAllDecks.FindZone(owner, zone);
    if (!GetIsConnected() || found == nullptr)
        return;
    const int you = GetYourIdOnNetwork();
    SendGameMessageString(EncodeZoneSync({owner, zone, VisibleToOf(*found), CardRecordsOf(*found)}),
                          GENERICGAMEZONESYNC, you, you, true);
}

const char* GameClass::ReceiveZoneSync(const GameMessage& message)
{
    ZoneSyncPayload sync;
    if (const char* reason = DecodeZoneSync(message.text, sync))
        return reason;
    const int owner = sync.owner;
    // Tested before a deck is added, so a message with an unknown player or zone index does not
    // leave an empty deck behind.
    if (mPlayers.FindIndexById(owner) < 0 || !gState->GetPlugin()->IsValidGameZoneIndex(sync.zone))
        return "the zone is not there";
    // The owner may have no deck on this seat yet; without this step the lookup below would have
    // no zone to find.
    if (mAllDecks.FindDeckByOwner(owner) < 0)
        mAllDecks.AddCompleteDeck(owner);
    ItemClass* found = FindNamedZone(owner, sync.zone);
    if (found == nullptr)
        return "the zone is not there";
    // The message replaces the zone whole: old cards, viewers and owner all give way, so a
    // repeated sync does not double the cards.
    found->Clear();
    found->SetVisibleToList(static_cast<int>(sync.visibleTo.size()), sync.visibleTo.data());
    found->SetOwnerId(owner);
    for (ItemClass& card : ZoneCardsFrom(sync.cards)) {
        // A card with an index that is not valid is left out, and the rest keep their order.
        if (!IsValidReceivedCardIndex(card.GetCardIndex()))
            continue;
        // The record's controller is overruled in a player's zone: owner 2 with controller 5 comes
        // in as controller 2.
        card.SetControllerId(card.GetOwnerId());
        found->AddChildAtBottom(card);
    }
    Announce(ZoneSynced{.owner = owner, .zone = sync.zone});
    mAllDecks.MarkAllZoneCardImagesWanted();
    return nullptr;
}

// ---- Kind 63: a shared zone ----

void GameClass::SendLoadDeckToZone(int sender, int addressee, int sharedZone, bool broadcast, bool shuffled)
{
    // Looked up by index among the shared zones; null ends the send below without a message.
    const ItemClass* zone = mSharedDecks->FindZone(sharedZone);
    // The legacy program has no shared-zone message.
    if (!GetEditionTraits().hasSharedZones || !GetIsConnected() || zone == nullptr)
        return;
    SendGameMessageString(EncodeSharedZone({sharedZone, shuffled, VisibleToOf(*zone), CardRecordsOf(*zone)}),
                          GENERICGAMEZONELOAD, sender, addressee, broadcast);
}

const char* GameClass::ReceiveLoadDeckToZone(const GameMessage& message)
{
    SharedZonePayload load;
    if (const char* reason = DecodeSharedZone(message.text, load))
        return reason;
    const std::vector<ItemClass> cards = ZoneCardsFrom(load.cards);
    // The cards and viewers are handed over as pointers to this call's locals, good until
    // LoadSharedZone returns. Its reason for a refusal, if it has one, is passed on as the
    // handler's own.
    return LoadSharedZone(*this, {.loaderId = message.sender,
                                  .zone = load.zone,
                                  .shuffled = load.shuffled,
                                  .cards = &cards,
                                  .viewers = &load.visibleTo});
}

// ---- The whole game, for a joining seat or a loaded saved game ----

void GameClass::SendLoadSavedGame(bool notice)
{
    if (!GetIsConnected())
        return;
    const int you = GetYourIdOnNetwork();
    // Must go before everything else: the receiver resets its game on this message, so a later
    // place would wipe the zones already sent.
    if (notice)
        SendGameMessage("", 1, GENERICGAMELOADSAVEDGAME, you, you, true);
    const int zones = gState->GetPlugin()->GetNumGameZones();
    // One message goes out for each pair of player and zone: 2 players and 7 zones make 14.
    for (int p = 0; p < mPlayers.GetNumEntries(); ++p)
        for (int z = 0; z < zones; ++z)
            SendZoneSync(mPlayers.GetEntry(p)->GetId(), z);
    // Shared zones go out with shuffled false, broadcast under this seat's own id.
    for (int i = 0; i < mSharedDecks->GetNumEntries(); ++i)
        SendLoadDeckToZone(you, you, i, true, false);
    SendGameInfo(you, true);
    // Sends the table as one move from the table itself.
    SendTableContents();
    const RevealState& reveal = gState->GetRevealState();
    for (int i = 0; i < kNumRevealSlots; ++i) {
        // Closed slots are passed over, so the receiver gets messages just for the open ones.
        if (!IsRevealSlotOpen(i))
            continue;
        const ItemClass& cards = mRevealZones[i];
        int viewers[ItemClass::kMaxVisibleTo] = {};
        const int count = cards.GetVisibleToList(viewers);
        // The cards and viewers come from the slot's own zone, but where they were revealed from
        // (owner, zone and end) is kept in the state's RevealState under the same index.
        SendRevealSlot(i, reveal.zoneOwnerId[i], reveal.zoneIndex[i], count, viewers, reveal.fromTop[i] != 0, cards);
    }
}

const char* GameClass::ReceiveLoadSavedGame(const GameMessage& message)
{
    // Announced while the old game still stands, before the reset below clears it.
    Announce(SavedGameArriving{.loaderId = message.sender});
    ResetGameToStart();
    // The zones, shared zones, game state, table and reveals of the saved game follow.
    mSyncSenderId = message.sender;
    // The sender and the step are set after the reset, so they hold for the messages that follow
    // and the count starts from 0 with each saved game.
    mSyncStep = 0;
    return nullptr;
}
