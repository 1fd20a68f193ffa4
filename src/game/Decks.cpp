// The players' zones: building them from the plug-in, their default visibility, and the per-zone
// operations of the game's decks.
#include "game/Decks.h"

#include "core/CoreHooks.h"
#include "core/LogWriters.h"
#include "core/Random.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardLimits.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/GameLegacyOverrides.h"
#include "game/PlayerRights.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "ui/sound/EventSounds.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Keeps the players' cards sorted into the zones the plug-in defines, and loads decks and opens
// packs into them. Many operations accept a zone index only when both the plug-in and the deck
// have it, and the methods that take an owner look up his deck first, so a missing player or zone
// usually means no change or a neutral value. PutDeckOnSeat and OpenPacksIntoZone change the zones
// first, then announce the result to the views, and only then send it to the other seats. The
// plug-in and the player list are read from the global state at each call.
const PluginClass* Plugin()
{
    return gState->GetPlugin();
}

int NumPluginZones()
{
    // No plug-in counts as no zones, so loops bounded by this number do not run and never reach a
    // null plug-in.
    const PluginClass* plugin = Plugin();
    return plugin != nullptr ? plugin->GetNumGameZones() : 0;
}

bool IsPluginZone(int zone)
{
    const PluginClass* plugin = Plugin();
    return plugin != nullptr && plugin->IsValidGameZoneIndex(zone);
}

// The cards whose images one request has asked for, by card index. The load queue keeps one entry
// a card, so asking again changes nothing but costs a search of the queue; a game's zones hold
// thousands of cards of a few dozen kinds, and a joining seat asks once for every zone it receives.
class ImageRequest
{
public:
    ImageRequest() : mPlugin(gState->GetPlugin())
    {
        mAsked.assign(mPlugin != nullptr ? static_cast<size_t>(mPlugin->GetNumEntries()) : 0, false);
    }

    void CardsOf(const ItemClass& zone)
    {
        for (int i = 0; i < zone.GetNumEntries(); ++i) {
            const int card = zone.ChildAt(i).GetCardIndex();
            // Without a plug-in mAsked is empty, so every card is skipped here and the null
            // mPlugin is never used. An index at or past the number of entries read at
            // construction is skipped as well.
            if (card < 0 || static_cast<size_t>(card) >= mAsked.size() || mAsked[static_cast<size_t>(card)])
                continue;
            mAsked[static_cast<size_t>(card)] = true;
            mPlugin->RequestCardImage(card);
        }
    }

private:
    PluginClass* mPlugin;
    std::vector<bool> mAsked;
};

}  // namespace

// ---- DeckRecordClass ----

DeckRecordClass::DeckRecordClass()
{
    Reset();
}

DeckRecordClass::~DeckRecordClass() = default;

void DeckRecordClass::Reset()
{
    mOwnerId = -1;
    mZones.clear();
    SetMaxNumEntries(-1);
}

void DeckRecordClass::Print()
{
    std::printf("DeckRecordClass::Print:%d\nDeckRecordClass::PrintGetNumEntries:%d\n", mOwnerId, GetNumEntries());
    // The equal counts are what allow Plugin() to be used unchecked below: without a plug-in the
    // count is 0, so only an empty deck passes and the loop has nothing to do.
    if (GetNumEntries() == NumPluginZones()) {
        std::printf("Deck owner:%d\n", mOwnerId);
        for (int z = 0; z < GetNumEntries(); ++z) {
            std::printf("%s: %d\n", Plugin()->GetGameZoneName(z), ZoneAt(z).GetNumEntries());
            std::fflush(stdout);
            ZoneAt(z).Print();
        }
    }
    std::fflush(stdout);
}

bool DeckRecordClass::IsZone(int z) const
{
    // The range tests stand before ZoneAt because ZoneAt does not check its index. An entry of
    // another kind is refused too, so the setters that ask here leave it alone.
    return IsPluginZone(z) && z < GetNumEntries() && ZoneAt(z).GetKind() == ItemClass::kKindZone;
}

int DeckRecordClass::NumUsableZones() const
{
    // With 8 plug-in zones and 5 in the deck this gives 5, with 5 and 8 it also gives 5, so an
    // index below it is valid on both sides.
    return std::min(NumPluginZones(), GetNumEntries());
}

