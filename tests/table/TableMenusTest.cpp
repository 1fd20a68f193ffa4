// The table menu, the table card menu and the seat menus, chosen through the menus' own entries
// and callbacks on three seats over the fake network: each choice writes its lines on every seat
// from that seat's point of view, and the seats' games stay alike.
#include "SeatsTestSupport.h"

#include "core/CardChanges.h"
#include "core/RecentList.h"
#include "table/CardMoves.h"
#include "table/CardViews.h"
#include "table/PopupMenus.h"
#include "table/PutOnTable.h"
#include "table/TableMenus.h"
#include "table/TableView.h"
#include "ui/menus/MenuPopRecord.h"

#include "support/HookStandIns.h"
#include "support/PopupMenuPath.h"
#include "support/TestWidgets.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Card indices of the seats' plug-in: Ash, Birch, Cedar, Dogwood, Elm.
constexpr int kCedar = 2;
constexpr int kDogwood = 3;
constexpr int kElm = 4;

// Counts on the current seat only, so Use must have picked the seat first. Each selected flag adds
// 0 or 1.
int SelectedTableCards()
{
    int count = 0;
    for (int i = 0; i < GetTableCards().GetNumEntries(); ++i)
        count += GetTableCards().At(i).GetIsSelected();
    return count;
}

// Gives three seats, Ann 1, Bob 2 and Cid 3, a table view and a set of popup menus each. The menu
// helpers and GetTableCards work on whichever seat Use or As made current, so a test has to pick
// the seat before it touches the table or chooses an entry.
class TableMenusTest : public SeatsTest
{
public:
    void SetUp() override
    {
        MakeSeats(3);
        for (auto& [id, seat] : seats) {
            Use(id);
            // The functions and statistics go into the plug-in before BuildAllPopupMenus, because
            // the menus take their entries from it.
            AddMenuFunctions(*gState->GetPlugin());
            views.push_back(std::make_unique<TableViewportClass>());
            views.back()->Setup(0, 0, 400, 300);
            // The slot holds a bare pointer; the view itself belongs to views, which has to
            // outlive every use of the slot.
            gWidgetSlots(gState).tableView = views.back().get();
            BuildAllPopupMenus();
        }
        Deal();
        gStandIns = {};
        Use(1);
    }

    // The views are destroyed with the fixture, after this runs. Clearing the slots first keeps
    // any seat from being left with a pointer to a destroyed view.
    void TearDown() override
    {
        for (auto& [id, seat] : seats) {
            Use(id);
            gWidgetSlots(gState).tableView = nullptr;
        }
    }

    // Card functions: Add Red Counter +1, Remove Red Counter, Remove Yellow (no add function),
    // Turn Over; general functions: Next Phase; player statistics Life and Gold.
    static void AddMenuFunctions(PluginClass& plugin)
    {
        // The label is only the text shown, while the kind decides what the entry does. Both are
        // stored under the same index, so a row's place in this table is its function number.
        const struct
        {
            const char* label;
            int kind;
        } cardFunctions[] = {{"Add Red Counter +1", AddCounterChange(3)},
                             {"Remove Red Counter", RemoveCounterChange(3)},
                             {"Remove Yellow", RemoveCounterChange(5)},
                             {"Turn Over", kChangeTurnOver}};
        plugin.SetNumCardFunctions(4);
        for (int i = 0; i < 4; ++i) {
            plugin.SetCardFunctionLabel(i, cardFunctions[i].label);
            plugin.BindCardFunctionKind(i, cardFunctions[i].kind);
        }
        plugin.SetNumGeneralFunctions(1);
        plugin.SetGeneralFunctionLabel(0, "Next Phase");
        plugin.BindGeneralFunctionKind(0, 19);
        plugin.SetPlayerStatName(0, "Life");
        plugin.SetPlayerStatName(1, "Gold");
    }

