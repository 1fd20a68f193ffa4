// Card moves seen from every seat: three seats in one process, each with its own game, move cards
// between hands, decks, discard piles, the table, another player's zones and the shared zones;
// each seat's log line is checked from its own point of view and the seats' games must stay alike.
#include "SeatsTestSupport.h"

#include "core/ZoneOwners.h"
#include "game/StateCarriedCards.h"
#include "game/TableCardChanges.h"
#include "table/CardMoves.h"
#include "table/DrawCards.h"
#include "table/PutOnTable.h"
#include "table/TableDispatch.h"
#include "table/TablePlay.h"
#include "table/TableView.h"

#include "support/TestWidgets.h"

#include <functional>
#include <memory>

namespace {

// Lays out one fixed set of cards in three games, lets one seat act through the program's own
// local actions, and then compares what the seats hold and what each has logged. Deal builds the
// starting position and clears the logs, so it also separates one case from the next inside a
// test. Carry fills in what a drag would have left behind, and DropOnTab and PlayOnTable finish
// that drag with the real drop functions. These helpers reach the game through gState, so the
// acting seat must be made current with As or Use before they run. ExpectSeatsAlike then catches a
// move that arrived differently, even where the log lines agree.
class CardMovesTest : public SeatsTest
{
public:
    void SetUp() override
    {
        // The seats must exist before the deal, which walks over them.
        MakeSeats(3);
        Deal();
    }

    // Every seat: Ann's library Ash 11, Birch 12, Cedar 13; her hand Dogwood 21, Elm 22; her
    // discard pile Ash 23; Bob's hand Cedar 31 and discard pile Birch 32; the market Birch 41,
    // Ash 42; the pool Elm 51; on the table Ann's Dogwood 61 and her face-down Elm 62.
    void Deal()
    {
        // Clears what an earlier case left in each seat's game. The shared zones need their own
        // loop beside ClearTableAndZones.
        for (auto& [id, seat] : seats) {
            Use(id);
            ClearTableAndZones();
            for (int z = 0; z < 2; ++z)
                gState->GetGame().GetSharedDecks().ZoneAt(z).Clear();
        }
        // The order of the rows is the order within a zone, so the first row of a zone becomes its
        // top card: 11 is the top of Ann's library at position 0 and 13 its bottom at position 2.
        // The last number is the card's index in the plug-in, from 0 for Ash to 4 for Elm.
        const struct
        {
            int owner, zone, gameId, card;
        } cards[] = {{1, kLibrary, 11, 0},
                     {1, kLibrary, 12, 1},
                     {1, kLibrary, 13, 2},
                     {1, kHand, 21, 3},
                     {1, kHand, 22, 4},
                     {1, kDiscard, 23, 0},
                     {2, kHand, 31, 2},
                     {2, kDiscard, 32, 1},
                     {kSharedOwner, kMarket, 41, 1},
                     {kSharedOwner, kMarket, 42, 0},
                     {kSharedOwner, kPool, 51, 4}};
        // The base class's Deal is named in full because the Deal without parameters declared here
        // hides it. It stands outside the loop over the seats, since one call gives the card to
        // all of them.
        for (const auto& c : cards)
            SeatsTest::Deal(c.owner, c.zone, Card(c.gameId, c.card, c.owner < 0 ? kSharedOwner : c.owner));
        // Lies face down, so that moves of a table card whose name must stay hidden can be tested.
        ItemClass down = Card(62, 4, 1);
        down.SetIsTurnedOver(true);
        // PutCardOnTable changes the current seat's table alone, so it is repeated for each seat.
        // The order makes 61 table position 0 and 62 position 1, the positions the cases pass to
        // Carry.
        for (auto& [id, seat] : seats) {
            Use(id);
            PutCardOnTable(Card(61, 3, 1));
            PutCardOnTable(down);
        }
        // Comes last, so that a case's expected lines are compared with a log holding nothing from
        // before its move.
        ClearLogs();
    }

