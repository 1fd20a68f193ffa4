// Opening booster packs into zones.
#include "table/PackOpening.h"

#include "core/CoreHooks.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "core/ZoneOwners.h"
#include "game/CardLimits.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/GameHooks.h"
#include "game/PlayerGame.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "ui/sound/EventSounds.h"
#include "ui/draw/Redraw.h"

#include <vector>

namespace {

bool IsWord(const std::string& text, const char* a, const char* b)
{
    return IsEqualNoCase(text.c_str(), a) || IsEqualNoCase(text.c_str(), b);
}

// The target of an opening: a shared zone, or a player's game zone.
struct Target
{
    bool shared = false;
    int owner = -1;
    int zone = 1;
};

Target FindTarget(const std::string& player, const std::string& zoneName)
{
    GameClass& game = gState->GetGame();
    const PluginClass& plugin = *gState->GetPlugin();
    const PlayerRecordClass& players = game.GetPlayerList();
    Target target;
    if (player.empty())
        target.owner = game.GetYourIdOnNetwork();
    else if (IsEqualNoCase(player.c_str(), "shared"))
        target.shared = true;
    else {
        target.owner = players.GetIdByName(player.c_str());
        if (target.owner < 0) {
            std::string seated;
            GetNameByPlayerWord(players, seated, player.c_str());
            target.owner = seated.empty() ? -1 : players.GetIdByName(seated.c_str());
        }
    }
    const bool listed = players.FindIndexById(target.owner) >= 0;
    int zone = -1;
    if (target.shared)
        zone = plugin.FindSharedZone(zoneName.c_str());
    else if (listed)
        zone = plugin.FindGameZone(zoneName.c_str());
    if (zone < 0) {
        zone = plugin.FindSharedZone(zoneName.c_str());
        if (zone >= 0)
            target.shared = true;
        else {
            zone = plugin.FindGameZone(zoneName.c_str());
            if (zone >= 0 && !listed)
                target.owner = game.GetYourIdOnNetwork();
            if (zone < 0)
                zone = 1;
        }
    }
    target.zone = zone;
    if (!target.shared && players.FindIndexById(target.owner) < 0)
        target.owner = game.GetYourIdOnNetwork();
    return target;
}

}  // namespace

int AddPackOrDeckToZone(const std::string& kind, const std::string& player, const std::string& zoneName,
                        const std::string& quantityText, const std::string& checksumText,
                        const std::string& shuffleText, const std::string& eraseText)
{
    if (gState->GetPlugin() == nullptr)
        return -1;
    const PluginClass& plugin = *gState->GetPlugin();
    const PackClass* pack = plugin.GetPack(plugin.FindPackByNameString(kind));
    if (pack == nullptr) {
        if (kind.empty())
            WriteGameLog("Error: You need to include a valid pack name to add a pack.");
        else
            WriteGameLogString("A pack definition with the name \"" + kind + "\" was not found in this plugin.");
        return -1;
    }
    GameClass& game = gState->GetGame();
    const Target target = FindTarget(player, zoneName);
    int quantity = quantityText.empty() || !IsIntegerString(quantityText) ? 1 : StringToInt(quantityText);
    if (quantity > kMaxPacksAtOnce)
        quantity = 1;
    const bool showChecksum = !IsWord(checksumText, "no", "n");
    const bool shuffle = !IsWord(shuffleText, "no", "n");
    const bool erase = IsWord(eraseText, "yes", "y");

    SharedDeckRecordClass& sharedZones = game.GetSharedDecks();
    AllDecksRecordClass& decks = game.GetAllDecks();
    // The packs are opened, and the zone's room for them checked, before the zone is emptied.
    const bool opening = quantity > 0 && pack->GetMaxNumCards() > 0;
    std::vector<int> cards;
    if (opening) {
        pack->OpenPacks(quantity, cards);
        const ItemClass* held =
            target.shared ? sharedZones.FindZone(target.zone) : decks.FindZone(target.owner, target.zone);
        if (!CheckZoneRoom(erase || held == nullptr ? 0 : held->GetNumEntries(), static_cast<int>(cards.size())))
            return -1;
    }
    if (erase) {
        if (target.shared) {
            if (target.zone >= 0 && target.zone < sharedZones.GetNumEntries())
                sharedZones.ZoneAt(target.zone).Clear();
        } else {
            if (decks.FindDeckByOwner(target.owner) < 0 || decks.FindZone(target.owner, target.zone) == nullptr)
                return -1;
            decks.ClearZone(target.owner, target.zone);
        }
    }

    // Nothing asked for: nothing added, shuffled or written.
    if (!opening)
        return 0;
    ItemClass* zone = nullptr;
    if (target.shared) {
        if (target.zone < 0 || target.zone >= sharedZones.GetNumEntries())
            return -1;
        zone = &sharedZones.ZoneAt(target.zone);
    } else {
        if (decks.FindDeckByOwner(target.owner) < 0)
            decks.AddCompleteDeck(target.owner);
        const int deck = decks.FindDeckByOwner(target.owner);
        if (deck < 0 || target.zone < 0 || target.zone >= decks.DeckAt(deck).GetNumEntries())
            return -1;
        zone = &decks.DeckAt(deck).ZoneAt(target.zone);
    }
    const int owner = target.shared ? kSharedOwner : target.owner;
    for (const int card : cards)
        zone->AddNewCard(card, owner);
    if (shuffle) {
        zone->SetIsShuffled(false);
        zone->Shuffle();
    }
    gGameHooks.GameChanged({.kind = GameChangeKind::kZoneCardsChanged});
    gGameHooks.GameChanged({.kind = GameChangeKind::kZoneVisibilityChanged});
    gGameHooks.GameChanged({.kind = GameChangeKind::kSeatsChanged});
    gGameHooks.GameChanged({.kind = GameChangeKind::kDeckCountsChanged});

    const PlayerRecordClass& players = game.GetPlayerList();
    const int you = game.GetYourIdOnNetwork();
    const std::string ending = shuffle ? " and shuffles it." : ".";
    if (shuffle)
        PlayEventSoundIfOn(kShuffleSound);
    if (target.shared) {
        WriteGameLogString(std::string(players.GetNameById(you)) + " loads " + pack->GetPackName() + " to the " +
                           sharedZones.ZoneAt(target.zone).GetName() + " zone" + ending);
        SetNeedsRedraw();
        return 0;
    }
    if (players.FindIndexById(you) < 0 || players.FindIndexById(target.owner) < 0)
        return -1;
    std::string line =
        std::string(players.GetNameById(you)) + " loads \"" + pack->GetPackName() + "\" to " +
        (target.owner == you ? std::string("his ") : std::string(players.GetNameById(target.owner)) + "'s ") +
        plugin.GetGameZoneName(target.zone) + " zone" + ending;
    if (showChecksum)
        line += " (pack checksum:" + std::to_string(pack->ComputeChecksum()) + ")";
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    gCoreHooks.SendChatLine(text.data(), -1, -1, -1);
    game.SendDeck(target.owner, you, you, -1, true, false);
    SetNeedsRedraw();
    return 0;
}
