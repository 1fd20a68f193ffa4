// The shared zones: their creation from the plug-in, default visibility, shuffling and deck loads.
#include "game/SharedDeck.h"

#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardLimits.h"
#include "game/CardSizing.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/GameHooks.h"
#include "game/PlayerRights.h"
#include "plugin/Plugin.h"

#include <cstdio>
#include <utility>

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
    const int count = plugin != nullptr ? plugin->GetNumSharedZones() : 0;
    for (int i = 0; i < count; ++i) {
        SharedDeckClass zone;
        zone.SetKind(ItemClass::kKindZone);
        zone.SetOwnerId(kSharedOwner);
        zone.SetName(plugin->GetSharedZoneName(i));
        Add(zone);
    }
    ApplyAllDefaultVisibility();
}

bool SharedDeckRecordClass::ShuffleZone(int i)
{
    const PluginClass* plugin = gState->GetPlugin();
    if (plugin == nullptr || !plugin->IsValidSharedZoneIndex(i) || !IsValidIndex(i) || ZoneAt(i).GetIsShuffled())
        return false;
    SharedDeckClass& zone = ZoneAt(i);
    zone.SetIsVisibleToYou(zone.GetIsVisibleToOthers());
    zone.Shuffle();
    return true;
}

void SharedDeckRecordClass::ApplyDefaultVisibility(int i)
{
    SharedDeckClass& zone = ZoneAt(i);
    zone.ClearVisibleTo();
    const PluginClass* plugin = gState->GetPlugin();
    if (plugin == nullptr || !plugin->IsSharedZoneVisible(i))
        return;
    const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    for (int p = 0; p < players.GetNumEntries(); ++p)
        if (CountsAsViewer(*players.GetEntry(p)))
            zone.AddVisibleTo(players.GetEntry(p)->GetId());
}

void SharedDeckRecordClass::ApplyAllDefaultVisibility()
{
    for (int i = 0; i < GetNumEntries(); ++i)
        ApplyDefaultVisibility(i);
}

bool SharedDeckRecordClass::LoadCards(const std::vector<DeckCardName>& cards, int deckZone, int i)
{
    if (!YouMayChangeGame() || !IsValidIndex(i))
        return true;
    const PluginClass* plugin = gState->GetPlugin();
    std::vector<int> indices;
    for (const DeckCardName& entry : cards) {
        const int index = plugin->FindCardByNameAndSet(entry.name.c_str(), entry.set.c_str());
        if (index >= 0)
            indices.push_back(index);
    }
    if (!CheckZoneRoom(0, static_cast<int>(indices.size())))
        return false;
    SharedDeckClass& zone = ZoneAt(i);
    zone.Clear();
    const int you = gState->GetGame().GetYourIdOnNetwork();
    for (const int index : indices) {
        ItemClass card;
        card.SetCardIndex(index);
        PrepareCardForTable(card);
        card.SetKind(ItemClass::kKindCard);
        card.SetOwnerId(kSharedOwner);
        card.SetControllerId(kSharedOwner);
        card.SetGameId(MakeNewCardId(you));
        card.SetId(zone.GetEntryCounter());
        zone.AddChildAtTop(card);
    }
    if (plugin->IsSharedZoneVisible(i)) {
        const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
        for (int p = 0; p < players.GetNumEntries(); ++p)
            if (CountsAsViewer(*players.GetEntry(p)))
                zone.AddVisibleTo(players.GetEntry(p)->GetId());
    }
    if (plugin->IsDeckZoneShuffledOnLoad(deckZone))
        zone.Shuffle();
    ApplyDefaultVisibility(i);
    gGameHooks.GameChanged({.kind = GameChangeKind::kZoneListChanged});
    return true;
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
