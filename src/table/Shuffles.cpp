// Shuffles, who may see a zone, hidden play and face-down visibility, with the lines and sounds
// that follow their notices on every seat.
#include "table/Shuffles.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/GameLegacyOverrides.h"
#include "game/GameShortcuts.h"
#include "game/NoticeCodec.h"
#include "game/PeerLogLines.h"
#include "game/PlayerRights.h"
#include "game/Seats.h"
#include "game/SharedDeck.h"
#include "game/ZoneChanges.h"
#include "game/ZoneVisibility.h"
#include "plugin/Plugin.h"
#include "table/TableDispatch.h"
#include "table/TableLegacyOverrides.h"
#include "table/TablePlay.h"
#include "ui/draw/Redraw.h"
#include "ui/sound/EventSounds.h"

#include <algorithm>
#include <string>

namespace {

// Turns the local player's requests into game changes and words the results for the log. A shuffle
// request has its zone checked, then goes through ShuffleYourZone to ShuffleZoneCards; hidden play
// and the face-down rule go to SetHiddenPlay and ChangeFaceDownVisibility. The requesting methods
// write their refusals at once, while the Follow and Announce methods word changes already made,
// taking names from the player list and the plug-in. AnnounceZoneVisibilityChange must run after
// the zone has its new viewers, since it compares them with the previous list.
void PlayShuffleSound()
{
    PlayEventSoundIfOn(kShuffleSound);
}

// Your shuffle of the zone; false when it was marked shuffled.
bool ShuffleYourZone(int owner, int zone, bool announced, bool always, ShuffleWording wording)
{
    // The result tells the caller whether to write a refusal. ShuffleZone passes always as false,
    // so the shuffled mark decides; ShuffleZoneFunction passes true, having judged the mark by its
    // own rule.
    return ShuffleZoneCards(Game(), {.shufflerId = Game().GetYourIdOnNetwork(),
                                     .owner = owner,
                                     .zone = zone,
                                     .actingSeat = true,
                                     .always = always,
                                     .announced = announced,
                                     .wording = wording});
}

}  // namespace

// A shared zone is an index into the shared decks; a player's zone needs a listed owner and an
// index the plug-in accepts. Bad indexes and unknown owners end without a line, while an empty
// zone writes one and stops before the shuffle.
void ShuffleZone(int owner, int zone, bool announce)
{
    if (!YouMayChangeGame())
        return;
    GameClass& game = Game();
    const PluginClass& plugin = *gState->GetPlugin();
    const bool announced = announce && game.GetYourPlayerIndex() >= 0;
    if (owner == kSharedOwner) {
        SharedDeckRecordClass& zones = game.GetSharedDecks();
        if (zone < 0 || zone >= zones.GetNumEntries())
            return;
        if (zones.ZoneAt(zone).GetNumEntries() == 0) {
            WriteGameLog("That shared zone has nothing to shuffle.");
            return;
        }
        // A refused shared zone gets its line even when announce is false, and returns before the
        // deselection, so the viewer's selection stays.
        if (!ShuffleYourZone(owner, zone, announced, false, kShuffleZoneNamed)) {
            WriteGameLogString(std::string("The ") + plugin.GetSharedZoneName(zone) +
                               " zone has already been shuffled.");
            return;
        }
        DeselectZoneViewCards();
        return;
    }
    if (game.GetPlayerList().FindIndexById(owner) < 0 || !plugin.IsValidGameZoneIndex(zone))
        return;
    if (game.GetAllDecks().GetZoneCardCount(owner, zone) == 0) {
        WriteGameLog("That zone has nothing to shuffle.");
        return;
    }
    const bool shuffled = ShuffleYourZone(owner, zone, announced, false, kShuffleZoneNamed);
    // Unlike in the shared branch, the selection is dropped even when the shuffle was refused.
    DeselectZoneViewCards();
    if (!shuffled && announced) {
        const auto refusal = GetTableLegacyOverrides().alreadyShuffledLine;
        WriteGameLogString(refusal != nullptr ? refusal(owner, zone)
                                              : std::string(game.GetPlayerList().GetNameById(owner)) + "'s " +
                                                    plugin.GetGameZoneName(zone) +
                                                    " cannot be shuffled again because it is already shuffled.");
        SetNeedsRedraw();
    }
}

// A player's zone takes ShuffleZone's path and checks. A shared zone is handled here, because its
// refusal also depends on who may see it.
void ShuffleZoneFunction()
{
    const int owner = gState->GetZoneListSelectedOwnerId();
    if (owner != kSharedOwner) {
        ShuffleZone(owner, gState->GetZoneListSelectedZone(), true);
        return;
    }
    const int index = gState->GetZoneListSelectedSharedZone();
    SharedDeckRecordClass& zones = Game().GetSharedDecks();
    if (index < 0 || index >= zones.GetNumEntries())
        return;
    ItemClass& zone = zones.ZoneAt(index);
    const char* name = gState->GetPlugin()->GetSharedZoneName(index);
    int ids[ItemClass::kMaxVisibleTo] = {};
    // The mark alone does not refuse a shared zone; its viewer list must also be empty. Marked
    // with 0 ids it is refused, marked with 2 it is shuffled again.
    if (zone.GetIsShuffled() && zone.GetVisibleToList(ids) == 0) {
        WriteGameLogString(std::string("The ") + name + " zone has already been shuffled.");
        return;
    }
    // Without a seat the shuffle stays here: it is neither worded nor sent.
    if (Game().GetYourPlayerIndex() < 0) {
        ShuffleZoneCards(Game(), {.shufflerId = Game().GetYourIdOnNetwork(),
                                  .owner = kSharedOwner,
                                  .zone = index,
                                  .actingSeat = true,
                                  .always = true,
                                  .announced = false,
                                  .sent = false});
        DeselectZoneViewCards();
        return;
    }
    // The mark was judged above, so always is true; with false, a marked zone that has viewers
    // would be refused after all.
    ShuffleYourZone(kSharedOwner, index, true, true, kShuffleTheSharedZone);
    DeselectZoneViewCards();
}