void DeckRecordClass::ClearZones()
{
    for (ItemClass& zone : mZones)
        zone.Clear();
}

int DeckRecordClass::AddZone(ItemClass& zone)
{
    const int maximum = GetMaxNumEntries();
    if (maximum != -1 && GetNumEntries() >= maximum)
        return -1;
    // The owner is written into the caller's zone as well as the copy, but only after the maximum
    // was checked, so a refused zone is left as it came.
    zone.SetOwnerId(mOwnerId);
    mZones.emplace_back();
    mZones.back().CopyFrom(zone);
    IncrementAddCount();
    return 0;
}

void DeckRecordClass::CopyFrom(const DeckRecordClass& other)
{
    // Without this test Clear would empty the source before its zones could be copied.
    if (&other == this)
        return;
    Clear();
    // Must come before the loop, as AddZone stamps this owner on each zone. An owner given to a
    // single zone of other by SetZoneOwner is therefore not carried over.
    mOwnerId = other.mOwnerId;
    for (const ItemClass& zone : other.mZones) {
        // AddZone writes to its argument and other is const, so each zone goes through a copy of
        // its own.
        ItemClass copy(zone);
        AddZone(copy);
    }
}

bool DeckRecordClass::CreateZones()
{
    const PluginClass* plugin = Plugin();
    const int count = plugin != nullptr ? plugin->GetNumGameZones() : 0;
    if (count < 0) {
        Clear();
        return false;
    }
    // Equal counts leave the zones and their cards untouched, even if the plug-in has changed.
    // With 5 zones and a count of 7 the deck is emptied and rebuilt with 7, and its cards are
    // gone.
    if (GetNumEntries() != count) {
        Clear();
        ItemClass zone;
        zone.SetKind(ItemClass::kKindZone);
        for (int z = 0; z < count; ++z) {
            // The count before the append is the index the zone is about to get, so ids run 0, 1,
            // 2 in step with the positions.
            zone.SetId(GetNumEntries());
            AddZone(zone);
        }
    }
    // A maximum below the count makes AddZone refuse the later zones; its result is not looked at
    // above, so the shortfall shows here.
    return GetNumEntries() == count;
}

int DeckRecordClass::GetZoneCardCount(int z) const
{
    return IsZone(z) ? ZoneAt(z).GetNumEntries() : 0;
}

int DeckRecordClass::GetTotalCardCount() const
{
    int total = 0;
    // Zones past the plug-in's number add 0, so their cards are left out of the total.
    for (int z = 0; z < GetNumEntries(); ++z)
        total += GetZoneCardCount(z);
    return total;
}

void DeckRecordClass::SetZoneOwner(int z, int playerId)
{
    if (IsZone(z))
        ZoneAt(z).SetOwnerId(playerId);
}

void DeckRecordClass::SetAllZonesOwner(int playerId)
{
    for (int z = 0; z < GetNumEntries(); ++z)
        SetZoneOwner(z, playerId);
}

int DeckRecordClass::SetZoneCardsOwner(int z)
{
    if (z < 0 || z >= GetNumEntries())
        return 0;
    ItemClass& zone = ZoneAt(z);
    for (int i = 0; i < zone.GetNumEntries(); ++i) {
        zone.SetChildOwnerId(i, mOwnerId);
        zone.SetChildControllerId(i, mOwnerId);
    }
    return zone.GetNumEntries();
}

void DeckRecordClass::SetAllCardsOwner()
{
    for (int z = 0; z < NumUsableZones(); ++z)
        SetZoneCardsOwner(z);
}

void DeckRecordClass::SetZoneIsShuffled(int z, bool shuffled)
{
    if (IsZone(z))
        ZoneAt(z).SetIsShuffled(shuffled);
}

int DeckRecordClass::GetZoneVisibleToList(int z, int* ids) const
{
    if (!IsPluginZone(z) || z >= GetNumEntries())
        return 0;
    return ZoneAt(z).GetVisibleToList(ids);
}

void DeckRecordClass::AddZoneVisibleTo(int z, int playerId)
{
    if (IsZone(z))
        ZoneAt(z).AddVisibleTo(playerId);
}