    // The current seat's copy of the card with gameId, wherever it lies.
    static ItemClass Find(int gameId)
    {
        GameClass& game = gState->GetGame();
        // The table is searched first, then the three players' zones, then the two shared zones.
        // Game ids are unique in the deal, so the order does not change which card is found.
        const int onTable = GetTableCards().FindByGameId(gameId);
        if (onTable >= 0)
            return GetTableCards().At(onTable);
        ItemClass card;
        for (int owner : {1, 2, 3})
            for (int z = 0; z < 3; ++z) {
                // A player's zone may be missing, hence the null check. An id that is not in the
                // zone makes GetChild fail, and the search goes on.
                const ItemClass* zone = game.GetAllDecks().FindZone(owner, z);
                if (zone != nullptr && zone->GetChild(zone->FindChildByGameId(gameId), card))
                    return card;
            }
        for (int z = 0; z < 2; ++z) {
            const ItemClass& zone = game.GetSharedDecks().ZoneAt(z);
            if (zone.GetChild(zone.FindChildByGameId(gameId), card))
                return card;
        }
        // Reached when no place holds the id: the caller gets a card that no lookup has filled,
        // not an error. A mistyped id in a test therefore shows up later, as a wrong move or line.
        return card;
    }

    // The current seat picks up these cards from owner's zone (or the table, kTableOwner) at positions.
    static void Carry(const std::vector<int>& gameIds, int owner, int zone, const std::vector<int>& positions)
    {
        ItemRecordClass& carried = gState->GetSelectedItems();
        // Drops whatever an earlier move left in hand, so the indexes below start at 0 and match
        // the pick-up positions.
        carried.Clear();
        for (size_t i = 0; i < gameIds.size(); ++i) {
            // Find returns a copy, so the card itself still lies in its source place while it is
            // carried; taking it out is left to the drop.
            carried.Add(Find(gameIds[i]));
            // positions runs parallel to gameIds and must be at least as long, as it is read
            // without a check.
            gState->SetPickUpPosition(static_cast<int>(i), positions[i]);
        }
        // The drop learns from these two values where the cards came from. They must therefore
        // agree with the place Find took the cards from.
        gState->SetDragOwnerId(owner);
        gState->SetDragZone(zone);
    }

    // The current seat drops card gameId, carried from owner's zone at position, on its zone tabs:
    // into toOwner's zone (or the shared zone, kSharedOwner), with Shift at the bottom.
    void DropOnTab(int gameId, int owner, int zone, int position, int toOwner, int toZone, bool shift)
    {
        Carry({gameId}, owner, zone, {position});
        gState->SetIsShiftDown(shift);
        // Shared zones have a drop function of their own, as they belong to no player.
        if (toOwner == kSharedOwner) {
            DropCarriedCardsOnSharedZone(toZone);
        } else {
            // DropCarriedCardsOnZone is told a zone but no player; it takes the player from the
            // owner of the zone list, so that must be set first.
            gState->SetZoneListOwnerId(toOwner);
            DropCarriedCardsOnZone(toZone, 0);
        }
        // The flag stays in the seat's state, so leaving it set would send the next drop to the
        // bottom too.
        gState->SetIsShiftDown(false);
    }