    // Every seat: Ann's library Ash 11, Birch 12, her discard pile Ash 23; Bob's discard pile Birch
    // 32; on the table Ann's Dogwood 61, Bob's Elm 62 and Cid's Cedar 63; Bob's Life 20 and Ann's
    // Gold 10 short of the largest int.
    void Deal()
    {
        // Every seat is emptied before any card is dealt, since some tests deal again for each
        // case and would otherwise pile up cards with the same game ids.
        for (auto& [id, seat] : seats) {
            Use(id);
            ClearTableAndZones();
        }
        // The qualifier is needed because this class's Deal hides the one of SeatsTest.
        SeatsTest::Deal(1, kLibrary, Card(11, 0, 1));
        SeatsTest::Deal(1, kLibrary, Card(12, 1, 1));
        SeatsTest::Deal(1, kDiscard, Card(23, 0, 1));
        SeatsTest::Deal(2, kDiscard, Card(32, 1, 2));
        for (auto& [id, seat] : seats) {
            Use(id);
            // Table cards are put down on each seat in turn and in the same order, which gives
            // every seat the list order 61, 62, 63 that later tests rely on.
            PutCardOnTable(Card(61, kDogwood, 1));
            PutCardOnTable(Card(62, kElm, 2));
            PutCardOnTable(Card(63, kCedar, 3));
            // GetEntry takes a place in the player list counted from 0, not a player id, so entry
            // 1 is Bob. Statistic 0 is Life and 1 is Gold.
            gState->GetGame().GetPlayerList().GetEntry(1)->SetStat(0, 20);
            // Ann's Gold starts at 2147483637. Adding 30 must stop at 2147483647, and the log then
            // reports the real change, +10.
            gState->GetGame().GetPlayerList().GetEntry(0)->SetStat(1, INT_MAX - 10);
        }
        // Done last, so that a test's expected lines hold only what its own choice writes.
        ClearLogs();
    }

    // The current seat right-clicks table card clicked with the cards selected (game ids).
    static void RightClick(int clicked, const std::vector<int>& selected = {})
    {
        // Sets the selection and the menu's card directly, without a mouse event. The clicked card
        // is not selected here, which lets a test click a card outside the selection. Every id in
        // selected has to be on the current seat's table, because its position is used as found.
        ItemRecordClass& cards = GetTableCards();
        cards.DeselectAll();
        for (int id : selected)
            cards.At(cards.FindByGameId(id)).SetIsSelected(true);
        GetTableView()->SetMenuCardId(clicked);
    }

    // How many kind-42 messages reached seat to.
    int ZoneMovesTo(int to) const
    {
        // The count runs over all copies kept since net.copies was last cleared, so a test that
        // counts clears them first.
        int count = 0;
        for (const FakeNetwork::Copy& copy : net.copies)
            count += copy.to == to && copy.kind == GENERICGAMETRANSFERITEMTOZONE;
        return count;
    }

    // Owns the views that the seats' widget slots point to, one per seat.
    std::vector<std::unique_ptr<TableViewportClass>> views;
};