void DeckRecordClass::RemoveZoneVisibleTo(int z, int playerId)
{
    if (IsZone(z))
        ZoneAt(z).RemoveVisibleTo(playerId);
}

void DeckRecordClass::ApplyZoneDefaultVisibility(int z)
{
    const PluginClass* plugin = Plugin();
    if (plugin == nullptr || z < 0 || z >= GetNumEntries())
        return;
    ItemClass& zone = ZoneAt(z);
    // A zone that keeps switches is set wholly by the override; its visible-to list is not rebuilt
    // here.
    if (zone.KeepsSwitches()) {
        GetGameLegacyOverrides().applyZoneDefaultSwitches(zone, z);
        return;
    }
    // The list is rebuilt from nothing, so viewers added one by one since the last call are lost.
    zone.ClearVisibleTo();
    if (plugin->IsGameZoneVisibleToOwner(z))
        zone.AddVisibleTo(mOwnerId);
    if (!plugin->IsGameZoneVisibleToOthers(z))
        return;
    const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    for (int i = 0; i < players.GetNumEntries(); ++i) {
        const PlayerClass* player = players.GetEntry(i);
        // The owner is left out because his own flag has already decided about him. With players
        // 1, 2 and 3, owner 1, and a zone shown to others but not to its owner, the list becomes 2
        // and 3.
        if (player->GetId() != mOwnerId && CountsAsViewer(*player))
            zone.AddVisibleTo(player->GetId());
    }
}

void DeckRecordClass::ApplyAllZonesDefaultVisibility()
{
    if (GetNumEntries() != NumPluginZones())
        return;
    for (int z = 0; z < GetNumEntries(); ++z)
        ApplyZoneDefaultVisibility(z);
}

void DeckRecordClass::SetAllZonesVisibility(bool toOwner, bool toOthers)
{
    if (GetNumEntries() != NumPluginZones())
        return;
    for (ItemClass& zone : mZones) {
        zone.SetOwnerVisibility(toOwner);
        zone.SetOthersVisibility(toOthers);
    }
}

void DeckRecordClass::DropDepartedViewers()
{
    const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    for (int z = 0; z < NumUsableZones(); ++z) {
        int ids[ItemClass::kMaxVisibleTo];
        // The ids are copied out first, so taking viewers off the zone's list does not disturb the
        // entries being walked.
        const int count = ZoneAt(z).GetVisibleToList(ids);
        for (int k = 0; k < count; ++k) {
            const PlayerClass* viewer = players.GetEntry(players.FindIndexById(ids[k]));
            if (viewer == nullptr || !CountsAsViewer(*viewer))
                RemoveZoneVisibleTo(z, ids[k]);
        }
    }
}

int DeckRecordClass::RemoveCardFromZones(int gameId)
{
    int zones = 0;
    for (ItemClass& zone : mZones)
        if (zone.RemoveChildByGameId(gameId))
            ++zones;
    return zones;
}

int DeckRecordClass::ReturnControl(int playerId)
{
    int count = 0;
    for (ItemClass& zone : mZones)
        count += zone.ReturnChildControl(playerId);
    return count;
}

void DeckRecordClass::PrintVisibility()
{
    // NumUsableZones is 0 without a plug-in, so the unchecked Plugin() in the loop is reached only
    // when there is one.
    for (int z = 0; z < NumUsableZones(); ++z) {
        std::printf("printing visiblity of %s\n", Plugin()->GetGameZoneName(z));
        std::fflush(stdout);
        ZoneAt(z).PrintVisibleTo();
    }
}

// ---- AllDecksRecordClass ----

AllDecksRecordClass::AllDecksRecordClass() = default;

AllDecksRecordClass::~AllDecksRecordClass() = default;

void AllDecksRecordClass::Print()
{
    PrintLabelAndInt("Total Decks:", GetNumEntries());
    for (DeckRecordClass& deck : mDecks)
        deck.Print();
}

void AllDecksRecordClass::PrintZone(int owner, int zone)
{
    const int deck = FindDeckByOwner(owner);
    std::printf("ZonePrint:%d %d %d %d\n", owner, zone, deck, GetNumEntries());
    if (ItemClass* item = Zone(owner, zone)) {
        std::printf("preP\n");
        std::fflush(stdout);
        item->Print();
    }
    std::fflush(stdout);
}