    // The current seat carries card gameId from owner's zone at position and drops it on the
    // table at (x, y).
    static void PlayOnTable(int gameId, int owner, int zone, int position, float x = 0.0f, float y = 0.0f)
    {
        // The one position belongs to the one card carried; the drop point defaults to the middle,
        // (0, 0).
        Carry({gameId}, owner, zone, {position});
        DropCarriedCardsOnTable(x, y, {});
    }
};

TEST_F(CardMovesTest, EverySeatWritesTheMoveFromItsOwnPointOfView)
{
    struct Case
    {
        const char* what;
        int mover;
        // Gets the fixture as a parameter because DropOnTab is not static; moves that use static
        // helpers or free functions ignore it.
        std::function<void(CardMovesTest&)> move;
        // Ann's, Bob's and Cid's line; an empty one for Bob or Cid is the same as Ann's; "-" none.
        std::string ann, bob = {}, cid = {};
    } cases[] = {
        {"hand to the top of his own discard pile", 1,
         [](CardMovesTest& t) { t.DropOnTab(21, 1, kHand, 0, 1, kDiscard, false); },
         "Ann discards Dogwood from his Hand to the top of his Discard. (Hand: 1, Discard: 2)"},
        {"hand to another player's hand: both hidden", 1,
         [](CardMovesTest& t) { t.DropOnTab(22, 1, kHand, 1, 2, kHand, false); },
         "Ann moves a card from Ann's Hand to Bob's Hand. (Hand: 1, Hand: 2)"},
        {"the top of the deck into the hand is a draw", 1, [](CardMovesTest&) { DrawCardFunction(); },
         "Ann draws a card. (Library: 2, Hand: 3)"},
        {"the bottom of the deck to the bottom of the discard pile (Shift)", 1,
         [](CardMovesTest& t) { t.DropOnTab(13, 1, kLibrary, 2, 1, kDiscard, true); },
         "Ann moves Cedar from the bottom of his Library to the bottom of his Discard. (Library: 2, Discard: 2)"},
        {"the middle of the deck to the top of another player's discard pile", 1,
         [](CardMovesTest& t) { t.DropOnTab(12, 1, kLibrary, 1, 2, kDiscard, false); },
         "Ann moves Birch at position 2 of Ann's Library to the top of Bob's Discard. (Library: 2, Discard: 2)"},
        {"hand to the table", 1, [](CardMovesTest&) { PlayOnTable(21, 1, kHand, 0); },
         "Ann plays Dogwood from his Hand. (Hand: 1)"},
        {"a face-down card from the hand to the table", 1,
         [](CardMovesTest&) {
             // Turns over the copy in the hand before the pick-up, so that Find carries it face
             // down. The hand starts with two cards and the expected line counts 1 after the play,
             // so this call has to replace card 21 and not add a second one.
             ItemClass card = Find(21);
             card.SetIsTurnedOver(true);
             gState->GetGame().GetAllDecks().AddCardToZone(1, kHand, 1, 0, card);
             PlayOnTable(21, 1, kHand, 0);
         },
         "Ann plays a face down card from his Hand. (Hand: 1)"},
        {"the deck's top card to the table: the others learn no source", 1,
         [](CardMovesTest&) { DrawCardToTableFunction(); }, "Ann plays Ash from the top of his Library. (Library: 2)",
         "-", "-"},
        {"table to the top of his own hidden deck", 1,
         [](CardMovesTest& t) { t.DropOnTab(61, kTableOwner, -1, 0, 1, kLibrary, false); },
         "Ann moves Dogwood from the table to the top of his Library. (Library: 4)"},
        {"a face-down table card to another player's hand", 1,
         [](CardMovesTest& t) { t.DropOnTab(62, kTableOwner, -1, 1, 2, kHand, false); },
         "Ann moves a card from the table to the top of Bob's Hand. (Hand: 2)"},
        {"table to the bottom of a shared zone states its position", 1,
         [](CardMovesTest& t) { t.DropOnTab(61, kTableOwner, -1, 0, kSharedOwner, kMarket, true); },
         "Ann moves Dogwood from the table to the bottom of the Market at position 3. (Market: 3)"},
        {"a hidden shared zone into a hand", 1,
         [](CardMovesTest& t) { t.DropOnTab(41, kSharedOwner, kMarket, 0, 1, kHand, false); },
         "Ann moves a card from the top of the Market to Ann's Hand. (Market: 1, Hand: 3)"},
        {"a public shared zone to another player's discard pile", 1,
         [](CardMovesTest& t) { t.DropOnTab(51, kSharedOwner, kPool, 0, 2, kDiscard, false); },
         "Ann moves Elm from the top of the Pool to the top of Bob's Discard. (Pool: 0, Discard: 2)"},
        {"a shared zone's bottom card to the table", 1,
         [](CardMovesTest&) { PlayOnTable(42, kSharedOwner, kMarket, 1); },
         "Ann plays Ash from the bottom of the Market. (Market: 1)"},
        {"a zone to a shared zone", 1,
         [](CardMovesTest& t) { t.DropOnTab(23, 1, kDiscard, 0, kSharedOwner, kPool, false); },
         "Ann moves Ash from the top of Ann's Discard to the top of the Pool. (Discard: 0, Pool: 2)"},
        {"another player takes from Ann's discard pile", 2,
         [](CardMovesTest& t) { t.DropOnTab(23, 1, kDiscard, 0, 2, kHand, false); },
         "Bob moves Ash from the top of Ann's Discard to Bob's Hand. (Discard: 0, Hand: 2)"},
        {"a token from the tokens pile to the table", 1,
         [](CardMovesTest&) {
             // Carry cannot be used here: card 70 has been dealt nowhere, so Find would not find
             // it. The carried state is filled in by hand instead, with the tokens pile as its
             // source.
             ItemRecordClass& carried = gState->GetSelectedItems();
             carried.Clear();
             carried.Add(Card(70, 4, 1));
             gState->SetPickUpPosition(0, 0);
             gState->SetDragOwnerId(kTokensOwner);
             gState->SetDragZone(0);
             DropCarriedCardsOnTable(0.0f, 0.0f, {});
         },
         "Ann moves Elm from the tokens pile to the table."},
        {"reordering the hand writes nothing", 1,
         [](CardMovesTest& t) { t.DropOnTab(22, 1, kHand, 1, 1, kHand, false); }, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs the full position again, since the counts in the expected lines, such as
        // Hand: 1 after one of two cards has left, start from it.
        Deal();
        As(c.mover, [&] { c.move(*this); });
        // Fills in the shortened rows. With ann "-" and the others empty, as for reordering the
        // hand, all three become "-"; with "-" given for Bob and Cid, Ann's line is expected on
        // her seat alone.
        const std::string expected[] = {c.ann, c.bob.empty() ? c.ann : c.bob, c.cid.empty() ? c.ann : c.cid};
        for (int id = 1; id <= 3; ++id) {
            // The whole log is compared, not just its last line, so an extra line fails as well.
            if (expected[id - 1] == "-")
                EXPECT_TRUE(Log(id).empty()) << "seat " << id << ": " << Last(id);
            else
                EXPECT_EQ(Log(id), std::vector<std::string>{expected[id - 1]}) << "seat " << id;
        }
        // Also run for the moves that write nothing, where the log could not show that a seat
        // missed the move.
        ExpectSeatsAlike();
    }
}

TEST_F(CardMovesTest, AHiddenPlayersCardsAreNamedOnlyOnHisOwnSeat)
{
    As(1, [] { ToggleHiddenPlayMode(); });
    const std::string on =
        "Ann is now in Hidden Play mode. His opponents cannot see his cards until he turns Hidden Play mode off.";
    EXPECT_EQ(Last(1), on);
    ClearLogs();
    // The card itself is face up; the mode alone makes the other seats' lines hide its name.
    As(1, [] { PlayOnTable(21, 1, kHand, 0); });
    EXPECT_EQ(Last(1), "Ann plays Dogwood from his Hand. (Hand: 1)");
    EXPECT_EQ(Last(2), "Ann plays a face down card from his Hand. (Hand: 1)");
    EXPECT_EQ(Last(3), "Ann plays a face down card from his Hand. (Hand: 1)");
    As(1, [] { ToggleHiddenPlayMode(); });
    EXPECT_EQ(Last(1), "Ann is no longer in Hidden Play mode.");
    // Last reads the latest line, so without this an old line could pass for the new one.
    ClearLogs();
    // Dogwood has left, so Elm is the one card in the hand: it lies at position 0 and is the
    // bottom card too, which is the place the line names.
    As(1, [] { PlayOnTable(22, 1, kHand, 0); });
    EXPECT_EQ(Last(2), "Ann plays Elm from the bottom of his Hand. (Hand: 0)");
    ExpectSeatsAlike();
}

// The seat that drops a card and the seats that receive it run the same action: the card lands on
// the same free spot beside the cards it was dropped on, and its own sound plays once on each.
TEST_F(CardMovesTest, ACardDroppedOnTheTableTakesTheSamePlaceAndSoundsOnceOnEverySeat)
{
    // Owns the views while the seats' widget slots hold plain pointers to them.
    std::vector<std::unique_ptr<TableViewportClass>> views;
    for (auto& [id, seat] : seats) {
        Use(id);
        views.push_back(std::make_unique<TableViewportClass>());
        views.back()->Setup(0, 0, 400, 300);
        gWidgetSlots(gState).tableView = views.back().get();
        gState->SetIsCardSound(true);
    }
    // A blank card counts as sounded without a sound file.
    ItemClass blank = Card(24, -3, 1);
    // Joins the hand below 21 and 22, hence position 2 in the play that follows.
    SeatsTest::Deal(1, kHand, blank);
    ClearLogs();
    As(1, [] { PlayOnTable(24, 1, kHand, 2); });
    for (int id = 1; id <= 3; ++id) {
        Use(id);
        const ItemRecordClass& table = GetTableCards();
        const int placed = table.FindByGameId(24);
        // Notes the failure and goes on instead of using a fatal check, which would leave the test
        // before the slots below are cleared and so leave them pointing at destroyed views.
        if (placed < 0) {
            ADD_FAILURE() << "not on the table, seat " << id;
            continue;
        }
        // A shift along one axis is enough to pass; that the spot is the same on every seat is
        // left to ExpectSeatsAlike.
        EXPECT_FALSE(table.At(placed).GetX() == 0.0f && table.At(placed).GetY() == 0.0f)
            << "nudged off the cards at the drop point, seat " << id;
        // With sound switched on above, the card's id in this ring is the trace that it has
        // sounded on this seat.
        EXPECT_TRUE(gState->GetPlugin()->RecentIndexRingContains(24)) << "seat " << id;
        EXPECT_EQ(Log(id).size(), 1u) << "one line, seat " << id;
    }
    ExpectSeatsAlike();
    // The seats belong to the fixture and outlive this test's views, so the pointers must go
    // before the vector is destroyed.
    for (auto& [id, seat] : seats) {
        Use(id);
        gWidgetSlots(gState).tableView = nullptr;
    }
}

// A card's arrow, and its clearing with the arrow tool's target, reach every seat as the card's put
// onto the table, which writes no line.
TEST_F(CardMovesTest, ACardsArrowAndItsClearingReachEverySeat)
{
    GiveEverySeatATableView();
    // Also expects empty logs, so each call checks at once that the change arrived and that it
    // wrote no line.
    auto expectArrow = [this](float length, int angle) {
        for (int id = 1; id <= 3; ++id) {
            Use(id);
            const ItemClass& card = GetTableCards().At(GetTableCards().FindByGameId(61));
            EXPECT_FLOAT_EQ(card.GetArrowLength(), length) << "seat " << id;
            EXPECT_EQ(card.GetArrowAngle(), angle) << "seat " << id;
            EXPECT_TRUE(Log(id).empty()) << "seat " << id << ": " << Last(id);
        }
    };
    As(1, [] {
        // Changes a copy; the card on the table gets its arrow when SetTableCardArrow passes the
        // copy on.
        ItemClass aimed = GetTableCards().At(GetTableCards().FindByGameId(61));
        aimed.SetArrowLength(0.5f);
        aimed.SetArrowAngle(44);
        SetTableCardArrow(gState->GetGame(), aimed);
    });
    expectArrow(0.5f, 44);
    As(1, [] {
        // The target is given by the card's game id, 61, although its position on the table is 0.
        gState->SetTableTargetIndex(61);
        ClearArrowToolTarget();
    });
    // Clearing sets the length to 0 and leaves the angle at 44; an arrow without length counts as
    // none.
    expectArrow(0.0f, 44);
}

TEST_F(CardMovesTest, ABlockDroppedOnAZoneKeepsItsOrderOnEverySeat)
{
    for (bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "Shift: at the bottom" : "on top");
        // The first pass empties the library, so the second needs the cards dealt again.
        Deal();
        As(1, [&] {
            Carry({11, 12, 13}, 1, kLibrary, {0, 1, 2});
            gState->SetIsShiftDown(shift);
            gState->SetZoneListOwnerId(1);
            DropCarriedCardsOnZone(kDiscard, 0);
            gState->SetIsShiftDown(false);
        });
        // The block keeps the order 11, 12, 13 in both cases, and only its side of card 23
        // changes.
        const std::vector<int> expected = shift ? std::vector<int>{23, 11, 12, 13} : std::vector<int>{11, 12, 13, 23};
        for (int id = 1; id <= 3; ++id)
            EXPECT_EQ(Ids(id, 1, kDiscard), expected) << "seat " << id;
        // Each card's line names the place it took, the same on every seat.
        EXPECT_EQ(Log(2), Log(1));
        EXPECT_EQ(Log(3), Log(1));
        // A fatal check, because the next one reads the first line and must not do so in an empty
        // log.
        ASSERT_EQ(Log(1).size(), 3u);
        // Shows which card moves first. On top it is the last one, Cedar, so that Ash, put down
        // last, ends uppermost; at the bottom it is Ash, with the others following below. Either
        // way the first move leaves 2 cards in the library and makes 2 in the discard pile.
        EXPECT_EQ(
            Log(1)[0],
            shift
                ? "Ann moves Ash from the top of his Library to the bottom of his Discard. (Library: 2, Discard: 2)"
                : "Ann moves Cedar from the bottom of his Library to the top of his Discard. (Library: 2, Discard: 2)");
        ExpectSeatsAlike();
    }
}

TEST_F(CardMovesTest, ANewCardFromTheDeckEditorReachesEverySeatAsThePickersOwn)
{
    int newId = 0;
    As(1, [&] {
        // Neither -3, the index of a blank card, nor 99 names a card of the plug-in, so both calls
        // must leave nothing carried.
        PickUpNewCard(-3, kLibraryListOwner);
        PickUpNewCard(99, kLibraryListOwner);
        EXPECT_EQ(GetNumSelectedItems(*gState), 0) << "no card of the plug-in, no card carried";
        PickUpNewCard(2, kLibraryListOwner);
        PickUpNewCard(3, kLibraryListOwner);
        // A fatal check inside the lambda leaves just the lambda: newId would stay 0 and the
        // checks after it would still run.
        ASSERT_EQ(GetNumSelectedItems(*gState), 1) << "one pick-up while cards are carried";
        const ItemClass& card = gState->GetSelectedItems().At(0);
        // Index 2 shows that the first pick-up was kept and the one for index 3 ignored, not that
        // the later replaced the earlier.
        EXPECT_EQ(card.GetCardIndex(), 2);
        EXPECT_EQ(card.GetOwnerId(), 1);
        EXPECT_EQ(card.GetControllerId(), 1);
        // Read before the drop, as card refers into the list of carried cards.
        newId = card.GetGameId();
        gState->SetZoneListOwnerId(1);
        DropCarriedCardsOnZone(kHand, 0);
    });
    for (int id = 1; id <= 3; ++id) {
        const std::vector<int> hand = Ids(id, 1, kHand);
        // front() on an empty vector is undefined, so an empty hand has to end the test here.
        ASSERT_FALSE(hand.empty()) << "seat " << id;
        EXPECT_EQ(hand.front(), newId) << "seat " << id;
    }
    // The new card must get an id that no dealt card has, since the seats find cards by game id.
    for (int id : {11, 12, 13, 21, 22, 23, 31, 32, 41, 42, 51, 61, 62})
        EXPECT_NE(newId, id);
    ExpectSeatsAlike();
}

TEST_F(CardMovesTest, AMoveToAPlaceThatIsNotThereLeavesTheCardWhereItWas)
{
    // A peer names a shared zone and a player that this seat does not have.
    for (const char* payload :
         {"1\n0\n-7\n9\n0\n0\n0\n1\n3\n21\n1\n1\n0\n0\n", "1\n0\n7\n1\n0\n0\n0\n1\n3\n21\n1\n1\n0\n0\n"}) {
        BitStream stream;
        EncodeProgramMessageString(stream, payload, ID_GENERIC, GENERICGAMETRANSFERITEMTOZONE, 1, 1, 0, true);
        Use(2);
        // Handed straight to Bob's game as if it had arrived from a peer, so none of the checks of
        // a local drop come before it.
        gState->GetGame().ReceiveGameMessage(ToPacket(stream));
        // Card 21 must still be in Ann's hand: taking it out before finding that the destination
        // is missing would lose it on this seat.
        EXPECT_EQ(Ids(2, 1, kHand), (std::vector<int>{21, 22})) << payload;
    }
    EXPECT_TRUE(Log(2).empty());
}

TEST_F(CardMovesTest, DrawingSeveralCardsWritesOneLineOnTheOtherSeats)
{
    As(1, [] { DrawCards(3); });
    EXPECT_TRUE(Log(1).empty()) << "the command that draws writes the drawer's line";
    for (int id : {2, 3})
        EXPECT_EQ(Log(id), std::vector<std::string>{"Ann draws 3 cards."}) << "seat " << id;
    for (int id = 1; id <= 3; ++id) {
        // The cards come off the top one by one, 11, 12, 13, and each goes on top of the hand,
        // which turns their order round above 21 and 22.
        EXPECT_EQ(Ids(id, 1, kHand), (std::vector<int>{13, 12, 11, 21, 22})) << "the last drawn on top, seat " << id;
        EXPECT_TRUE(Ids(id, 1, kLibrary).empty());
        EXPECT_EQ(gState->GetLastDrawnCardOwnerId(), 1);
        // This is the card's index in the plug-in, 2, not its game id, 13.
        EXPECT_EQ(gState->GetLastDrawnCardId(), 2) << "Cedar, seat " << id;
    }
    ExpectSeatsAlike();

    // More than the deck holds draws the deck; a count of 0 or below draws nothing.
    Deal();
    As(1, [] { DrawCards(10); });
    // Two cards held and the three in the library make 5; the other seven asked for are dropped.
    EXPECT_EQ(Ids(2, 1, kHand).size(), 5u);
    for (int count : {0, -4}) {
        Deal();
        As(1, [&] { DrawCards(count); });
        EXPECT_EQ(Log(1), std::vector<std::string>{"Your deck is empty, so you can't draw a card."});
        EXPECT_EQ(Ids(1, 1, kLibrary).size(), 3u);
        EXPECT_TRUE(Log(2).empty());
    }
}

// Moves that fill Bob's discard pile and the table to what they hold arrive on every seat; one card
// more stays where it was on the acting seat, with its line there alone, and nothing goes out.
TEST_F(CardMovesTest, MovesUpToTheLimitsArriveAndOneMoreStaysWhereItWas)
{
    // Stops one card short of the limit: the pile starts with card 32, so at a limit of 1000 it
    // gets 998 more. Ids from 1000 here and from 5000 on the table keep clear of the dealt cards
    // and of each other.
    for (int gameId = 1000; Ids(1, 2, kDiscard).size() + 1 < static_cast<size_t>(kMaxZoneCards); ++gameId)
        SeatsTest::Deal(2, kDiscard, Card(gameId, gameId % 5, 2));
    for (auto& [id, seat] : seats) {
        Use(id);
        // Each seat fills its own table with the same ids in the same order, or the seats would
        // differ before the first move.
        for (int gameId = 5000; GetTableCards().GetNumEntries() < ItemRecordClass::kMaxItems - 1; ++gameId)
            PutCardOnTable(Card(gameId, gameId % 5, 1));
    }
    // These two moves bring both places to exactly their limits and must still succeed.
    As(1, [this] { DropOnTab(21, 1, kHand, 0, 2, kDiscard, false); });
    As(1, [] { DrawCardToTableFunction(); });
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(Ids(id, 2, kDiscard).size(), static_cast<size_t>(kMaxZoneCards)) << "seat " << id;
        EXPECT_EQ(GetTableCards().GetNumEntries(), ItemRecordClass::kMaxItems) << "seat " << id;
    }
    ExpectSeatsAlike();

