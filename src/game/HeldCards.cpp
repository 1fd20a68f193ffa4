// Where the game holds a card, and whether a card that a peer's message moves is the one held
// where the message says: a seat moves cards it holds, and makes new ones only of its own.
#include "game/Game.h"

#include "core/ZoneOwners.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "game/ViewedZones.h"

#include <algorithm>

namespace {

// A player's deck is his game zone 1.
constexpr int kDeckZone = 1;

// Places that hand out new cards: the deck editor's lists and the tokens pile.
bool MakesNewCards(int owner)
{
    // The range test counts on the list owners' constants lying side by side, from
    // kCardPoolListOwner up to kDeckListOwner.
    return owner == kTokensOwner || (owner >= kCardPoolListOwner && owner <= kDeckListOwner);
}

// Appends to ids, so one vector can gather many zones in turn.
void CollectChildren(const ItemClass& zone, std::vector<int>& ids)
{
    ids.insert(ids.end(), zone.GetChildGameIds().begin(), zone.GetChildGameIds().end());
}

}  // namespace

// Null means the cards agree. The controller may stay or return to the owner: for a held card with
// owner 2 and controller 5, a message may say 5 or 2, but 3 is refused.
const char* CompareReceivedCard(const ItemClass& held, const ItemClass& card)
{
    if (held.GetCardIndex() != card.GetCardIndex() || held.GetOwnerId() != card.GetOwnerId())
        return "a card is not the one held where the message says";
    if (card.GetControllerId() != held.GetControllerId() && card.GetControllerId() != held.GetOwnerId())
        return "a card changes its controller";
    return nullptr;
}

// Null when the place does not exist or the card is not in it. The pointer leads into the list
// that holds the card, so use it before that list changes.
const ItemClass* GameClass::FindCardInPlace(int owner, int zone, int gameId)
{
    if (owner == kTableOwner) {
        const int i = mTableCards.FindByGameId(gameId);
        return i >= 0 ? &mTableCards.At(i) : nullptr;
    }
    const ItemClass* place = nullptr;
    if (owner == kRevealSlotOwner)
        place = GetRevealZone(zone);
    else if (owner == kSharedOwner)
        place = mSharedDecks->FindZone(zone);
    else if (owner >= 0)
        place = mAllDecks.FindZone(owner, zone);
    const int i = place != nullptr ? place->FindChildByGameId(gameId) : -1;
    return i >= 0 ? &place->ChildAt(i) : nullptr;
}

// Sorted because CheckMovedCard looks ids up with a binary search.
std::vector<int> GameClass::CollectHeldGameIds(bool withViewedZones)
{
    std::vector<int> ids = GatherHeldGameIds(withViewedZones);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The ids come in the order the places are walked, unsorted and with repeats kept.
std::vector<int> GameClass::GatherHeldGameIds(bool withViewedZones)
{
    std::vector<int> ids;
    for (int i = 0; i < mTableCards.GetNumEntries(); ++i)
        ids.push_back(mTableCards.At(i).GetGameId());
    for (int d = 0; d < mAllDecks.GetNumEntries(); ++d)
        for (int z = 0; z < mAllDecks.DeckAt(d).GetNumEntries(); ++z)
            CollectChildren(mAllDecks.DeckAt(d).ZoneAt(z), ids);
    for (int z = 0; z < mSharedDecks->GetNumEntries(); ++z)
        CollectChildren(*mSharedDecks->FindZone(z), ids);
    for (const ItemClass& zone : mRevealZones)
        CollectChildren(zone, ids);
    if (withViewedZones)
        AddViewedZoneGameIds(ids);
    return ids;
}

// Null lets the card move; otherwise the text is the reason against it. The named place is tried
// first, then the sender's deck for a card going to the table, and only then can the card count as
// new.
const char* GameClass::CheckMovedCard(const ItemClass& card, int sender, int owner, int zone, bool newCardsFromTable,
                                      std::vector<int>& held, bool& heldCollected)
{
    if (const ItemClass* at = FindCardInPlace(owner, zone, card.GetGameId()))
        return CompareReceivedCard(*at, card);
    // A card drawn to the table comes without its source: it lies in the sender's deck.
    if (newCardsFromTable && owner == kTableOwner)
        if (const ItemClass* at = FindCardInPlace(sender, kDeckZone, card.GetGameId()))
            return CompareReceivedCard(*at, card);
    if (!MakesNewCards(owner) && !(newCardsFromTable && owner == kTableOwner))
        return "a card is not where the message says";
    // Gathering every held id is costly, so it waits for the first card that may be new, and the
    // list then serves the rest of the message.
    if (!heldCollected) {
        held = CollectHeldGameIds();
        heldCollected = true;
    }
    // An id the game already holds somewhere else cannot come in as a new card.
    if (std::binary_search(held.begin(), held.end(), card.GetGameId()))
        return "a card is not where the message says";
    if (card.GetOwnerId() != sender || card.GetControllerId() != sender)
        return "a new card is not the sender's";
    return nullptr;
}

// Stops at the first card refused and returns its reason. held and heldCollected live outside the
// loop so that the cards share one gathering of ids.
const char* GameClass::CheckMovedCards(const GameMessage& message, int owner, int zone, const ItemRecordClass& cards,
                                       bool toTable)
{
    if (HasSyncRights(message))
        return nullptr;
    std::vector<int> held;
    bool heldCollected = false;
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        if (const char* reason = CheckMovedCard(cards.At(i), message.sender, owner, zone, toTable, held, heldCollected))
            return reason;
    return nullptr;
}
