// Zone visibility changes: applying, sending and announcing a new visible-to list.
#include "game/ZoneVisibility.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/GameLegacyOverrides.h"
#include "game/GameHooks.h"
#include "game/GameShortcuts.h"
#include "game/PlayerRights.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "ui/sound/EventSounds.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <string>
#include <vector>

ItemClass* FindVisibilityZone(int owner, int zone)
{
    GameClass& game = Game();
    if (owner == kSharedOwner)
        return game.GetSharedDecks().FindZone(zone);
    if (!gState->GetPlugin()->IsValidGameZoneIndex(zone))
        return nullptr;
    const int deck = game.GetAllDecks().FindDeckByOwner(owner);
    if (deck < 0 || zone >= game.GetAllDecks().DeckAt(deck).GetNumEntries())
        return nullptr;
    return &game.GetAllDecks().DeckAt(deck).ZoneAt(zone);
}

// "A, B and C." / "A, B, and C." as the names of ids join in the log.
std::string JoinPlayerNames(const int* ids, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += Game().GetPlayerList().GetNameById(ids[i]);
        if (i == count - 1)
            text += ".";
        else if (count == 2)
            text += " and ";
        else if (i == count - 2)
            text += ", and ";
        else
            text += ", ";
    }
    return text;
}

void SendZoneVisibilityChange(int owner, int zone, int count, const int* ids)
{
    if (!YouMayChangeGame())
        return;
    ItemClass* found = FindVisibilityZone(owner, zone);
    if (found == nullptr)
        return;
    found->SetVisibleToList(std::clamp(count, 0, ItemClass::kMaxVisibleTo), ids);
    Game().SendZoneVisibility(owner, zone);
    found->SetIsShuffled(false);
    gGameHooks.GameChanged({.kind = GameChangeKind::kZoneCardsChanged});
    gGameHooks.GameChanged({.kind = GameChangeKind::kZoneVisibilityChanged});
    SetNeedsRedraw();
}

void AnnounceZoneVisibilityChange(int actorId, int owner, int zone, int previousCount, const int* previousIds)
{
    if (!IsListed(actorId))
        return;
    const bool shared = owner == kSharedOwner;
    if (!shared && !IsListed(owner))
        return;
    const ItemClass* found = FindVisibilityZone(owner, zone);
    if (found == nullptr)
        return;
    if (GetGameLegacyOverrides().announceZoneVisibility != nullptr) {
        GetGameLegacyOverrides().announceZoneVisibility(actorId, owner, zone, *found, previousCount, previousIds);
        return;
    }
    const PluginClass& plugin = *gState->GetPlugin();
    const PlayerRecordClass& players = Game().GetPlayerList();
    std::string zoneText;
    if (shared)
        zoneText = plugin.GetSharedZoneName(zone);
    else
        zoneText = (owner == actorId ? std::string("his ") : std::string(players.GetNameById(owner)) + "'s ") +
                   plugin.GetGameZoneName(zone);
    int ids[ItemClass::kMaxVisibleTo] = {};
    const int count = found->GetVisibleToList(ids);
    const bool onlyOwner = !shared && count == 1 && ids[0] == owner;
    const bool ownerWasListed =
        std::find(previousIds, previousIds + previousCount, owner) != previousIds + previousCount;
    const bool byOwner = owner == actorId;
    const std::string actor = players.GetNameById(actorId);
    std::string line;
    bool revealing = true;
    if (found->GetIsVisibleToEveryone()) {
        line = actor + " reveals " + zoneText + " zone to all players.";
    } else if (count == 0) {
        line = actor + " conceals " + zoneText + " zone from all players.";
        revealing = false;
    } else if (onlyOwner && previousCount > 1 && ownerWasListed) {
        line = actor + " conceals " + zoneText +
               (byOwner ? " from everyone but himself." : " from everyone but it's owner.");
        revealing = false;
    } else if (onlyOwner) {
        line = actor + " reveals " + zoneText + (byOwner ? " zone to himself." : " zone to it's owner.");
    } else if (!shared && found->GetIsVisibleToAllOthers() && count < previousCount) {
        line = actor + " conceals " + zoneText + " from it's owner.";
        revealing = false;
    } else if (!shared && found->GetIsVisibleToAllOthers()) {
        line = actor + " reveals " + zoneText + " zone to everyone but it's owner.";
    } else {
        revealing = count > previousCount;
        line = actor + " makes " + zoneText + " zone visible to " + (revealing ? "" : "only ") +
               JoinPlayerNames(ids, count);
    }
    WriteGameLogString(line);
    PlayEventSoundIfOn(revealing ? kRevealingZoneSound : kConcealingZoneSound);
}