int AllDecksRecordClass::FindDeckByOwner(int owner) const
{
    for (int i = 0; i < GetNumEntries(); ++i)
        if (DeckAt(i).GetOwnerId() == owner)
            return i;
    return -1;
}

int AllDecksRecordClass::AddOrReplaceDeck(const DeckRecordClass& deck)
{
    // An existing deck is replaced before the maximum is looked at, so a full record still accepts
    // a new deck for an owner it already holds. Only an additional owner is refused.
    const int i = FindDeckByOwner(deck.GetOwnerId());
    if (i >= 0) {
        DeckAt(i).CopyFrom(deck);
        return 0;
    }
    const int maximum = GetMaxNumEntries();
    if (maximum != -1 && GetNumEntries() >= maximum)
        return 1;
    mDecks.emplace_back();
    mDecks.back().CopyFrom(deck);
    IncrementAddCount();
    return 0;
}

void AllDecksRecordClass::AddCompleteDeck(int playerId)
{
    DeckRecordClass deck;
    // The owner has to be set first: AddZone stamps it on the zones and the default visibility
    // lists it. Calling this for a player who already has a deck replaces that deck with empty
    // zones, which is why callers look for one beforehand.
    deck.SetOwnerId(playerId);
    deck.CreateZones();
    deck.SetAllCardsOwner();
    deck.SetAllZonesOwner(playerId);
    deck.ApplyAllZonesDefaultVisibility();
    AddOrReplaceDeck(deck);
}

void AllDecksRecordClass::AddCardToZone(int owner, int zone, int where, int position, const ItemClass& card)
{
    if (FindDeckByOwner(owner) < 0)
        AddCompleteDeck(owner);
    // The second search picks up the deck just added. It still gives -1 when a maximum refused
    // that deck, and then the card is not placed.
    const int i = FindDeckByOwner(owner);
    if (i < 0)
        return;
    DeckRecordClass& deck = DeckAt(i);
    if (zone < 0 || zone >= deck.GetNumEntries())
        return;
    // Does nothing while the deck has the plug-in's number of zones. Otherwise the zones are
    // rebuilt empty, perhaps fewer than before, so the index is tested again before ZoneAt uses
    // it.
    deck.CreateZones();
    if (zone >= deck.GetNumEntries())
        return;
    ItemClass& target = deck.ZoneAt(zone);
    // With 3 cards in the zone, positions 0 to 2 insert before an existing card, while 3 or -1
    // appends at the bottom. The position is ignored for kTop and kBottom.
    if (where == kTop)
        target.AddChildAtTop(card);
    else if (where == kBottom || position < 0 || position >= target.GetNumEntries())
        target.AddChildAtBottom(card);
    else
        target.InsertChild(position, card);
}

void AllDecksRecordClass::RemoveAt(int i)
{
    // The decks behind i move down by one, so an index taken from FindDeckByOwner before this call
    // has to be looked up again.
    mDecks.erase(mDecks.begin() + i);
}

void AllDecksRecordClass::ClearDeck(int owner)
{
    const int i = FindDeckByOwner(owner);
    if (i >= 0)
        DeckAt(i).Clear();
}

void AllDecksRecordClass::ClearAllZones()
{
    for (DeckRecordClass& deck : mDecks)
        deck.ClearZones();
}

ItemClass* AllDecksRecordClass::Zone(int owner, int zone)
{
    const int i = FindDeckByOwner(owner);
    // This one test guards the methods that go through Zone: no deck, no plug-in or an index
    // outside either range all give null. The pointer handed out points into the deck itself and
    // must not be kept once the deck's zones are cleared or rebuilt.
    if (i < 0 || !IsPluginZone(zone) || zone >= DeckAt(i).GetNumEntries())
        return nullptr;
    return &DeckAt(i).ZoneAt(zone);
}

const ItemClass* AllDecksRecordClass::Zone(int owner, int zone) const
{
    // The other overload only searches and changes nothing, so casting const away is harmless
    // here, and the result is const again for the caller.
    return const_cast<AllDecksRecordClass*>(this)->Zone(owner, zone);
}