TEST_F(TableMenusTest, TheMenusFollowThePlugin)
{
    EXPECT_EQ(PopupMenuLabels(PopupMenuOfKind(kPopupTable)),
              (std::vector<std::string>{"Next Phase", "Draw X", "Roll X Dice", "Shuffle Zone"}));
    EXPECT_EQ(PopupMenuLabels(PopupSubmenu(PopupMenuOfKind(kPopupTable), "Draw X")).size(), 19u);
    EXPECT_EQ(PopupMenuLabels(PopupSubmenu(PopupMenuOfKind(kPopupTable), "Roll X Dice")).back(), "15");
    EXPECT_EQ(PopupMenuLabels(PopupSubmenu(PopupMenuOfKind(kPopupTable), "Shuffle Zone")),
              (std::vector<std::string>{"Hand", "Library", "Discard"}));

    // A "+1" at the end of the add function's label is cut; a colour with a remove function but no
    // add function has an empty name.
    EXPECT_EQ(PopupMenuLabels(PopupMenuOfKind(kPopupTableCard)),
              (std::vector<std::string>{"Add Red Counter +1", "Remove Red Counter", "Remove Yellow", "Turn Over",
                                        "Peek at Card", "Add/Change Vector", "Send to TOP of", "Send to BOTTOM of",
                                        "Set Add Red Counter  to X", "Set  to X"}));
    EXPECT_EQ(PopupMenuLabels(PopupSubmenu(PopupMenuOfKind(kPopupTableCard), "Send to BOTTOM of")),
              (std::vector<std::string>{"Hand", "Library", "Discard"}));
    // The two spaces in the title stand on either side of the empty colour name. The entries run
    // from 0 to 30, which makes 31.
    const std::vector<std::string> counts = PopupMenuLabels(PopupSubmenu(PopupMenuOfKind(kPopupTableCard), "Set  to X"));
    ASSERT_EQ(counts.size(), 31u);
    EXPECT_EQ(counts.front(), "0");
    EXPECT_EQ(counts.back(), "30");

    // The first and the last of the ten seat menus. Seat 9 has no player in this game, yet its
    // menu is built with the same entries.
    for (int seat : {0, 9}) {
        SCOPED_TRACE(seat);
        EXPECT_EQ(PopupMenuLabels(PopupMenuOfKind(kPopupFirstSeat + seat)),
                  (std::vector<std::string>{"Life: Set to X", "Life: Add X", "Life: Subtract X", "Gold: Set to X",
                                            "Gold: Add X", "Gold: Subtract X", "Edit Profile...", "Load Recent Deck",
                                            "Add a seat", "Remove a seat", "Vacate seat"}));
        EXPECT_EQ(PopupMenuLabels(PopupSubmenu(PopupMenuOfKind(kPopupFirstSeat + seat), "Gold: Subtract X")).size(), 31u);
    }

    // Without player statistics, general functions and counters: the seat entries, the count
    // submenus and the card menu's own entries only.
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetNumPlayerStats(0);
    plugin.SetNumGeneralFunctions(0);
    plugin.SetNumCardFunctions(0);
    // The menus are built again after the counts change, so that they are made from the reduced
    // plug-in.
    BuildAllPopupMenus();
    EXPECT_EQ(PopupMenuLabels(PopupMenuOfKind(kPopupFirstSeat)),
              (std::vector<std::string>{"Edit Profile...", "Load Recent Deck", "Add a seat", "Remove a seat",
                                        "Vacate seat"}));
    EXPECT_EQ(PopupMenuLabels(PopupMenuOfKind(kPopupTable)), (std::vector<std::string>{"Draw X", "Roll X Dice", "Shuffle Zone"}));
    EXPECT_EQ(PopupMenuLabels(PopupMenuOfKind(kPopupTableCard)),
              (std::vector<std::string>{"Peek at Card", "Add/Change Vector", "Send to TOP of", "Send to BOTTOM of"}));
}