void ToggleZoneShownToOthersFunction()
{
    if (GetGameLegacyOverrides().toggleZoneShown != nullptr) {
        GetGameLegacyOverrides().toggleZoneShown(false);
        return;
    }
    const int owner = gState->GetZoneListSelectedOwnerId();
    const bool shared = owner == kSharedOwner;
    const int zone = shared ? gState->GetZoneListSelectedSharedZone() : gState->GetZoneListSelectedZone();
    if (!shared && !IsListed(owner))
        return;
    const ItemClass* found = FindVisibilityZone(owner, zone);
    if (found == nullptr)
        return;
    int previous[ItemClass::kMaxVisibleTo] = {};
    const int previousCount = found->GetVisibleToList(previous);
    std::vector<int> next;
    if (shared) {
        if (!found->GetIsVisibleToAllOthers())
            next = PlayerIdsWhere(Game().GetPlayerList(), CountsAsViewer, kSharedOwner);
    } else if (!found->GetIsVisibleToAllOthers()) {
        next = PlayerIdsWhere(Game().GetPlayerList(), CountsAsViewer, owner);
        if (found->GetIsVisibleToOwner())
            next.push_back(owner);
    } else if (found->GetIsVisibleToOwner()) {
        next.push_back(owner);
    }
    SendZoneVisibilityChange(owner, zone, static_cast<int>(next.size()), next.data());
    AnnounceZoneVisibilityChange(Game().GetYourIdOnNetwork(), owner, zone, previousCount, previous);
}

void ToggleZoneShownToOwnerFunction()
{
    if (GetGameLegacyOverrides().toggleZoneShown != nullptr) {
        GetGameLegacyOverrides().toggleZoneShown(true);
        return;
    }
    const int owner = gState->GetZoneListSelectedOwnerId();
    const int zone = gState->GetZoneListSelectedZone();
    if (!IsListed(owner))
        return;
    const ItemClass* found = FindVisibilityZone(owner, zone);
    if (found == nullptr)
        return;
    int previous[ItemClass::kMaxVisibleTo] = {};
    const int previousCount = found->GetVisibleToList(previous);
    // The ten entries as they stand: the owner's become empty, or he takes the first empty one.
    ItemClass copy;
    copy.SetKind(ItemClass::kKindZone);
    for (int i = 0; i < ItemClass::kMaxVisibleTo; ++i)
        copy.SetVisibleTo(i, found->GetVisibleTo(i));
    if (copy.GetIsVisibleToPlayer(owner))
        copy.RemoveVisibleTo(owner);
    else
        copy.AddVisibleTo(owner);
    int next[ItemClass::kMaxVisibleTo] = {};
    const int count = copy.GetVisibleToList(next);
    SendZoneVisibilityChange(owner, zone, count, next);
    AnnounceZoneVisibilityChange(Game().GetYourIdOnNetwork(), owner, zone, previousCount, previous);
}

bool IsZoneShownToViewer(int viewerId, int ownerId, bool shownToOwner, bool shownToOthers)
{
    return viewerId == ownerId ? shownToOwner : shownToOthers;
}
