// The shared zones: their creation from the plug-in, default visibility, shuffling and deck loads.
#include "game/SharedDeck.h"

#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardLimits.h"
#include "game/CardSizing.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/GameShortcuts.h"
#include "game/PlayerRights.h"
#include "plugin/Plugin.h"

#include <cstdio>
#include <utility>

// Builds the shared piles from the plug-in, decides who sees them, and fills them from decks. A
// zone's place in the list is also its index in the plug-in, and visibility, shuffling and loading
// all depend on that match. LoadSharedZone serves both sides of a load: the acting seat makes
// cards from names and sends the load, while a receiving seat takes the cards and viewers handed
// to it. Both then announce the result.
SharedDeckClass::SharedDeckClass()
{
    SetName("");
    ClearVisibleTo();
}

void SharedDeckClass::Print()
{
    std::printf("GetNumEntries()%d\n", GetNumEntries());
    std::fflush(stdout);
}

SharedDeckRecordClass::SharedDeckRecordClass()
{
    Reset();
}

SharedDeckRecordClass::~SharedDeckRecordClass() = default;

void SharedDeckRecordClass::Reset()
{
    Clear();
    SetMaxNumEntries(kMaxSharedZones);
}

SharedDeckClass* SharedDeckRecordClass::FindZone(int i)
{
    return IsValidIndex(i) ? &ZoneAt(i) : nullptr;
}

int SharedDeckRecordClass::Add(const SharedDeckClass& zone)
{
    SharedDeckClass copy;
    copy.CopyFrom(zone);
    copy.SetName(zone.GetName());
    IncrementAddCount();
    const int maximum = GetMaxNumEntries();
    // A maximum below 1 means no limit. With 40 zones held and a maximum of 40, the next one
    // replaces the zone at index 39 and 39 is returned. After a normal append the result is -1, so
    // it can't be used as the new zone's index.
    if (maximum >= 1 && GetNumEntries() >= maximum) {
        mZones.back() = std::move(copy);
        return GetNumEntries() - 1;
    }
    mZones.push_back(std::move(copy));
    return -1;
}

void SharedDeckRecordClass::CreateFromPlugin()
{
    Reset();
    const PluginClass* plugin = gState->GetPlugin();
    // Without a plug-in the count is 0 and the list stays empty after the reset.
    const int count = plugin != nullptr ? plugin->GetNumSharedZones() : 0;
    for (int i = 0; i < count; ++i) {
        SharedDeckClass zone;
        zone.SetKind(ItemClass::kKindZone);
        zone.SetOwnerId(kSharedOwner);
        zone.SetName(plugin->GetSharedZoneName(i));
        Add(zone);
    }
    // This waits until the zones are in the list, because visibility is set on the list's own
    // copies and not on the local zone used in the loop.
    ApplyAllDefaultVisibility();
}

bool SharedDeckRecordClass::ShuffleZone(int i)
{
    const PluginClass* plugin = gState->GetPlugin();
    // The index must be valid in the plug-in and in the list, and the list is checked before
    // ZoneAt uses it.
    if (plugin == nullptr || !plugin->IsValidSharedZoneIndex(i) || !IsValidIndex(i) || ZoneAt(i).GetIsShuffled())
        return false;
    SharedDeckClass& zone = ZoneAt(i);
    // This has to precede Shuffle, which marks the zone by who sees it at that moment.
    zone.SetIsVisibleToYou(zone.GetIsVisibleToOthers());
    zone.Shuffle();
    return true;
}

namespace {

// Every player but spectators may see zone.
void AddDefaultViewers(ItemClass& zone)
{
    const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    for (int p = 0; p < players.GetNumEntries(); ++p)
        if (CountsAsViewer(*players.GetEntry(p)))
            zone.AddVisibleTo(players.GetEntry(p)->GetId());
}

}  // namespace

void SharedDeckRecordClass::ApplyDefaultVisibility(int i)
{
    SharedDeckClass& zone = ZoneAt(i);
    // The viewers are cleared before the plug-in is asked, so the early return leaves a zone
    // nobody is listed to see. The index is not checked here, so callers must pass a valid one.
    zone.ClearVisibleTo();
    const PluginClass* plugin = gState->GetPlugin();
    if (plugin == nullptr || !plugin->IsSharedZoneVisible(i))
        return;
    AddDefaultViewers(zone);
}

void SharedDeckRecordClass::ApplyAllDefaultVisibility()
{
    for (int i = 0; i < GetNumEntries(); ++i)
        ApplyDefaultVisibility(i);
}

void SharedDeckRecordClass::RequestCardImages()
{
    PluginClass* plugin = gState->GetPlugin();
    if (plugin == nullptr)
        return;
    for (const SharedDeckClass& zone : mZones)
        for (int c = 0; c < zone.GetNumEntries(); ++c)
            if (plugin->GetCard(zone.ChildAt(c).GetCardIndex()) != nullptr)
                plugin->RequestCardImage(zone.ChildAt(c).GetCardIndex());
}

