// The watcher rules, one table of who may do what: a player, a watcher and, for the local user,
// somebody the player list does not know yet.
#include "game/PlayerRights.h"
#include "GameHooksForTests.h"

#include <vector>

namespace {

using PlayerRightsTest = QuietGameModelTest;

// Checks the rules for players and watchers as small tables of cases, each run against a game
// filled with the ids below. Rules that take an entry are asked about a listed player; rules about
// the local user depend on the own id set in the game's list beforehand. The rule functions are
// also passed as predicates to the list helpers, so a changed rule changes both kinds of result.
constexpr int kPlayer = 1;
constexpr int kWatcher = 2;
// Must stay out of the ids given to AddPlayers, since it stands for somebody the list does not
// know.
constexpr int kUnlisted = 9;

const PlayerClass& Entry(GameClass& game, int id)
{
    // The id has to be listed: the entry is dereferenced without a check.
    return *game.GetPlayerList().GetEntry(game.GetPlayerIndexFromId(id));
}

TEST_F(PlayerRightsTest, AWatcherChangesNothingHoldsNoSeatAndSeesNoZone)
{
    GameClass& game = Game();
    // The second list names which of the ids are watchers.
    AddPlayers(game, {kPlayer, kWatcher}, {kWatcher});
    struct Case
    {
        int id;
        bool changes, takesPart, views;
    };
    for (const Case& c : {Case{kPlayer, true, true, true}, Case{kWatcher, false, false, false}}) {
        const PlayerClass& player = Entry(game, c.id);
        EXPECT_EQ(MayChangeGame(player), c.changes) << c.id;
        EXPECT_EQ(TakesPart(player), c.takesPart) << c.id;
        EXPECT_EQ(CountsAsViewer(player), c.views) << c.id;
    }
}

TEST_F(PlayerRightsTest, TheListsByRuleKeepListOrderAndLeaveOutTheSkippedId)
{
    GameClass& game = Game();
    // Ids are added as 3, 2, 1, so a result sorted by id would differ from one in list order.
    AddPlayers(game, {3, kWatcher, kPlayer}, {kWatcher});
    const PlayerRecordClass& players = game.GetPlayerList();
    EXPECT_EQ(PlayerIdsWhere(players, CountsAsViewer), (std::vector<int>{3, kPlayer}));
    // The last argument leaves out id 3 although it fits the rule, and the watcher falls out by
    // the rule, so only id 1 remains.
    EXPECT_EQ(PlayerIdsWhere(players, TakesPart, 3), (std::vector<int>{kPlayer}));
    EXPECT_EQ(CountPlayersWhere(players, TakesPart), 2);
    EXPECT_EQ(CountPlayersWhere(players, MayChangeGame), 2);
}

TEST_F(PlayerRightsTest, TheLocalUserActsUnlessListedAsAWatcher)
{
    GameClass& game = Game();
    AddPlayers(game, {kPlayer, kWatcher}, {kWatcher});
    struct Case
    {
        int you;
        bool acts;
    };
    for (const Case& c : {Case{kPlayer, true}, Case{kWatcher, false}, Case{kUnlisted, true}}) {
        // The same game serves all cases; only the own id changes between them.
        game.SetPlayerListOwnId(c.you);
        EXPECT_EQ(YouMayChangeGame(), c.acts) << c.you;
        // tavvikard makes no exception for the table's cards or its menus.
        EXPECT_EQ(YouMayChangeTableCards(), c.acts) << c.you;
        EXPECT_EQ(YouMayOpenMenus(), c.acts) << c.you;
    }
}

TEST_F(PlayerRightsTest, AReceivedChangeFromAWatcherPassesOnlyAsTheHostsOrAsAGlobalStatistic)
{
    GameClass& game = Game();
    AddPlayers(game, {kPlayer, kWatcher}, {kWatcher});
    struct Case
    {
        int sender;
        bool fromHost, globalStat, accepted;
    };
    // The watcher is refused with both flags off and accepted as soon as either one is on, so each
    // exception is shown to work alone.
    for (const Case& c : {Case{kPlayer, false, false, true}, Case{kWatcher, false, false, false},
                          Case{kWatcher, true, false, true}, Case{kWatcher, false, true, true}})
        EXPECT_EQ(AcceptsChangeFrom(Entry(game, c.sender), c.fromHost, c.globalStat), c.accepted)
            << c.sender << " host " << c.fromHost << " stat " << c.globalStat;
}

}  // namespace