const ItemClass* AllDecksRecordClass::FindZone(int owner, int zone) const
{
    return Zone(owner, zone);
}

void AllDecksRecordClass::ClearZone(int owner, int zone)
{
    if (ItemClass* item = Zone(owner, zone))
        item->Clear();
}

void AllDecksRecordClass::DeselectZone(int owner, int zone)
{
    if (ItemClass* item = Zone(owner, zone))
        item->DeselectAll();
}

int AllDecksRecordClass::GetZoneCardCount(int owner, int zone) const
{
    const int i = FindDeckByOwner(owner);
    return i >= 0 ? DeckAt(i).GetZoneCardCount(zone) : 0;
}

int AllDecksRecordClass::GetCardIndexAt(int owner, int zone, int i) const
{
    const ItemClass* item = Zone(owner, zone);
    return item != nullptr ? item->GetChildCardIndex(i) : -1;
}

int AllDecksRecordClass::GetCardGameIdAt(int owner, int zone, int i) const
{
    const ItemClass* item = Zone(owner, zone);
    return item != nullptr ? item->GetChildGameId(i) : -1;
}

int AllDecksRecordClass::GetCardOwnerAt(int owner, int zone, int i) const
{
    const ItemClass* item = Zone(owner, zone);
    return item != nullptr ? item->GetChildOwnerId(i) : -1;
}

int AllDecksRecordClass::GetCardControllerAt(int owner, int zone, int i) const
{
    const ItemClass* item = Zone(owner, zone);
    return item != nullptr ? item->GetChildControllerId(i) : -1;
}

void AllDecksRecordClass::GetCardAt(int owner, int zone, int i, ItemClass& item) const
{
    if (const ItemClass* source = Zone(owner, zone))
        source->GetChild(i, item);
}

void AllDecksRecordClass::GetZoneCopy(int owner, int zone, ItemClass& item) const
{
    if (const ItemClass* source = Zone(owner, zone))
        item.CopyFrom(*source);
    else
        item = ItemClass();
}

void AllDecksRecordClass::SetZone(int owner, int zone, const ItemClass& item)
{
    if (ItemClass* target = Zone(owner, zone))
        target->CopyFrom(item);
}

void AllDecksRecordClass::SetZoneOwner(int owner, int zone, int playerId)
{
    const int i = FindDeckByOwner(owner);
    // Only the deck's own range counts, unlike in Zone, so a zone can be given an owner even when
    // the plug-in does not list it.
    if (i >= 0 && zone >= 0 && zone < DeckAt(i).GetNumEntries())
        DeckAt(i).ZoneAt(zone).SetOwnerId(playerId);
}

void AllDecksRecordClass::SetZoneIsShuffled(int owner, int zone, bool shuffled)
{
    const int i = FindDeckByOwner(owner);
    if (i >= 0)
        DeckAt(i).SetZoneIsShuffled(zone, shuffled);
}

void AllDecksRecordClass::SetZoneVisibleToList(int owner, int zone, int count, const int* ids)
{
    if (ItemClass* item = Zone(owner, zone))
        item->SetVisibleToList(count, ids);
}

int AllDecksRecordClass::GetZoneVisibleToList(int owner, int zone, int* ids) const
{
    const ItemClass* item = Zone(owner, zone);
    return item != nullptr ? item->GetVisibleToList(ids) : 0;
}

bool AllDecksRecordClass::GetZoneIsVisibleToOwner(int owner, int zone) const
{
    const ItemClass* item = Zone(owner, zone);
    return item != nullptr && item->GetIsVisibleToOwner();
}

bool AllDecksRecordClass::GetZoneIsVisibleToEveryone(int owner, int zone) const
{
    const ItemClass* item = Zone(owner, zone);
    return item != nullptr && item->GetIsVisibleToEveryone();
}

bool AllDecksRecordClass::GetZoneIsVisibleToOthers(int owner, int zone) const
{
    const ItemClass* item = Zone(owner, zone);
    return item != nullptr && item->GetIsVisibleToOthers();
}

bool AllDecksRecordClass::GetZoneIsVisibleToAllOthers(int owner, int zone) const
{
    const ItemClass* item = Zone(owner, zone);
    return item != nullptr && item->GetIsVisibleToAllOthers();
}

