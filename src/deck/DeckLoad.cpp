// Loading the deck being edited into a game: the whole deck into a player's zones, or the active
// deck zone into one game zone. The cards are made here; the game puts them on the seat as every
// receiver does (PutDeckOnSeat), then the message goes to the other seats.
#include "deck/Deck.h"

#include "core/CoreHooks.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "game/CardLimits.h"
#include "game/Game.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "ui/widgets/MessageBox.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kNoSuchPlayer = "Unable to load deck to player.";

// A zone holding the listed cards of a deck zone, put on its top one by one, so the zone's top card
// is the deck zone's last card; each owned by playerId, card i with game id ids[i]. The cards are
// made in place in the zone, with no copy of each.
ItemClass FilledZone(std::span<const int> cards, std::span<const int> ids, int playerId)
{
    ItemClass zone;
    zone.SetKind(ItemClass::kKindZone);
    zone.ReserveChildren(static_cast<int>(cards.size()));
    // Appending from the last card gives the order that putting each on top gives.
    for (size_t i = cards.size(); i-- > 0;) {
        ItemClass& card = *zone.AddFreshChildAtBottom(ids[i]);
        card.SetKind(ItemClass::kKindCard);
        card.SetCardIndex(cards[i]);
        card.SetOwnerId(playerId);
        // Copies stand together in the list, and a fresh copy lies as the one before it.
        if (i + 1 < cards.size() && cards[i + 1] == cards[i]) {
            const ItemClass& twin = zone.ChildAt(zone.GetNumEntries() - 2);
            card.SetWidthOnTable(twin.GetWidthOnTable());
            card.SetHeightOnTable(twin.GetHeightOnTable());
            card.SetElevation(twin.GetElevation());
        } else {
            PrepareCardForTable(card);
        }
    }
    return zone;
}

// New game ids for count cards, the local player's, whoever gets the cards: the game's cards are
// gathered once for them all, not searched for every new card or every zone.
std::vector<int> NewCardIds(size_t count)
{
    GameClass& game = gState->GetGame();
    return game.MakeNewCardIds(game.GetYourIdOnNetwork(), count);
}

// Queues the images of the listed cards, each card once: its copies stand together in the list.
void RequestListedImages(const std::vector<std::vector<int>>& listed)
{
    PluginClass& plugin = *gState->GetPlugin();
    for (const std::vector<int>& cards : listed)
        for (size_t i = 0; i < cards.size(); ++i)
            if (i == 0 || cards[i] != cards[i - 1])
                plugin.RequestCardImage(cards[i]);
}

// Whether the zones filled from the deck go into the zones they empty, as every seat checks;
// otherwise the room line is written and the table shown, where it can be read.
bool HoldsLoadedCards(std::span<const ItemClass> zones)
{
    if (CheckDeckRoom(zones))
        return true;
    gCoreHooks.SetMainWindowView(kGameTableView);
    return false;
}

// Every deck zone's listed cards, the deck first matched to the plug-in's deck zones; empty when
// the deck has no card the plug-in knows.
std::vector<std::vector<int>> ListedCards(DeckClass& deck)
{
    deck.MatchSuperZonesToPlugin();
    std::vector<std::vector<int>> zones;
    bool any = false;
    for (int i = 0; i < deck.GetNumEntries(); ++i) {
        zones.push_back(deck.SuperZoneAt(i).GetListedCards());
        any = any || !zones.back().empty();
    }
    return any ? zones : std::vector<std::vector<int>>();
}

}  // namespace

void DeckClass::LoadToPlayer(int playerId)
{
    const std::vector<std::vector<int>> listed = ListedCards(*this);
    if (listed.empty())
        return;
    GameClass& game = gState->GetGame();
    if (game.GetPlayerIndexFromId(playerId) < 0) {
        ShowOkMessage(kNoSuchPlayer);
        return;
    }
    const PluginClass& plugin = *gState->GetPlugin();
    if (plugin.GetNumGameZones() < 0)
        return;
    // Every game zone: one that no deck zone fills is emptied.
    std::vector<ItemClass> zones(static_cast<size_t>(plugin.GetNumGameZones()));
    std::vector<int> filling;
    size_t count = 0;
    for (int i = 0; i < plugin.GetNumDeckZones() && i < static_cast<int>(listed.size()); ++i) {
        int target = -1;
        bool isShared = false;
        plugin.GetDeckZoneLoadTarget(i, target, isShared);
        if (!isShared && plugin.IsValidGameZoneIndex(target)) {
            filling.push_back(i);
            count += listed[static_cast<size_t>(i)].size();
        }
    }
    const std::vector<int> ids = NewCardIds(count);
    size_t used = 0;
    for (int i : filling) {
        int target = -1;
        bool isShared = false;
        plugin.GetDeckZoneLoadTarget(i, target, isShared);
        const std::vector<int>& cards = listed[static_cast<size_t>(i)];
        zones[static_cast<size_t>(target)] = FilledZone(cards, std::span(ids).subspan(used, cards.size()), playerId);
        used += cards.size();
    }
    // A deck that overfills a zone is not loaded at all.
    if (!HoldsLoadedCards(zones))
        return;
    for (int i = 0; i < plugin.GetNumDeckZones(); ++i) {
        int target = -1;
        bool isShared = false;
        plugin.GetDeckZoneLoadTarget(i, target, isShared);
        if (!plugin.IsDeckZoneShuffledOnLoad(i))
            continue;
        if (!isShared && plugin.IsValidGameZoneIndex(target))
            zones[static_cast<size_t>(target)].Shuffle();
        else if (isShared && plugin.IsValidSharedZoneIndex(target))
            game.GetSharedDecks().ShuffleZone(target);
    }
    RequestListedImages(listed);
    gCoreHooks.SetMainWindowView(kGameTableView);
    const int you = game.GetYourIdOnNetwork();
    const bool listedYou = game.GetYourPlayerIndex() >= 0;
    PutDeckOnSeat(game, {you, playerId, -1, true, listedYou}, std::move(zones));
}

void DeckClass::LoadToPlayerZone(int playerId, int gameZone)
{
    const PluginClass& plugin = *gState->GetPlugin();
    const int active = gState->GetSelectedSuperZone();
    if (!plugin.IsValidDeckZoneIndex(active) || !plugin.IsValidGameZoneIndex(gameZone))
        return;
    const std::vector<std::vector<int>> listed = ListedCards(*this);
    if (listed.empty() || active >= static_cast<int>(listed.size()))
        return;
    GameClass& game = gState->GetGame();
    if (game.GetPlayerIndexFromId(playerId) < 0) {
        WriteGameLog(kNoSuchPlayer);
        gCoreHooks.SetMainWindowView(kGameTableView);
        return;
    }
    const std::vector<int>& cards = listed[static_cast<size_t>(active)];
    ItemClass zone = FilledZone(cards, NewCardIds(cards.size()), playerId);
    if (!HoldsLoadedCards({&zone, 1}))
        return;
    if (plugin.IsDeckZoneShuffledOnLoad(active))
        zone.Shuffle();
    RequestCardImages();
    const int you = game.GetYourIdOnNetwork();
    const bool listedYou = game.GetYourPlayerIndex() >= 0;
    PutDeckOnSeat(game, {you, playerId, gameZone, true, listedYou}, std::vector<ItemClass>{std::move(zone)});
}
