// Tests of the game object: its reset, seats and the player a zone pane shows, the players'
// identity, a player leaving, and card game ids.
#include "GameHooksForTests.h"
#include "core/ZoneOwners.h"
#include "game/GameChange.h"
#include "game/GameShortcuts.h"
#include "game/PlayerRights.h"
#include "game/Seats.h"
#include "game/SharedDeck.h"

#include <set>
#include <vector>

namespace {

using GameTest = QuietGameModelTest;

TEST_F(GameTest, SeatSearchesLookBelowTheSeatCountOnly)
{
    GameClass& game = Game();
    game.SetNumSeats(4);
    EXPECT_EQ(game.GetSeatPlayerId(10), -1);
    EXPECT_EQ(game.GetSeatPlayerId(-1), -1);
    game.SetSeatPlayerId(10, 7);
    game.SitPlayerInSeat(7, 1);
    EXPECT_EQ(game.SitPlayerInSeat(7, 3), 3);
    EXPECT_EQ(game.GetSeatPlayerId(1), -1);

    game.ClearSeats();
    game.SetSeatPlayerId(2, 5);
    EXPECT_EQ(game.GetNextOccupiedSeat(2), -1);
    EXPECT_EQ(game.GetPreviousOccupiedSeat(2), -1);
    game.ClearSeats();
    game.SetSeatPlayerId(1, 5);
    game.SetSeatPlayerId(3, 6);
    EXPECT_EQ(game.GetPreviousOccupiedSeat(1), 3);
    EXPECT_EQ(game.GetNextOccupiedSeat(3), 1);
    EXPECT_EQ(game.GetFirstEmptySeat(), 0);
    EXPECT_EQ(game.GetLastOccupiedSeat(), 3);

    game.SetSeatPlayerId(5, 6);
    EXPECT_EQ(game.GetSeatOfPlayer(6), 3);
    game.RemovePlayerFromSeats(6);
    EXPECT_EQ(game.GetSeatOfPlayer(6), -1);
    EXPECT_EQ(game.GetSeatPlayerId(5), 6) << "a seat past the count is kept";
}

// A zone pane keeps its owner while he sits; else it shows you, when the owner left the game and
// you sit, else the first seat's player; nobody when no listed player sits.
TEST_F(GameTest, AZonePaneShowsASeatedPlayer)
{
    GameClass& game = Game();
    AddPlayers(game, {1, 2, 3});
    game.SetNumSeats(4);
    game.SitPlayerInSeat(3, 1);
    game.SitPlayerInSeat(1, 2);
    game.SetSeatPlayerId(3, 9);  // not listed
    const struct
    {
        int owner;
        int shown;
    } cases[] = {
        {1, 1},  // you, seated
        {3, 3},  // seated
        {2, 3},  // listed but standing: the first seat's player, not you
        {7, 1},  // gone: you
        {9, 1},  // sits, but is not listed
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaneOwnerAmongSeated(c.owner), c.shown) << "owner " << c.owner;

    game.RemovePlayerFromSeats(1);
    EXPECT_EQ(PaneOwnerAmongSeated(7), 3) << "gone while you stand: the first seat's player";
    game.ClearSeats();
    EXPECT_EQ(PaneOwnerAmongSeated(1), -1);
}

TEST_F(GameTest, ResetLeavesPlayersAndZonesAlone)
{
    GameClass& game = Game();
    AddPlayers(game, {1, 2}, {2});
    game.GetAllDecks().AddCompleteDeck(1);
    game.SetNumSeats(6);
    game.SetTurn(4);
    game.SetGlobalStat(2, 9);
    game.SetIsOffline(false);
    game.Reset();
    EXPECT_EQ(game.GetNumSeats(), 2);
    EXPECT_EQ(game.GetTurn(), 0);
    EXPECT_EQ(game.GetGlobalStat(2), 0);
    EXPECT_TRUE(game.GetIsOffline());
    EXPECT_EQ(game.GetPlayerList().GetNumEntries(), 2);
    EXPECT_EQ(game.GetAllDecks().GetNumEntries(), 1);
    EXPECT_TRUE(YouMayChangeGame());
    game.SetPlayerListOwnId(2);
    EXPECT_FALSE(YouMayChangeGame()) << "the watcher's flag survives the reset";
    game.SetPlayerListOwnId(9);
    EXPECT_TRUE(YouMayChangeGame()) << "a local player missing from the list does not watch";
}

TEST_F(GameTest, ALeavingPlayersCardsGoAndCardsHeControlledReturnToTheirOwners)
{
    GameClass& game = Game();
    AddPlayers(game, {1, 2, 3});
    game.SitPlayerInSeat(2, 1);
    AllDecksRecordClass& decks = game.GetAllDecks();
    decks.AddCompleteDeck(1);
    decks.AddCompleteDeck(2);
    ItemClass borrowed = Card(10, 1);
    borrowed.SetControllerId(2);
    decks.AddCard(1, 0, AllDecksRecordClass::kTop, borrowed);
    game.GetSharedDecks().CreateFromPlugin();
    ItemClass shared = Card(11, kSharedOwner);
    shared.SetControllerId(2);
    game.GetSharedDecks().ZoneAt(0).AddChildAtTop(shared);
    ItemRecordClass& table = GetTableCards();
    table.Add(Card(20, 2));
    ItemClass onTable = Card(21, 3);
    onTable.SetControllerId(2);
    table.Add(onTable);
    table.Add(Card(22, 2));
    // The leaving is told once he is gone, with the name the views word him by.
    static std::vector<std::string> leavers;
    leavers.clear();
    gGameHooks.GameChanged = [](const GameChange& change) {
        if (const auto* fact = std::get_if<PlayerLeft>(&change);
            fact != nullptr && fact->listed && !IsListed(fact->playerId))
            leavers.push_back(fact->name);
    };
    const std::string name = game.GetPlayerList().GetNameById(2);

    game.PlayerLeaves(2);
    EXPECT_EQ(game.GetPlayerIndexFromId(2), -1);
    EXPECT_EQ(decks.FindDeckByOwner(2), -1);
    EXPECT_EQ(game.GetSeatOfPlayer(2), -1);
    ASSERT_EQ(table.GetNumEntries(), 1);
    EXPECT_EQ(table.At(0).GetControllerId(), 3);
    EXPECT_EQ(decks.GetCardControllerAt(1, 0, 0), 1);
    EXPECT_EQ(game.GetSharedDecks().ZoneAt(0).GetChildControllerId(0), kSharedOwner);
    EXPECT_EQ(leavers, std::vector<std::string>{name});
}

TEST_F(GameTest, CardIdsAreNeverHandedOutWhileInUseAndStayInTheirRange)
{
    GameClass& game = Game();
    AddPlayers(game, {1});
    game.GetAllDecks().AddCompleteDeck(1);
    // Ids the counter will reach next are already held by cards in a zone and on the table.
    game.GetAllDecks().AddCard(1, 0, AllDecksRecordClass::kTop, Card(100001));
    GetTableCards().Add(Card(100002));
    EXPECT_EQ(game.MakeNewCardId(1), 100003);

    // Many at once skip the held ids just the same, whether near the counter or far behind it.
    for (int id : {100005, 100007, 100009, 7})
        game.GetAllDecks().AddCard(1, 1, AllDecksRecordClass::kTop, Card(id));
    EXPECT_EQ(game.MakeNewCardIds(1, 4), (std::vector<int>{100004, 100006, 100008, 100010}));
    EXPECT_EQ(game.MakeNewCardId(1), 100011);

    std::set<int> seen;
    for (int id : game.MakeNewCardIds(30000, 20)) {
        EXPECT_GE(id, 0);
        EXPECT_TRUE(seen.insert(id).second);
        game.GetAllDecks().AddCard(1, 1, AllDecksRecordClass::kTop, Card(id));
    }
    for (int i = 0; i < 50; ++i) {
        // Lobby ids this large overflow 32 bits at once; the ids still come out distinct and valid.
        const int id = game.MakeNewCardId(30000);
        EXPECT_GE(id, 0);
        EXPECT_TRUE(seen.insert(id).second);
        game.GetAllDecks().AddCard(1, 1, AllDecksRecordClass::kTop, Card(id));
    }
}

}  // namespace
