// Loading the deck being edited into a game: the whole deck into a player's zones, or the active
// deck zone into one game zone; the log line and the message to the other seats.
#include "deck/Deck.h"

#include "core/CoreHooks.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "game/CardLimits.h"
#include "game/Game.h"
#include "game/GameHooks.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "table/TablePlay.h"
#include "ui/MessageBox.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kNoSuchPlayer = "Unable to load deck to player.";

// Empties zone, then puts the listed cards of a deck zone on its top one by one, so the zone's top
// card is the deck zone's last card. Their game ids count up in the list's order and are the local
// player's, whoever gets the cards.
void FillZone(const std::vector<int>& cards, ItemClass& zone)
{
    GameClass& game = gState->GetGame();
    std::vector<ItemClass> made(cards.size());
    for (size_t i = 0; i < cards.size(); ++i) {
        ItemClass& card = made[i];
        card.SetKind(ItemClass::kKindCard);
        card.SetCardIndex(cards[i]);
        card.SetGameId(game.MakeNewCardId(game.GetYourIdOnNetwork()));
        PrepareCardForTable(card);
    }
    // Appending from the last card gives the order that putting each on top gives.
    zone.Clear();
    for (auto card = made.rbegin(); card != made.rend(); ++card)
        zone.AddChildAtBottom(*card);
}

// A player's deck record with the plug-in's game zones, owned by playerId; false when the zones
// do not match the plug-in.
bool MakeRecord(DeckRecordClass& record, int playerId)
{
    record.CreateZones();
    record.SetOwnerId(playerId);
    return record.CreateZones();
}

// Owner and controller of every card, every zone's owner, then the zones' default visibility.
void StampOwner(DeckRecordClass& record, int playerId)
{
    record.SetAllCardsOwner();
    record.SetAllZonesOwner(playerId);
    record.ApplyAllZonesDefaultVisibility();
}

// Whether a zone filled from the deck holds no more cards than a zone may; otherwise the room line
// is written and the table shown, where it can be read.
bool HoldsLoadedCards(const ItemClass& zone)
{
    if (CheckZoneRoom(0, zone.GetNumEntries()))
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

const char* PlayerName(const GameClass& game, int playerId)
{
    const PlayerClass* player = game.GetPlayerList().GetEntry(game.GetPlayerIndexFromId(playerId));
    return player != nullptr ? player->GetName() : "";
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
    DeckRecordClass record;
    if (!MakeRecord(record, playerId))
        return;

    const PluginClass& plugin = *gState->GetPlugin();
    for (int i = 0; i < plugin.GetNumDeckZones() && i < static_cast<int>(listed.size()); ++i) {
        int target = -1;
        bool isShared = false;
        plugin.GetDeckZoneLoadTarget(i, target, isShared);
        if (!isShared && plugin.IsValidGameZoneIndex(target))
            FillZone(listed[static_cast<size_t>(i)], record.ZoneAt(target));
    }
    // A deck that overfills a zone is not loaded at all.
    for (int z = 0; z < record.GetNumEntries(); ++z)
        if (!HoldsLoadedCards(record.ZoneAt(z)))
            return;
    for (int i = 0; i < plugin.GetNumDeckZones(); ++i) {
        int target = -1;
        bool isShared = false;
        plugin.GetDeckZoneLoadTarget(i, target, isShared);
        if (!plugin.IsDeckZoneShuffledOnLoad(i))
            continue;
        if (!isShared && plugin.IsValidGameZoneIndex(target))
            record.ZoneAt(target).Shuffle();
        else if (isShared && plugin.IsValidSharedZoneIndex(target))
            game.GetSharedDecks().ShuffleZone(target);
    }
    StampOwner(record, playerId);
    game.GetAllDecks().AddOrReplaceDeck(record);

    RequestCardImages();
    gGameHooks.RefreshZoneViewers();
    ResetPlayerStats(playerId);
    gCoreHooks.SetMainWindowView(kGameTableView);
    gGameHooks.RefreshSeats();
    gGameHooks.RefreshZoneVisibilityButtons();

    const int you = game.GetYourIdOnNetwork();
    if (game.GetYourPlayerIndex() < 0)
        return;
    const std::string line =
        std::string(PlayerName(game, you)) +
        (playerId == you ? " loads a deck." : std::string(" loads a deck to ") + PlayerName(game, playerId) + ".");
    WriteGameLogString(line);
    game.SendDeck(playerId, you, you, -1, true, true);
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
    DeckRecordClass staging;
    if (!MakeRecord(staging, playerId))
        return;
    ItemClass& staged = staging.ZoneAt(0);
    FillZone(listed[static_cast<size_t>(active)], staged);
    if (!HoldsLoadedCards(staged))
        return;
    if (plugin.IsDeckZoneShuffledOnLoad(active))
        staged.Shuffle();
    staging.SetAllCardsOwner();
    staging.SetAllZonesOwner(playerId);
    staging.ApplyZoneDefaultVisibility(0);

    AllDecksRecordClass& decks = game.GetAllDecks();
    if (decks.FindDeckByOwner(playerId) < 0) {
        DeckRecordClass empty;
        MakeRecord(empty, playerId);
        StampOwner(empty, playerId);
        decks.AddOrReplaceDeck(empty);
        ResetPlayerStats(playerId);
    }
    decks.SetZone(playerId, gameZone, staged);
    decks.ApplyZoneDefaultVisibility(playerId, gameZone);

    RequestCardImages();
    gGameHooks.RefreshZoneViewers();
    gGameHooks.RefreshSeats();
    gGameHooks.RefreshZoneVisibilityButtons();

    const int you = game.GetYourIdOnNetwork();
    if (game.GetYourPlayerIndex() < 0)
        return;
    std::string line = std::string(PlayerName(game, you)) + " loads a deck to ";
    if (playerId != you)
        line += std::string(PlayerName(game, playerId)) + "'s ";
    line += std::string(plugin.GetGameZoneName(gameZone)) + ".";
    WriteGameLogString(line);
    game.SendDeck(playerId, you, you, gameZone, true, true);
}
