// Shuffles, hidden play and face-down visibility.
#include "table/Shuffles.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/GameHooks.h"
#include "game/GameShortcuts.h"
#include "game/NoticeCodec.h"
#include "game/PeerLogLines.h"
#include "game/PlayerRights.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "table/TableLegacyOverrides.h"
#include "table/TableDispatch.h"
#include "table/TablePlay.h"
#include "ui/sound/EventSounds.h"
#include "ui/draw/Redraw.h"

#include <string>

namespace {

void PlayShuffleSound()
{
    PlayEventSoundIfOn(kShuffleSound);
}

std::string SelfName()
{
    return Game().GetPlayerList().GetNameById(Game().GetYourIdOnNetwork());
}

// The new order goes to every seat; the views show it.
void SendShuffled(int owner, int zone)
{
    Game().SendZoneShuffle(owner, zone, 0, 0, -1);
    gGameHooks.GameChanged({.kind = GameChangeKind::kZoneCardsChanged});
    SetNeedsRedraw();
}

}  // namespace

void ShuffleZone(int owner, int zone, bool announce)
{
    if (!YouMayChangeGame())
        return;
    GameClass& game = Game();
    const PluginClass& plugin = *gState->GetPlugin();
    const bool shared = owner == kSharedOwner;
    std::string zoneText;
    bool shuffled = false;
    if (shared) {
        SharedDeckRecordClass& zones = game.GetSharedDecks();
        if (zone < 0 || zone >= zones.GetNumEntries())
            return;
        if (zones.ZoneAt(zone).GetNumEntries() == 0) {
            WriteGameLog("That shared zone has nothing to shuffle.");
            return;
        }
        if (!zones.ShuffleZone(zone)) {
            WriteGameLogString(std::string("The ") + plugin.GetSharedZoneName(zone) +
                               " zone has already been shuffled.");
            return;
        }
        shuffled = true;
        zoneText = plugin.GetSharedZoneName(zone);
    } else {
        if (game.GetPlayerList().FindIndexById(owner) < 0 || !plugin.IsValidGameZoneIndex(zone))
            return;
        if (game.GetAllDecks().GetZoneCardCount(owner, zone) == 0) {
            WriteGameLog("That zone has nothing to shuffle.");
            return;
        }
        shuffled = game.GetAllDecks().ShuffleZoneIfUnshuffled(owner, zone);
        zoneText = std::string(game.GetPlayerList().GetNameById(owner)) + "'s " + plugin.GetGameZoneName(zone);
    }
    DeselectZoneViewCards();
    if (announce && game.GetYourPlayerIndex() >= 0) {
        if (!shuffled) {
            const auto refusal = GetTableLegacyOverrides().alreadyShuffledLine;
            WriteGameLogString(refusal != nullptr
                                   ? refusal(owner, zone)
                                   : zoneText + " cannot be shuffled again because it is already shuffled.");
            SetNeedsRedraw();
            return;
        }
        WriteGameLogString(SelfName() + " shuffles " + zoneText + ".");
        PlayShuffleSound();
    }
    if (shuffled)
        SendShuffled(owner, zone);
}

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
    if (zone.GetIsShuffled() && zone.GetVisibleToList(ids) == 0) {
        WriteGameLogString(std::string("The ") + name + " zone has already been shuffled.");
        return;
    }
    zone.Shuffle();
    DeselectZoneViewCards();
    if (Game().GetYourPlayerIndex() < 0) {
        gGameHooks.GameChanged({.kind = GameChangeKind::kZoneCardsChanged});
        return;
    }
    WriteGameLogString(SelfName() + " shuffles the " + name + ".");
    PlayShuffleSound();
    SendShuffled(kSharedOwner, index);
}

void ToggleHiddenPlayMode()
{
    if (!YouMayChangeGame())
        return;
    GameClass& game = Game();
    PlayerClass* you = game.GetPlayerList().GetEntry(game.GetYourPlayerIndex());
    if (you == nullptr)
        return;
    you->SetIsHidden(!you->GetIsHidden());
    const std::string line =
        you->GetIsHidden()
            ? std::string(you->GetName()) +
                  " is now in Hidden Play mode. His opponents cannot see his cards until he turns Hidden Play mode off."
            : std::string(you->GetName()) + " is no longer in Hidden Play mode.";
    WriteGameLogForPlayer(line.c_str(), -1);
    SendLogTextToPeers(line.c_str());
    game.SendUpdatePlayer(*you, you->GetId(), you->GetId(), true);
    SetNeedsRedraw();
}

void SetFaceDownCardsVisibleToOwner(bool visible)
{
    PluginClass& plugin = *gState->GetPlugin();
    if (plugin.IsFaceDownVisibleToOwnerNow() == visible) {
        WriteGameLog(visible ? "Log command has no effect. Face down cards were already visible to their owners."
                             : "Log command has no effect. Face down cards were already not visible to their owners.");
        return;
    }
    plugin.SetFaceDownVisibleToOwnerNow(visible);
    GameClass& game = Game();
    if (game.GetYourPlayerIndex() >= 0)
        WriteGameLogString(SelfName() + (visible ? " makes face down cards visible to their owners."
                                                 : " makes face down cards invisible to their owners."));
    const int you = game.GetYourIdOnNetwork();
    game.SendGameMessageString(EncodeFaceDown({visible}), GENERICGAMEFACEDOWNVISIBILITY, you, you, true);
    SetNeedsRedraw();
}