int SharedDeckRecordClass::RemoveCardFromAllZones(int gameId)
{
    // Counts zones and not cards: a card found in two zones gives 2.
    int zones = 0;
    for (SharedDeckClass& zone : mZones)
        if (zone.RemoveChildByGameId(gameId))
            ++zones;
    return zones;
}

bool SharedDeckRecordClass::HasCardGameId(int gameId) const
{
    for (const SharedDeckClass& zone : mZones)
        if (zone.CountChildrenWithGameId(gameId) > 0)
            return true;
    return false;
}

void SharedDeckRecordClass::ReturnControl(int playerId)
{
    for (SharedDeckClass& zone : mZones)
        zone.ReturnChildControl(playerId);
}

// ---- A deck loaded into a shared zone ----

namespace {

// The loading seat's cards of the deck: the plug-in's card of each name and set it knows.
std::vector<int> KnownCards(const std::vector<DeckCardName>& names)
{
    const PluginClass* plugin = gState->GetPlugin();
    std::vector<int> indices;
    // Names the plug-in does not find are dropped without a message, so 60 names with 2 unknown
    // give 58 indices. The rest keep their order, which later decides the order in the pile.
    for (const DeckCardName& entry : names) {
        const int index = plugin->FindCardByNameAndSet(entry.name.c_str(), entry.set.c_str());
        if (index >= 0)
            indices.push_back(index);
    }
    return indices;
}

// A fresh card of the shared zones with the plug-in's card index, made by playerId.
ItemClass NewSharedCard(int index, int playerId, int id)
{
    ItemClass card;
    card.SetCardIndex(index);
    PrepareCardForTable(card);
    card.SetKind(ItemClass::kKindCard);
    card.SetOwnerId(kSharedOwner);
    card.SetControllerId(kSharedOwner);
    card.SetGameId(MakeNewCardId(playerId));
    card.SetId(id);
    return card;
}

}  // namespace

const char* LoadSharedZone(GameClass& game, const SharedZoneLoad& load)
{
    SharedDeckRecordClass& shared = game.GetSharedDecks();
    SharedDeckClass* zone = shared.FindZone(load.zone);
    if (zone == nullptr)
        return "the zone is not there";
    if (!load.actingSeat && !IsListed(load.loaderId))
        return "the sender is not in the player list";
    // Noted before the zone is emptied. If it held 5 cards and a received load brings none, the
    // notice is still marked as logged because of this flag.
    const bool heldCards = zone->GetNumEntries() > 0;
    if (load.actingSeat && YouMayChangeGame()) {
        const std::vector<int> indices = KnownCards(*load.names);
        // The room is checked for 0 held cards because the load replaces the old ones. It is
        // checked before Clear, so a refusal leaves the zone as it was.
        if (!CheckZoneRoom(0, static_cast<int>(indices.size())))
            return "the zone has no room for the cards";
        zone->Clear();
        // Each card lands on the one before, so the names A, B, C end with C on top. The entry
        // counter is read anew for each card's id.
        for (const int index : indices)
            zone->AddChildAtTop(NewSharedCard(index, load.loaderId, zone->GetEntryCounter()));
        // The shuffle marks the zone by who sees it then: the default viewers beside those it had.
        if (gState->GetPlugin()->IsSharedZoneVisible(load.zone))
            AddDefaultViewers(*zone);
        if (load.shuffled)
            zone->Shuffle();
        // Resets the viewers to the defaults alone, now that the shuffle has made its mark. Those
        // the zone had before the load drop out here.
        shared.ApplyDefaultVisibility(load.zone);
    } else if (!load.actingSeat) {
        zone->Clear();
        // The loop takes each card by value, since its controller is changed and the sent list is
        // const. Adding at the bottom keeps the sent order, with the first accepted card on top.
        for (ItemClass card : *load.cards) {
            if (!IsValidReceivedCardIndex(card.GetCardIndex()))
                continue;
            card.SetControllerId(card.GetOwnerId());
            zone->AddChildAtBottom(card);
        }
        zone->SetVisibleToList(static_cast<int>(load.viewers->size()), load.viewers->data());
    }
    // Sent once the zone is in its final state, because the call names the zone by index and is
    // passed no cards.
    if (load.actingSeat)
        game.SendLoadDeckToZone(load.loaderId, load.loaderId, load.zone, true, load.shuffled);
    Announce(SharedZoneLoaded{.loaderId = load.loaderId,
                              .zone = load.zone,
                              .shuffled = load.shuffled,
                              .logged = load.actingSeat || zone->GetNumEntries() > 0 || heldCards,
                              .actingSeat = load.actingSeat});
    if (!load.actingSeat)
        shared.RequestCardImages();
    return nullptr;
}