    ClearLogs();
    // Forgets what the two accepted moves sent, so that an empty list below speaks for the refused
    // ones.
    net.copies.clear();
    // Card 22 is now at position 0, since 21 has left the hand.
    As(1, [this] { DropOnTab(22, 1, kHand, 0, 2, kDiscard, false); });
    As(1, [] { DrawCardToTableFunction(); });
    EXPECT_EQ(Log(1),
              (std::vector<std::string>{"A zone holds at most 1000 cards.", "The table holds at most 1000 cards."}));
    EXPECT_TRUE(Log(2).empty());
    EXPECT_TRUE(net.copies.empty());
    EXPECT_EQ(Ids(1, 1, kHand), std::vector<int>{22});
    // Card 11 went to the table with the accepted draw; the refused one leaves 12 on top.
    EXPECT_EQ(Ids(1, 1, kLibrary), (std::vector<int>{12, 13}));
    ExpectSeatsAlike();
}

TEST_F(CardMovesTest, DrawingRefusals)
{
    As(1, [] {
        // Empties the library on Ann's seat alone, so the seats differ from here on and are not
        // compared at the end.
        gState->GetGame().GetAllDecks().ClearZone(1, kLibrary);
        DrawCardFunction();
        DrawCardToTableFunction();
    });
    // Two draws were tried, yet one line is expected between them.
    EXPECT_EQ(Log(1), std::vector<std::string>{"Your deck is empty, so you can't draw a card."});
    EXPECT_TRUE(net.copies.empty());
}

}  // namespace