void AllDecksRecordClass::SetZoneIsVisibleToOwner(int owner, int zone, bool visible)
{
    if (ItemClass* item = Zone(owner, zone))
        item->SetOwnerVisibility(visible);
}

void AllDecksRecordClass::SetZoneIsVisibleToOthers(int owner, int zone, bool visible)
{
    if (ItemClass* item = Zone(owner, zone))
        item->SetOthersVisibility(visible);
}

void AllDecksRecordClass::ApplyZoneDefaultVisibility(int owner, int zone)
{
    const int i = FindDeckByOwner(owner);
    if (i >= 0)
        DeckAt(i).ApplyZoneDefaultVisibility(zone);
}

bool AllDecksRecordClass::ShuffleZoneIfUnshuffled(int owner, int zone)
{
    ItemClass* item = Zone(owner, zone);
    // False stands for a missing zone as well as for one already marked shuffled.
    if (item == nullptr || item->GetIsShuffled())
        return false;
    if (item->GetIsVisibleToOwner() || item->GetIsVisibleToOthers())
        item->SetIsVisibleToYou(true);
    item->Shuffle();
    return true;
}

void AllDecksRecordClass::DropDepartedViewers()
{
    for (DeckRecordClass& deck : mDecks)
        deck.DropDepartedViewers();
}

int AllDecksRecordClass::RemoveCardFromAllZones(int gameId)
{
    int total = 0;
    for (DeckRecordClass& deck : mDecks)
        total += deck.RemoveCardFromZones(gameId);
    return total;
}

bool AllDecksRecordClass::HasCardGameId(int gameId) const
{
    // Walks every zone the decks hold, including any past the plug-in's number, and stops at the
    // first hit.
    for (const DeckRecordClass& deck : mDecks)
        for (int z = 0; z < deck.GetNumEntries(); ++z)
            if (deck.ZoneAt(z).CountChildrenWithGameId(gameId) > 0)
                return true;
    return false;
}

void AllDecksRecordClass::RemovePlayerFromVisibility(int playerId)
{
    // Calls the zones directly instead of RemoveZoneVisibleTo, whose plug-in test would pass over
    // zones the current plug-in does not have.
    for (DeckRecordClass& deck : mDecks)
        for (int z = 0; z < deck.GetNumEntries(); ++z)
            deck.ZoneAt(z).RemoveVisibleTo(playerId);
}

void AllDecksRecordClass::ReturnControl(int playerId)
{
    for (DeckRecordClass& deck : mDecks)
        deck.ReturnControl(playerId);
}

void AllDecksRecordClass::RequestAllZoneCardImages()
{
    // One request serves all decks, so a card that lies in several players' zones is asked for
    // once.
    ImageRequest request;
    for (const DeckRecordClass& deck : mDecks)
        for (int z = 0; z < std::min(NumPluginZones(), deck.GetNumEntries()); ++z)
            request.CardsOf(deck.ZoneAt(z));
}

void AllDecksRecordClass::RequestMarkedZoneCardImages()
{
    if (!mIsAllZoneImagesWanted)
        return;
    // Cleared before the request runs, so a mark set while it runs is kept for the next call.
    mIsAllZoneImagesWanted = false;
    RequestAllZoneCardImages();
}

void AllDecksRecordClass::RequestZoneCardImages(int owner)
{
    const int i = FindDeckByOwner(owner);
    if (i < 0)
        return;
    ImageRequest request;
    for (int z = 0; z < DeckAt(i).GetNumEntries(); ++z)
        request.CardsOf(DeckAt(i).ZoneAt(z));
}

// ---- A deck put on a seat ----