// Runs one menu choice per case on a fresh deal and compares every seat's log with the lines
// expected there. The seats must then agree on the game, and no seat may have a card still
// selected.
TEST_F(TableMenusTest, EveryChoiceActsOnEverySeat)
{
    struct Case
    {
        const char* what;
        // A player id counted from 1, which also decides whose point of view the log lines take.
        int actor;
        // Runs on the actor's seat before the choice, usually to right-click a card. It stays
        // empty for menus that need no card.
        std::function<void()> before;
        // A seat menu is kPopupFirstSeat plus a seat counted from 0, so kPopupFirstSeat + 1 is
        // Bob's menu although his id is 2.
        int kind;
        // The labels to follow from the menu down to the chosen entry; they must match the built
        // labels exactly, double spaces included.
        std::vector<std::string> path;
        // Ann's, Bob's and Cid's lines; empty for Bob or Cid: the same as Ann's.
        std::vector<std::string> ann, bob = {}, cid = {};
    } cases[] = {
        {"a card to the top of its owner's library", 1, [] { RightClick(61); }, kPopupTableCard,
         {"Send to TOP of", "Library"},
         {"Ann moves Dogwood from the table to the top of his Library. (Library: 3)"}},
        {"cards of two owners to the bottom of each owner's discard pile", 1, [] { RightClick(62, {61, 62}); },
         kPopupTableCard,
         {"Send to BOTTOM of", "Discard"},
         {"Ann moves Dogwood from the table to the bottom of his Discard at position 2. (Discard: 2)",
          "Ann moves Elm from the table to the bottom of Bob's Discard at position 2. (Discard: 2)"}},
        {"an unselected card right-clicked moves alone", 2, [] { RightClick(63, {61, 62}); }, kPopupTableCard,
         {"Send to TOP of", "Hand"},
         {"Bob moves Cedar from the table to the top of Cid's Hand. (Hand: 1)"}},
        {"a counter set to a number", 1, [] { RightClick(61); }, kPopupTableCard,
         {"Set Add Red Counter  to X", "5"},
         {"Ann performs Add Red Counter +1 (0->5) (+5) on Dogwood."}},
        {"a card function", 3, [] { RightClick(62); }, kPopupTableCard, {"Turn Over"},
         {"Cid makes Elm face down."}},
        {"a peek at two cards", 1, [] { RightClick(61, {61, 62}); }, kPopupTableCard, {"Peek at Card"},
         {"Ann peeks at a card on the table. (The card is Dogwood).",
          "Ann peeks at a card on the table. (The card is Elm)."},
         {"Ann peeks at 2 cards on the table."},
         {"Ann peeks at 2 cards on the table."}},
        {"a general function", 1, {}, kPopupTable, {"Next Phase"},
         {"Ann advances to the next phase: Untap -> Main"},
         {"Ann advances the phase: Untap -> Main"},
         {"Ann advances the phase: Untap -> Main"}},
        {"a zone shuffled", 1, {}, kPopupTable, {"Shuffle Zone", "Library"}, {"Ann shuffles Ann's Library."}},
        {"a statistic lowered", 1, {}, kPopupFirstSeat + 1, {"Life: Subtract X", "7"},
         {"Ann changes Bob's Life to 13. (20->13) (-7)"}},
        {"a statistic raised", 3, {}, kPopupFirstSeat + 1, {"Life: Add X", "0"},
         {"Cid changes Bob's Life to 20. (20->20) (+0)"}},
        {"a statistic raised past the largest int is held there", 1, {}, kPopupFirstSeat,
         {"Gold: Add X", "30"},
         {"Ann changes Ann's Gold to 2147483647. (2147483637->2147483647) (+10)"}},
        {"a statistic set", 2, {}, kPopupFirstSeat + 2, {"Gold: Set to X", "4"},
         {"Bob changes Cid's Gold to 4. (0->4) (+4)"}},
        {"a seat added by the host", 1, {}, kPopupFirstSeat + 2, {"Add a seat"},
         {"A seat has been added. Total number of seats: 4"}, {"-"}, {"-"}},
        {"a seat added by a joiner is refused", 2, {}, kPopupFirstSeat, {"Add a seat"},
         {}, {"Only the game host can add and remove seats."}, {"-"}},
        {"a seat vacated", 1, {}, kPopupFirstSeat + 2, {"Vacate seat"}, {"Cid gets up from his seat."}},
    };
    // Deal puts back the cards and the two statistics it sets. The cases that add or vacate a seat
    // stand at the end of the table, after all those that count on three seated players.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deal();
        net.copies.clear();
        Use(c.actor);
        // Calling an empty std::function would throw, so cases without preparation are skipped
        // here.
        if (c.before)
            c.before();
        // A failed ASSERT inside the lambda leaves only the lambda; the log checks below still run
        // for the same case.
        As(c.actor, [&] { ASSERT_TRUE(ChoosePopupPath(c.kind, c.path)); });
        // Because an empty list for Bob or Cid falls back to Ann's lines, silence on those seats
        // is written as the single entry "-".
        const std::vector<std::string> expected[] = {c.ann, c.bob.empty() ? c.ann : c.bob,
                                                     c.cid.empty() ? c.ann : c.cid};
        for (int id = 1; id <= 3; ++id) {
            if (expected[id - 1] == std::vector<std::string>{"-"})
                EXPECT_TRUE(Log(id).empty()) << "seat " << id << ": " << Last(id);
            else
                EXPECT_EQ(Log(id), expected[id - 1]) << "seat " << id;
        }
        ExpectSeatsAlike();
        for (int id = 1; id <= 3; ++id) {
            Use(id);
            // The choice must also drop the selection on the actor's own seat, where RightClick
            // made it.
            EXPECT_EQ(SelectedTableCards(), 0) << "seat " << id;
        }
    }
}

