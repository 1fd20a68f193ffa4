// Opening booster packs into zones.
#include "table/PackOpening.h"

#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "core/ZoneOwners.h"
#include "game/Decks.h"
#include "game/Game.h"
#include "game/PlayerGame.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "ui/draw/Redraw.h"

#include <vector>

namespace {

// Empty text matches neither word, so each yes/no option falls to the default its caller builds
// in: checksum and shuffle stay on, erase stays off.
bool IsWord(const std::string& text, const char* a, const char* b)
{
    return IsEqualNoCase(text.c_str(), a) || IsEqualNoCase(text.c_str(), b);
}

// The target of an opening: a shared zone, or a player's game zone.
struct Target
{
    // When set, zone indexes the shared zones and owner is not used to pick the place.
    bool shared = false;
    int owner = -1;
    int zone = 1;
};

// Resolves the player first and the zone second, because a zone name can still change which kind
// of target is meant. Bad names are not reported: they fall back step by step, down to the local
// player's game zone 1.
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
        // An exact player name wins over a seat word. The seat word is first turned into that
        // seat's player name, then into an id, and an empty name leaves -1.
        target.owner = players.GetIdByName(player.c_str());
        if (target.owner < 0) {
            std::string seated;
            GetNameByPlayerWord(players, seated, player.c_str());
            target.owner = seated.empty() ? -1 : players.GetIdByName(seated.c_str());
        }
    }
    // Taken before the fallbacks below, so it tells whether the request itself named a present
    // player.
    const bool listed = players.FindIndexById(target.owner) >= 0;
    int zone = -1;
    if (target.shared)
        zone = plugin.FindSharedZone(zoneName.c_str());
    else if (listed)
        zone = plugin.FindGameZone(zoneName.c_str());
    // A name not found among the expected zones is tried as a shared zone first, which turns a
    // player target into a shared one. For an unlisted player this is also the first try at the
    // game zones, and a hit there goes to the local player.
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
    // Catches an unlisted player whose zone name was unknown too: the zone is 1 by now, and the
    // owner becomes the local player.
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
    // Too large a quantity is not clamped to the limit: 100 opens 100 packs, 101 opens one. Zero
    // passes through and turns opening off below.
    int quantity = quantityText.empty() || !IsIntegerString(quantityText) ? 1 : StringToInt(quantityText);
    if (quantity > kMaxPacksAtOnce)
        quantity = 1;
    const bool showChecksum = !IsWord(checksumText, "no", "n");
    const bool shuffle = !IsWord(shuffleText, "no", "n");
    const bool erase = IsWord(eraseText, "yes", "y");

    // The packs are opened before anything changes; the zone's room for them is checked before it
    // is emptied.
    const bool opening = quantity > 0 && pack->GetMaxNumCards() > 0;
    std::vector<int> cards;
    if (opening)
        pack->OpenPacks(quantity, cards);
    const PlayerRecordClass& players = game.GetPlayerList();
    const int you = game.GetYourIdOnNetwork();
    const bool listed = players.FindIndexById(you) >= 0 && players.FindIndexById(target.owner) >= 0;
    const std::string ending = shuffle ? " and shuffles it." : ".";
    // A player's zone goes to the other seats after this line, as chat.
    std::string line;
    // Built before the put because it travels with it. The ending carries its own full stop, so
    // the checksum follows the finished sentence.
    if (opening && !target.shared && listed) {
        line = std::string(players.GetNameById(you)) + " loads \"" + pack->GetPackName() + "\" to " +
               (target.owner == you ? std::string("his ") : std::string(players.GetNameById(target.owner)) + "'s ") +
               plugin.GetGameZoneName(target.zone) + " zone" + ending;
        if (showChecksum)
            line += " (pack checksum:" + std::to_string(pack->ComputeChecksum()) + ")";
    }
    // Holds pointers to the local cards and line, so both must outlive the call below.
    const PackOpening packs = {.openerId = you,
                               .owner = target.shared ? kSharedOwner : target.owner,
                               .zone = target.zone,
                               .shuffled = shuffle,
                               .erased = erase,
                               .cards = opening ? &cards : nullptr,
                               .chatLine = line.empty() ? nullptr : &line};
    // A non-null result is a refusal. The call is made even with no cards to add, so an erase
    // request still reaches it.
    if (OpenPacksIntoZone(game, packs) != nullptr)
        return -1;
    // Nothing asked for: nothing added, shuffled or written.
    if (!opening)
        return 0;
    // Written only after the put succeeded, so a refused opening leaves no such line in the log.
    if (target.shared) {
        WriteGameLogString(std::string(players.GetNameById(you)) + " loads " + pack->GetPackName() + " to the " +
                           game.GetSharedDecks().ZoneAt(target.zone).GetName() + " zone" + ending);
        SetNeedsRedraw();
        return 0;
    }
    if (!listed)
        return -1;
    SetNeedsRedraw();
    return 0;
}