namespace {

// Whether a seat takes every card of zone: each of a card the plug-in knows, owned by a player.
bool KeepsEveryCard(const ItemClass& zone, const PlayerRecordClass& players)
{
    // The separate flag is needed because -1 could itself be a card's owner id: without it a first
    // card owned by -1 would match knownOwner and skip the search.
    int knownOwner = -1;
    bool ownerKnown = false;
    for (int c = 0; c < zone.GetNumEntries(); ++c) {
        const ItemClass& card = zone.ChildAt(c);
        if (!IsValidReceivedCardIndex(card.GetCardIndex()))
            return false;
        // A deck's cards have one owner: the player list is searched once for him.
        if (!ownerKnown || card.GetOwnerId() != knownOwner) {
            // Only the last owner is remembered: owners 4, 4, 7 cost two searches, 4, 7, 4 cost
            // three.
            if (players.FindIndexById(card.GetOwnerId()) < 0)
                return false;
            knownOwner = card.GetOwnerId();
            ownerKnown = true;
        }
    }
    return true;
}

// PutDeckOnSeat from zones the caller keeps (const: each card copied) or gives up (each moved).
template <typename Zones>
const char* PutZonesOnSeat(GameClass& game, const DeckPut& put, Zones& zones)
{
    PlayerRecordClass& players = game.GetPlayerList();
    // The owner is looked up before anything is changed, so the error return leaves the zones and
    // statistics as they were.
    PlayerClass* owner = players.GetEntry(players.FindIndexById(put.owner));
    if (owner == nullptr)
        return "the player is not in the player list";
    AllDecksRecordClass& decks = game.GetAllDecks();
    // Has to be noted before AddCompleteDeck, after which the deck would be found; the statistics
    // further down depend on it.
    const bool firstZones = decks.FindDeckByOwner(put.owner) < 0;
    if (firstZones)
        decks.AddCompleteDeck(put.owner);
    // Deck zone i goes to zone first + i: with put.zone -1 three zones fill 0, 1 and 2, with
    // put.zone 4 a single zone fills 4.
    const int first = put.zone < 0 ? 0 : put.zone;
    for (size_t i = 0; i < zones.size(); ++i) {
        const int z = first + static_cast<int>(i);
        // Emptied even if no card of the deck can be kept, so the old cards never mix with the new
        // ones.
        decks.ClearZone(put.owner, z);
        ItemClass* target = game.FindNamedZone(put.owner, z);
        bool placedAll = false;
        if constexpr (!std::is_const_v<Zones>) {
            // Cards made for the put, all of them kept, go in as one run.
            placedAll = target != nullptr && KeepsEveryCard(zones[i], players) && target->MoveCardsInAtBottom(zones[i]);
        }
        if (target != nullptr && !placedAll)
            target->ReserveChildren(zones[i].GetNumEntries());
        // Handles what the run above did not take: the copying case, a zone with some cards to
        // leave out, or a refused run. Unwanted cards are skipped singly and the rest keep their
        // order.
        for (int c = 0; target != nullptr && !placedAll && c < zones[i].GetNumEntries(); ++c) {
            const ItemClass& card = zones[i].ChildAt(c);
            // Read before the card is taken, because card refers into zones[i] and TakeChildAt
            // moves its contents away.
            const int ownerId = card.GetOwnerId();
            if (!IsValidReceivedCardIndex(card.GetCardIndex()) || players.FindIndexById(ownerId) < 0)
                continue;
            ItemClass* placed = nullptr;
            if constexpr (std::is_const_v<Zones>) {
                // Copied in place: a deck of a thousand cards is not copied twice over.
                placed = target->AddFreshChildAtBottom(card.GetGameId());
                if (placed != nullptr)
                    placed->CopyFrom(card);
            } else {
                placed = target->MoveCardInAtBottom(zones[i].TakeChildAt(c));
            }
            // A null ends the filling of this zone only; its shuffled mark and visibility are
            // still set, and the next zones are still tried.
            if (placed == nullptr)
                break;
            // Set once the contents are in place, so the owner takes control whatever controller
            // the card came with.
            placed->SetControllerId(ownerId);
        }
        decks.SetZoneIsShuffled(put.owner, z, zones[i].GetIsShuffled());
        // The viewers come from the plug-in's defaults, not from the visible-to list of the loaded
        // zone.
        decks.ApplyZoneDefaultVisibility(put.owner, z);
    }
    if (put.zone < 0 || firstZones)
        for (int i = 0; i < Plugin()->GetNumPlayerStats(); ++i)
            owner->SetStat(i, Plugin()->GetPlayerStatInitialValue(i));
    // The notice carries a pointer to the caller's put, so a receiver should copy what it needs
    // beyond this call.
    Announce(DeckPutOnSeat{.put = &put});
    // The seat that loads it tells the others, once it plays a part in the game.
    if (put.actingSeat && game.GetYourPlayerIndex() >= 0)
        game.SendDeck(put.owner, put.loaderId, put.loaderId, put.zone, true, true);
    return nullptr;
}

}  // namespace