// Moves four cards of three owners with one choice and checks where each lands in its owner's
// library, once for the top and once for the bottom.
TEST_F(TableMenusTest, CardsOfSeveralOwnersEachReachTheirOwnersZoneInOrderOnEverySeat)
{
    for (bool top : {true, false}) {
        SCOPED_TRACE(top ? "top" : "bottom");
        Deal();
        net.copies.clear();
        // Gives Bob's library a card of its own, so that the top and the bottom give different
        // orders there: 62, 31 against 31, 62.
        SeatsTest::Deal(2, kLibrary, Card(31, 0, 2));
        // Ann right-clicks one of the three selected cards of three owners.
        As(1, [&] {
            ItemClass second = Card(64, kElm, 1);
            PutCardOnTable(second);
            // The clicked card 62 is part of the selection, so the choice covers all four cards
            // and not just that one.
            RightClick(62, {61, 62, 63, 64});
        });
        // Card 64 is put on the other two tables by hand, as in Deal. It has to be there before
        // the choice is made, or those seats would have no such card to move.
        for (int id : {2, 3}) {
            Use(id);
            PutCardOnTable(Card(64, kElm, 1));
        }
        As(1, [&] { ASSERT_TRUE(ChoosePopupPath(kPopupTableCard, {top ? "Send to TOP of" : "Send to BOTTOM of", "Library"})); });
        // Ann's library starts as 11, 12. To the top, 61 goes first and gives 61, 11, 12, then 64
        // gives 64, 61, 11, 12. To the bottom, the same order of moves gives 11, 12, 61, 64.
        for (int id = 1; id <= 3; ++id) {
            SCOPED_TRACE(id);
            // Ann's cards in table order: on top the last one ends highest, at the bottom the first
            // one ends lowest.
            EXPECT_EQ(Ids(id, 1, kLibrary), top ? (std::vector<int>{64, 61, 11, 12}) : (std::vector<int>{11, 12, 61, 64}));
            EXPECT_EQ(Ids(id, 2, kLibrary), top ? (std::vector<int>{62, 31}) : (std::vector<int>{31, 62}));
            EXPECT_EQ(Ids(id, 3, kLibrary), std::vector<int>{63});
            EXPECT_EQ(GetTableCards().GetNumEntries(), 0);
        }
        // One message per card, each carrying that card alone.
        EXPECT_EQ(ZoneMovesTo(2), 4);
        ExpectSeatsAlike();
    }
}

TEST_F(TableMenusTest, ACardWhoseOwnerLeftStaysOnTheTableOnEverySeatWhileTheRestMove)
{
    // Cid is taken out of the player list on every seat, while his card 63 stays on each table.
    // The removal works by list position, so his id is looked up first.
    for (auto& [id, seat] : seats) {
        Use(id);
        PlayerRecordClass& players = gState->GetGame().GetPlayerList();
        players.RemoveAt(players.FindIndexById(3));
    }
    As(1, [] {
        RightClick(61, {61, 63});
        ASSERT_TRUE(ChoosePopupPath(kPopupTableCard, {"Send to TOP of", "Discard"}));
    });
    // Cid's own seat, no longer in the game, hears nothing of it.
    for (int id = 1; id <= 2; ++id) {
        // Card 61 lies above the 23 dealt before. Card 63 has no owner in the list whose zone
        // could take it, so it stays where it is and gets no log line.
        EXPECT_EQ(Ids(id, 1, kDiscard), (std::vector<int>{61, 23})) << "seat " << id;
        EXPECT_GE(GetTableCards().FindByGameId(63), 0) << "seat " << id;
        EXPECT_EQ(Log(id), std::vector<std::string>{"Ann moves Dogwood from the table to the top of his Discard. (Discard: 2)"});
    }
}

// The menu remembers the card by its game id, and the card may go while the menu is open. Each
// kind of choice has to cope with an id that no longer finds a card.
TEST_F(TableMenusTest, ACardThatLeftTheTableBeforeTheChoiceMakesItDoNothing)
{
    for (const std::vector<std::string>& path : std::vector<std::vector<std::string>>{
             {"Send to TOP of", "Hand"}, {"Peek at Card"}, {"Turn Over"}, {"Add/Change Vector"}}) {
        SCOPED_TRACE(path.front());
        Deal();
        net.copies.clear();
        As(1, [&] {
            RightClick(61);
            // Removes the card between the right click and the choice. The entry is still found
            // and chosen, but nothing may be logged or sent.
            RemoveCardFromAllViews(61);
            ASSERT_TRUE(ChoosePopupPath(kPopupTableCard, path));
        });
        EXPECT_TRUE(Log(1).empty()) << Last(1);
        EXPECT_TRUE(net.copies.empty());
        // This matters for the Add/Change Vector path: the arrow tool must not be armed without a
        // card to aim from.
        EXPECT_EQ(gState->GetTableToolMode(), TableViewportClass::kToolNone);
    }
}

