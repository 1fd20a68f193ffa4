#include "legacy/LegacyGame.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardSizing.h"
#include "game/GameLegacyOverrides.h"
#include "game/GameShortcuts.h"
#include "game/Item.h"
#include "game/PlayerRights.h"
#include "game/TablePlacing.h"
#include "game/ZoneChanges.h"
#include "game/ZoneVisibility.h"
#include "plugin/Plugin.h"
#include "ui/draw/Redraw.h"
#include "ui/sound/EventSounds.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The owner, then every other player of the game, as the switches allow.
int SwitchViewers(const ItemClass& zone, int* ids)
{
    int count = 0;
    const int owner = zone.GetOwnerId();
    if (zone.GetIsVisibleToOwner() && owner != -1)
        ids[count++] = owner;
    const PlayerRecordClass& players = Game().GetPlayerList();
    for (int i = 0; zone.GetIsVisibleToOthers() && i < players.GetNumEntries() && count < ItemClass::kMaxVisibleTo;
         ++i) {
        const int id = players.GetEntry(i)->GetId();
        if (id != owner)
            ids[count++] = id;
    }
    return count;
}

// The line for one switch of a player's zone that actor has just set or cleared.
void AnnounceZoneSwitch(int actorId, int owner, int zone, bool ownerSwitch, bool shown)
{
    const PlayerRecordClass& players = Game().GetPlayerList();
    std::string line = std::string(players.GetNameById(actorId)) + (shown ? " reveals " : " conceals ") +
                       players.GetNameById(owner) + "'s " + gState->GetPlugin()->GetGameZoneName(zone);
    if (!ownerSwitch)
        line += " zone to people other than its owner.";
    else
        line += owner == actorId ? " zone to himself." : " zone to its owner.";
    WriteGameLogString(line);
    PlayEventSoundIfOn(shown ? kRevealingZoneSound : kConcealingZoneSound);
}

// A line for each switch that the change flipped; a shared zone has none.
void AnnounceZoneSwitches(int actorId, int owner, int zone, const ItemClass& found, int previousCount,
                          const int* previousIds)
{
    if (owner == kSharedOwner)
        return;
    bool wasShownToOwner = false;
    bool wasShownToOthers = false;
    for (int i = 0; i < previousCount; ++i) {
        if (previousIds[i] == owner)
            wasShownToOwner = true;
        else if (previousIds[i] != -1)
            wasShownToOthers = true;
    }
    if (found.GetIsVisibleToOwner() != wasShownToOwner)
        AnnounceZoneSwitch(actorId, owner, zone, true, !wasShownToOwner);
    if (found.GetIsVisibleToOthers() != wasShownToOthers)
        AnnounceZoneSwitch(actorId, owner, zone, false, !wasShownToOthers);
}

// Each zone viewer button flips one switch of the zone the second zone viewer shows, which then
// goes to the other seats as its list.
void FlipZoneSwitch(bool ownerSwitch)
{
    ChangeZoneVisibility(Game(), {.actorId = Game().GetYourIdOnNetwork(),
                                  .owner = gState->GetZoneListSelectedOwnerId(),
                                  .zone = gState->GetZoneListSelectedZone(),
                                  .actingSeat = true,
                                  .flipped = ownerSwitch ? ZoneSwitch::kOwner : ZoneSwitch::kOthers});
}

// Only a change of what you see ends a zone's shuffle; the trace notes one that ends.
bool SeeingEndsShuffle(const ItemClass& item, bool visible)
{
    if (visible == item.GetIsVisibleToYou())
        return false;
    if (item.GetIsShuffled()) {
        std::puts("ItemClass::SetIsRevealed");
        std::fflush(stdout);
    }
    return true;
}

// A carried card's preview turns as an Alt drop will place it.
void TurnCarriedPreview(ItemClass& copy)
{
    if (gState->GetIsAltDown())
        copy.SetRotation(GetNextAllowedRotation(copy.GetRotation()));
}

// A player's zone shows to its owner and to the others as the plug-in's zone does.
void ApplyZoneDefaultSwitches(ItemClass& zone, int z)
{
    const PluginClass& plugin = *gState->GetPlugin();
    zone.SetOwnerVisibility(plugin.IsGameZoneVisibleToOwner(z));
    zone.SetOthersVisibility(plugin.IsGameZoneVisibleToOthers(z));
}

// The first card on the spot moves the new one a step to the right; nothing more is tried.
void NudgeOneStep(GameClass& game, float& x, float& y)
{
    const float g = TableGridSize();
    const ItemRecordClass& cards = game.GetTableCards();
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        const ItemClass& card = cards.At(i);
        if (std::fabs(card.GetX() - x) < g && std::fabs(card.GetY() - y) < g) {
            x = card.GetX() + g;
            return;
        }
    }
}

}  // namespace

void InstallLegacyGame()
{
    SetGameLegacyOverrides({
        .switchViewers = SwitchViewers,
        .applyZoneDefaultSwitches = ApplyZoneDefaultSwitches,
        .seeingEndsShuffle = SeeingEndsShuffle,
        .announceZoneVisibility = AnnounceZoneSwitches,
        .announceZoneSwitch = AnnounceZoneSwitch,
        .toggleZoneShown = FlipZoneSwitch,
        .nudgeToFreeTableSpot = NudgeOneStep,
        .testsProxies = false,
        .triesLocalAddresses = false,
        .limitsGamePlayers = false,
        .sendsFaceDownVisibility = false,
        .gatesFileTransfer = false,
        .sendsCardImages = true,
        .sharesPlaymatsAndScreenshots = false,
        .turnCarriedPreview = TurnCarriedPreview,
    });
}