const char* PutDeckOnSeat(GameClass& game, const DeckPut& put, const std::vector<ItemClass>& zones)
{
    // Zones is deduced as a const vector here, which selects the copying branches and leaves the
    // caller's cards intact.
    return PutZonesOnSeat(game, put, zones);
}

const char* PutDeckOnSeat(GameClass& game, const DeckPut& put, std::vector<ItemClass>&& zones)
{
    // A named rvalue reference is an lvalue, so Zones is deduced as a plain vector and the moving
    // branches are chosen. The caller must not count on the cards afterwards.
    return PutZonesOnSeat(game, put, zones);
}

const char* OpenPacksIntoZone(GameClass& game, const PackOpening& opening)
{
    const bool shared = opening.owner == kSharedOwner;
    SharedDeckRecordClass& sharedZones = game.GetSharedDecks();
    AllDecksRecordClass& decks = game.GetAllDecks();
    if (opening.cards != nullptr) {
        const ItemClass* held =
            shared ? sharedZones.FindZone(opening.zone) : decks.FindZone(opening.owner, opening.zone);
        // A zone of 40 cards opened with 15 more is checked as 40 and 15, or as 0 and 15 when it
        // is to be emptied. A zone not found counts as 0, since the player's zones may be created
        // further down. The check precedes the emptying, so a refusal for lack of room costs no
        // cards.
        const int kept = opening.erased || held == nullptr ? 0 : held->GetNumEntries();
        if (!CheckZoneRoom(kept, static_cast<int>(opening.cards->size())))
            return "the zone has no room for the cards";
    }
    if (opening.erased) {
        if (shared) {
            if (opening.zone >= 0 && opening.zone < sharedZones.GetNumEntries())
                sharedZones.ZoneAt(opening.zone).Clear();
        } else {
            if (decks.FindDeckByOwner(opening.owner) < 0 || decks.FindZone(opening.owner, opening.zone) == nullptr)
                return "the zone is not there";
            decks.ClearZone(opening.owner, opening.zone);
        }
    }
    // Null differs from an empty list: null stops here without shuffle, notice or chat, while an
    // empty list goes through all the steps below.
    if (opening.cards == nullptr)
        return nullptr;
    ItemClass* zone = nullptr;
    if (shared) {
        if (opening.zone < 0 || opening.zone >= sharedZones.GetNumEntries())
            return "the zone is not there";
        zone = &sharedZones.ZoneAt(opening.zone);
    } else {
        if (decks.FindDeckByOwner(opening.owner) < 0)
            decks.AddCompleteDeck(opening.owner);
        // Searched again because the deck may just have been added, or refused by a maximum, which
        // leaves -1.
        const int deck = decks.FindDeckByOwner(opening.owner);
        if (deck < 0 || opening.zone < 0 || opening.zone >= decks.DeckAt(deck).GetNumEntries())
            return "the zone is not there";
        zone = &decks.DeckAt(deck).ZoneAt(opening.zone);
    }
    for (const int card : *opening.cards)
        zone->AddNewCard(card, opening.owner);
    if (opening.shuffled) {
        // The mark of an earlier shuffle is taken off first, as new cards have joined since and
        // the zone no longer counts as shuffled when Shuffle starts.
        zone->SetIsShuffled(false);
        zone->Shuffle();
    }
    // Sent after the shuffle, so the views find the zone with its final order.
    Announce(PacksOpened{
        .openerId = opening.openerId, .owner = opening.owner, .zone = opening.zone, .shuffled = opening.shuffled});
    if (opening.chatLine != nullptr) {
        // SendChatLine is given a writable, null-terminated buffer, so the const line is copied
        // and its end added: "ab" becomes three chars.
        std::vector<char> text(opening.chatLine->begin(), opening.chatLine->end());
        text.push_back('\0');
        gCoreHooks.SendChatLine(text.data(), -1, -1, -1);
        game.SendDeck(opening.owner, opening.openerId, opening.openerId, -1, true, false);
    }
    return nullptr;
}
