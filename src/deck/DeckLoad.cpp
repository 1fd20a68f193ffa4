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

// Puts the listed cards of a deck zone into zone, each owned by playerId, card i with game id
// ids[i]: unshuffled (order empty) the zone's top card is the deck zone's last, as putting each
// on top gives; shuffled, child k is the card that would have been child order[k]. The cards are
// made in place in the zone, in their final places, with no copy or move of each. The zone keeps
// the mark a drawn shuffle left.
void FillZone(ItemClass& zone, std::span<const int> cards, std::span<const int> ids, std::span<const int> order,
              int playerId)
{
    const bool shuffled = zone.GetIsShuffled();
    const size_t count = cards.size();
    zone.ReserveChildren(static_cast<int>(count));
    // Copies stand together in the list, and a fresh copy lies as the last copy of its run: a
    // run's size is worked out once, at the first of its cards made.
    struct Lie
    {
        float width = 0;
        float height = 0;
        float elevation = 0;
        bool known = false;
    };
    std::vector<Lie> lies(count);
    std::vector<size_t> runEnd(count);
    for (size_t i = count; i-- > 0;)
        runEnd[i] = i + 1 < count && cards[i + 1] == cards[i] ? runEnd[i + 1] : i;
    for (size_t k = 0; k < count; ++k) {
        const size_t unshuffled = order.empty() ? k : static_cast<size_t>(order[k]);
        const size_t i = count - 1 - unshuffled;
        ItemClass& card = *zone.AddFreshChildAtBottom(ids[i]);
        card.SetKind(ItemClass::kKindCard);
        card.SetCardIndex(cards[i]);
        card.SetOwnerId(playerId);
        Lie& lie = lies[runEnd[i]];
        if (!lie.known) {
            PrepareCardForTable(card);
            lie = {card.GetWidthOnTable(), card.GetHeightOnTable(), card.GetElevation(), true};
        } else {
            card.SetWidthOnTable(lie.width);
            card.SetHeightOnTable(lie.height);
            card.SetElevation(lie.elevation);
        }
    }
    zone.SetIsShuffled(shuffled);
}

// An empty zone to fill.
ItemClass EmptyZone()
{
    ItemClass zone;
    zone.SetKind(ItemClass::kKindZone);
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

// Whether zones of the deck with these counts go into the zones they empty, as every seat checks;
// otherwise the room line is written and the table shown, where it can be read.
bool HoldsLoadedCards(std::span<const int> counts)
{
    if (CheckDeckRoom(counts))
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
    // Every game zone: one that no deck zone fills is emptied. Each holds the cards of the last deck
    // zone that fills it.
    const size_t numZones = static_cast<size_t>(plugin.GetNumGameZones());
    std::vector<std::span<const int>> zoneCards(numZones);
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
    std::vector<std::span<const int>> zoneIds(numZones);
    size_t used = 0;
    for (int i : filling) {
        int target = -1;
        bool isShared = false;
        plugin.GetDeckZoneLoadTarget(i, target, isShared);
        const std::vector<int>& cards = listed[static_cast<size_t>(i)];
        zoneCards[static_cast<size_t>(target)] = cards;
        zoneIds[static_cast<size_t>(target)] = std::span(ids).subspan(used, cards.size());
        used += cards.size();
    }
    // A deck that overfills a zone is not loaded at all.
    std::vector<int> counts;
    for (std::span<const int> cards : zoneCards)
        counts.push_back(static_cast<int>(cards.size()));
    if (!HoldsLoadedCards(counts))
        return;
    // The shuffles are drawn in the deck zones' order, before the cards are made; a zone shuffled
    // twice has the second order applied to the first.
    std::vector<ItemClass> zones(numZones);
    for (int i : filling) {
        int target = -1;
        bool isShared = false;
        plugin.GetDeckZoneLoadTarget(i, target, isShared);
        zones[static_cast<size_t>(target)] = EmptyZone();
    }
    std::vector<std::vector<int>> orders(numZones);
    std::vector<int> drawn;
    for (int i = 0; i < plugin.GetNumDeckZones(); ++i) {
        int target = -1;
        bool isShared = false;
        plugin.GetDeckZoneLoadTarget(i, target, isShared);
        if (!plugin.IsDeckZoneShuffledOnLoad(i))
            continue;
        if (!isShared && plugin.IsValidGameZoneIndex(target)) {
            const size_t z = static_cast<size_t>(target);
            if (!zones[z].DrawShuffle(counts[z], drawn) || drawn.empty())
                continue;
            std::vector<int>& order = orders[z];
            if (order.empty()) {
                order = drawn;
            } else {
                std::vector<int> composed(order.size());
                for (size_t k = 0; k < order.size(); ++k)
                    composed[k] = order[static_cast<size_t>(drawn[k])];
                order = std::move(composed);
            }
        } else if (isShared && plugin.IsValidSharedZoneIndex(target)) {
            game.GetSharedDecks().ShuffleZone(target);
        }
    }
    for (size_t z = 0; z < numZones; ++z)
        if (!zoneCards[z].empty())
            FillZone(zones[z], zoneCards[z], zoneIds[z], orders[z], playerId);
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
    const std::vector<int> ids = NewCardIds(cards.size());
    const int counts[] = {static_cast<int>(cards.size())};
    if (!HoldsLoadedCards(counts))
        return;
    ItemClass zone = EmptyZone();
    std::vector<int> order;
    if (plugin.IsDeckZoneShuffledOnLoad(active))
        zone.DrawShuffle(counts[0], order);
    FillZone(zone, cards, ids, order, playerId);
    RequestCardImages();
    const int you = game.GetYourIdOnNetwork();
    const bool listedYou = game.GetYourPlayerIndex() >= 0;
    PutDeckOnSeat(game, {you, playerId, gameZone, true, listedYou}, std::vector<ItemClass>{std::move(zone)});
}