// A player's zone gives a line like "Ann shuffles Bob's Deck." For a shared zone named Market,
// kShuffleTheSharedZone gives "Ann shuffles the Market." and other wordings "Ann shuffles Market."
void FollowZoneShuffle(int shufflerId, int owner, int zone, ShuffleWording wording)
{
    const PlayerRecordClass& players = Game().GetPlayerList();
    const PluginClass& plugin = *gState->GetPlugin();
    std::string line = std::string(players.GetNameById(shufflerId)) + " shuffles ";
    if (owner != kSharedOwner)
        line += std::string(players.GetNameById(owner)) + "'s " + plugin.GetGameZoneName(zone);
    else
        line += (wording == kShuffleTheSharedZone ? "the " : "") + std::string(plugin.GetSharedZoneName(zone));
    WriteGameLogString(line + ".");
    PlayShuffleSound();
}

// Works out what the change did from the present viewers and the previous ids, then writes one
// sentence and plays one sound. Special lists are tested before the general one, so the order of
// the branches decides the wording.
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
    // An override replaces both the sentence and the sound. It runs after the checks, so it gets a
    // listed actor and an existing zone.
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
    // Owner cases are closed to a shared zone, which can therefore reach just the sentences for
    // everyone, for no one and for a list of names.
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
        // With owner 1, going from {1, 2} to {1} takes a viewer away and lands here. Going from
        // {2} to {1} fails the count test, so the next branch says "reveals".
        line = actor + " conceals " + zoneText +
               (byOwner ? " from everyone but himself." : " from everyone but it's owner.");
        revealing = false;
    } else if (onlyOwner) {
        line = actor + " reveals " + zoneText + (byOwner ? " zone to himself." : " zone to it's owner.");
    } else if (!shared && found->GetIsVisibleToAllOthers() && count < previousCount) {
        // With owner 1 and other players 2 and 3, going from {1, 2, 3} to {2, 3} gives 2 < 3 and
        // lands here; from {2} to {2, 3} the next branch applies.
        line = actor + " conceals " + zoneText + " from it's owner.";
        revealing = false;
    } else if (!shared && found->GetIsVisibleToAllOthers()) {
        line = actor + " reveals " + zoneText + " zone to everyone but it's owner.";
    } else {
        // Going from 1 viewer to 2 counts as revealing. An equal or shorter list, even 2 to 2 with
        // other names, reads "visible to only" and plays the concealing sound.
        revealing = count > previousCount;
        line = actor + " makes " + zoneText + " zone visible to " + (revealing ? "" : "only ") +
               JoinPlayerNames(ids, count);
    }
    WriteGameLogString(line);
    PlayEventSoundIfOn(revealing ? kRevealingZoneSound : kConcealingZoneSound);
}

// Reads your present state, then words and applies the opposite one. Without a player entry
// nothing is written, sent or changed.
void ToggleHiddenPlayMode()
{
    if (!YouMayChangeGame())
        return;
    GameClass& game = Game();
    const PlayerClass* you = game.GetPlayerList().GetEntry(game.GetYourPlayerIndex());
    if (you == nullptr)
        return;
    const bool hidden = !you->GetIsHidden();
    // The line goes to the others before the change itself.
    const std::string line =
        hidden
            ? std::string(you->GetName()) +
                  " is now in Hidden Play mode. His opponents cannot see his cards until he turns Hidden Play mode off."
            : std::string(you->GetName()) + " is no longer in Hidden Play mode.";
    WriteGameLogForPlayer(line.c_str(), -1);
    SendLogTextToPeers(line.c_str());
    SetHiddenPlay(game, hidden);
}

// Asking for the setting already in force writes a no-effect line and returns before the change is
// made.
void SetFaceDownCardsVisibleToOwner(bool visible)
{
    PluginClass& plugin = *gState->GetPlugin();
    if (plugin.IsFaceDownVisibleToOwnerNow() == visible) {
        WriteGameLog(visible ? "Log command has no effect. Face down cards were already visible to their owners."
                             : "Log command has no effect. Face down cards were already not visible to their owners.");
        return;
    }
    ChangeFaceDownVisibility(Game(), Game().GetYourIdOnNetwork(), visible, true);
}

// Writes a line but plays no sound, unlike the shuffle and viewer changes.
void FollowFaceDownVisibilityChange(int actorId, bool visible)
{
    WriteGameLogString(std::string(Game().GetPlayerList().GetNameById(actorId)) +
                       (visible ? " makes face down cards visible to their owners."
                                : " makes face down cards invisible to their owners."));
}