TEST_F(TableMenusTest, AddChangeVectorArmsTheArrowToolOnTheClickedCard)
{
    // The clicked card lies outside the selection, so the choice must move the selection from 61
    // to 62 as well as arm the tool.
    RightClick(62, {61});
    ASSERT_TRUE(ChoosePopupPath(kPopupTableCard, {"Add/Change Vector"}));
    EXPECT_EQ(gState->GetTableToolMode(), TableViewportClass::kToolArrow);
    // The target is the game id 62, not the card's place in the list, which is 1 here.
    EXPECT_EQ(gState->GetTableTargetIndex(), 62);
    const ItemRecordClass& cards = GetTableCards();
    EXPECT_FALSE(cards.At(cards.FindByGameId(61)).GetIsSelected());
    EXPECT_TRUE(cards.At(cards.FindByGameId(62)).GetIsSelected());
}

TEST_F(TableMenusTest, APeekMarksTheCardsOnEverySeat)
{
    // Bob peeks at Ann's card and Cid's, so the marks are checked for cards that are not the
    // peeking player's own.
    As(2, [] {
        RightClick(61, {61, 63});
        ASSERT_TRUE(ChoosePopupPath(kPopupTableCard, {"Peek at Card"}));
    });
    for (int id = 1; id <= 3; ++id) {
        Use(id);
        const TableViewportClass& table = *GetTableView();
        ASSERT_EQ(table.GetNumMarks(), 2) << "seat " << id;
        EXPECT_EQ(table.GetMarkItemId(0), 61);
        EXPECT_EQ(table.GetMarkItemId(1), 63);
        // The mark records who peeked, Bob's id 2, and not the owner of the card.
        EXPECT_EQ(gState->GetGame().GetTableMarkings().GetPeekPlayerId(1), 2);
    }
    Use(2);
    // The viewer is checked on Bob's seat, the one that peeked. Cards are taken in table order, 61
    // and then 63, so the Cedar of 63 is shown last.
    EXPECT_EQ(gState->GetZonePaneState().previewCardIndex, kCedar) << "the last card peeked at shows in the viewer";
}

TEST_F(TableMenusTest, TheCountMenusRunTheDrawAndRollCommands)
{
    As(1, [] {
        ASSERT_TRUE(ChoosePopupPath(kPopupTable, {"Draw X", "3"}));
        ASSERT_TRUE(ChoosePopupPath(kPopupTable, {"Draw X", "19"}));
    });
    EXPECT_EQ(gStandIns.drawCommands, (std::vector<std::string>{"/draw3", "/draw19"}));
    As(1, [] { ASSERT_TRUE(ChoosePopupPath(kPopupTable, {"Roll X Dice", "2"})); });
    // Stops the test if the log has no single line, since the next check reads entry 0.
    ASSERT_EQ(Log(1).size(), 1u);
    // Finding the text at position 0 makes this a test of the line's beginning. The results after
    // it differ from roll to roll and are left open.
    EXPECT_EQ(Log(1)[0].rfind("Ann rolls 2 6-sided dice. The results: ", 0), 0u) << Log(1)[0];
    // Equal lines on the other seats mean they show Ann's results and do not roll for themselves.
    EXPECT_EQ(Log(2), Log(1));
    EXPECT_EQ(Log(3), Log(1));
}

TEST_F(TableMenusTest, TheSeatEntriesAboveTheTableGetTheirSeat)
{
    ASSERT_TRUE(ChoosePopupPath(kPopupFirstSeat + 2, {"Edit Profile..."}));
    EXPECT_EQ(gStandIns.profileSeats, std::vector<int>{2});
    gState->GetRecentDecks().AddToFront("Old.dek");
    gState->GetRecentDecks().AddToFront("New.dek");
    // The lists are filled anew from the recent decks, so this has to follow the two additions.
    RefreshRecentDeckMenus();
    // All ten seats' lists are refilled at once, in the recent list's order.
    for (int seat = 0; seat < 10; ++seat)
        EXPECT_EQ(PopupMenuLabels(PopupSubmenu(PopupMenuOfKind(kPopupFirstSeat + seat), "Load Recent Deck")),
                  (std::vector<std::string>{"New.dek", "Old.dek"}))
            << "seat " << seat;
    // Old.dek was added first and New.dek pushed it to place 1. With the menu of seat 1, the
    // recorded pair is therefore {1, 1}.
    ASSERT_TRUE(ChoosePopupPath(kPopupFirstSeat + 1, {"Load Recent Deck", "Old.dek"}));
    EXPECT_EQ(gStandIns.recentDeckLoads, (std::vector<std::pair<int, int>>{{1, 1}}));
}

}  // namespace
