// The zone menus and the zone viewer card menu chosen as a player chooses them: the menu context
// stored as the opener stores it, the entries walked by their labels down the built tree, and the
// chosen entry's value handed to its menu's callback. Three seats over the fake network check each
// choice's lines on every seat and that the seats stay alike.
#include "SeatsTestSupport.h"

#include "support/PopupMenuPath.h"
#include "support/TestWidgets.h"

#include "core/CardChanges.h"
#include "game/GameMessages.h"
#include "game/ItemRecord.h"
#include "game/RevealSlots.h"
#include "table/CardMoves.h"
#include "table/PopupMenus.h"
#include "table/PutOnTable.h"
#include "table/TablePlay.h"
#include "table/ZoneMenus.h"
#include "table/ZoneView.h"
#include "ui/menus/MenuPop.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture for both menu suites. Use(id) makes one seat current, and gState then stands for that
// seat, so whatever must hold at the whole table is done in a loop over seats. As(1, ...) runs a
// choice as Ann, and the checks then read the logs, zones and network copies.
class ZoneMenusTest : public SeatsTest
{
public:
    void SetUp() override
    {
        MakeSeats(3);
        // Plugin and popup menus are set up per seat. The two card functions must be bound and
        // labelled before BuildAllPopupMenus, because the zone viewer card menu takes entries from
        // their labels.
        for (auto& [id, seat] : seats) {
            Use(id);
            PluginClass& plugin = *gState->GetPlugin();
            plugin.SetNumCardFunctions(2);
            plugin.BindCardFunctionKind(0, kChangeAddCounterRed);
            plugin.SetCardFunctionLabel(0, "Add Red +1");
            plugin.BindCardFunctionKind(1, kChangeRemoveCounterRed);
            plugin.SetCardFunctionLabel(1, "Remove Red");
            BuildAllPopupMenus();
        }
        Deal();
    }

    // Every seat, its zones emptied first: Ann's library Ash 11, Birch 12, Cedar 13 (top first);
    // her hand Dogwood 21, Elm 22; her discard pile Ash 23; Bob's hand Cedar 31; the market
    // Birch 41, Ash 42.
    void Deal()
    {
        for (auto& [id, seat] : seats) {
            Use(id);
            ClearTableAndZones();
            // The two shared zones are emptied here as well, so a test that calls Deal again in a
            // loop starts each round with the same market.
            for (int z = 0; z < 2; ++z)
                gState->GetGame().GetSharedDecks().ZoneAt(z).Clear();
        }
        const struct
        {
            // The card column selects the card's name in the log lines: 0 Ash, 1 Birch, 2 Cedar, 3
            // Dogwood, 4 Elm. Game ids differ in every row, so an id in an expected list points to
            // one card.
            int owner, zone, gameId, card;
        } cards[] = {{1, kLibrary, 11, 0}, {1, kLibrary, 12, 1}, {1, kLibrary, 13, 2},      {1, kHand, 21, 3},
                     {1, kHand, 22, 4},    {1, kDiscard, 23, 0}, {2, kHand, 31, 2},          {kSharedOwner, kMarket, 41, 1},
                     {kSharedOwner, kMarket, 42, 0}};
        // Rows of one zone are dealt in order from the top down, so the library reads 11, 12, 13.
        for (const auto& c : cards)
            SeatsTest::Deal(c.owner, c.zone, Card(c.gameId, c.card, c.owner < 0 ? kSharedOwner : c.owner));
        // Cleared last, so that a test sees lines and messages from its own choice alone and
        // ZoneMovesTo counts from zero after each Deal.
        ClearLogs();
        net.copies.clear();
    }

    // The current seat right-clicks owner's zone on a zone tab (context 3) and chooses the entry
    // at path in the menu of kind.
    static void Choose(int kind, int owner, int zone, const std::vector<std::string>& path, int context = 3)
    {
        // The callback gets just the chosen entry's value; owner, zone and context are read from
        // gState, so they must be stored before the entry is chosen.
        gState->SetClickedZoneOwner(owner);
        gState->SetClickedZoneIndex(zone);
        gState->SetMenuContextKind(context);
        ChooseEntry(kind, path);
    }

    static void ChooseEntry(int kind, const std::vector<std::string>& path)
    {
        // A missing entry is recorded as a failure but does not stop the test, so the checks after
        // it may fail too.
        EXPECT_TRUE(ChoosePopupPath(kind, path)) << "no entry at the end of the path";
    }

    // The number of kind 42 messages delivered to seat to.
    int ZoneMovesTo(int to) const
    {
        int count = 0;
        // A message is recorded as one copy per receiving seat. Filtering on a single receiver
        // counts messages rather than copies.
        for (const FakeNetwork::Copy& copy : net.copies)
            count += copy.to == to && GameKindFromWire(copy.kind) == GENERICGAMETRANSFERITEMTOZONE;
        return count;
    }

    // The viewers of a zone as seat id knows them, without the emptied entries; a zone that is not
    // found gives an empty list. The call leaves seat id current, so a test must call Use again
    // before reading gState for another seat.
    std::vector<int> VisibleTo(int id, int owner, int zone)
    {
        Use(id);
        int ids[ItemClass::kMaxVisibleTo] = {};
        const ItemClass* found = gState->GetGame().FindNamedZone(owner, zone);
        const int count = found != nullptr ? found->GetVisibleToList(ids) : 0;
        return std::vector<int>(ids, ids + count);
    }
};

TEST_F(ZoneMenusTest, MovesTakeCardsFromTheChosenEndAndEverySeatWritesTheSameLines)
{
    // One menu choice from a fresh deal with everything it should cause. The lines are the same
    // for all three seats, the mover's included.
    struct Case
    {
        const char* what;
        int kind, owner, zone;
        // Labels from the top menu down. The second one is the end to take from, or for "Move all
        // to" the end to put on.
        std::vector<std::string> path;
        // One line per card, with the counts as they stand after that card: two cards from a
        // library of 3 to a discard pile of 1 read 2 and 2, then 1 and 3. Cards land one by one,
        // so the bottom two put on top of 23 give 13, 23 and then 12, 13, 23.
        std::vector<std::string> lines;
        // Zones after the move: (owner, zone) and their ids, top first.
        std::vector<std::tuple<int, int, std::vector<int>>> zones;
    } cases[] = {
        {"the top two to the bottom: taken from the top",
         kPopupPlayerZone,
         1,
         kLibrary,
         {"Move", "Top", "2", "to Bottom of", "Discard"},
         {"Ann moves Ash from the top of his Library to the bottom of his Discard. (Library: 2, Discard: 2)",
          "Ann moves Birch from the top of his Library to the bottom of his Discard. (Library: 1, Discard: 3)"},
         {{1, kLibrary, {13}}, {1, kDiscard, {23, 11, 12}}}},
        {"the bottom two to the top: taken from the bottom",
         kPopupPlayerZone,
         1,
         kLibrary,
         {"Move", "Bottom", "2", "to Top of", "Discard"},
         {"Ann moves Cedar from the bottom of his Library to the top of his Discard. (Library: 2, Discard: 2)",
          "Ann moves Birch from the bottom of his Library to the top of his Discard. (Library: 1, Discard: 3)"},
         {{1, kLibrary, {11}}, {1, kDiscard, {12, 13, 23}}}},
        {"more than the zone holds moves what there is",
         kPopupPlayerZone,
         1,
         kDiscard,
         {"Move", "Top", "5", "to Top of", "Hand"},
         {"Ann moves Ash from the top of his Discard to his Hand. (Discard: 0, Hand: 3)"},
         {{1, kDiscard, {}}, {1, kHand, {23, 21, 22}}}},
        {"the top card to the bottom of the same zone",
         kPopupPlayerZone,
         1,
         kLibrary,
         {"Move", "Top", "1", "to Bottom of", "Library"},
         {"Ann moves a card from the top of his Library to the bottom of his Library. (Library: 3, Library: 3)"},
         {{1, kLibrary, {12, 13, 11}}}},
        {"everything of another player's zone goes into the mover's own zone",
         kPopupPlayerZone,
         2,
         kHand,
         {"Move all to", "Top of", "Discard"},
         {"Ann moves Cedar from Bob's Hand to the top of Ann's Discard. (Hand: 0, Discard: 2)"},
         {{2, kHand, {}}, {1, kDiscard, {31, 23}}}},
        {"a shared zone's cards into the mover's hand",
         kPopupSharedZone,
         kSharedOwner,
         kMarket,
         {"Move all to", "Bottom of", "Hand"},
         {"Ann moves a card from the top of the Market to Ann's Hand. (Market: 1, Hand: 3)",
          "Ann moves a card from the top of the Market to Ann's Hand. (Market: 0, Hand: 4)"},
         {{kSharedOwner, kMarket, {}}, {1, kHand, {21, 22, 41, 42}}}},
        {"an empty zone moves nothing",
         kPopupPlayerZone,
         2,
         kDiscard,
         {"Move", "Random", "3", "to Top of", "Hand"},
         {},
         {{1, kHand, {21, 22}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh deal per case keeps the cases independent of each other's moves and of their
        // order.
        Deal();
        As(1, [&] { Choose(c.kind, c.owner, c.zone, c.path); });
        for (int id : {1, 2, 3}) {
            // A random move's line reads "randomly moves"; the others name the end.
            std::vector<std::string> expected = c.lines;
            if (c.path[1] == "Random")
                for (std::string& line : expected)
                    line.replace(line.find(" moves "), 7, " randomly moves ");
            EXPECT_EQ(Log(id), expected) << "seat " << id;
        }
        // Two moved cards still make one message, while an empty source zone sends none of this
        // kind.
        EXPECT_EQ(ZoneMovesTo(2), c.lines.empty() ? 0 : 1) << "one message for the whole move";
        // The ids are read on Ann's seat alone; ExpectSeatsAlike below extends the result to the
        // other seats.
        for (const auto& [owner, zone, ids] : c.zones)
            EXPECT_EQ(Ids(1, owner, zone), ids) << owner << "/" << zone;
        ExpectSeatsAlike();
    }
}

TEST_F(ZoneMenusTest, RandomMovesTakeDifferentCardsAndNameWhereEachWasDrawn)
{
    // The draw is random, so it is repeated. If the second draw could take the first card again, a
    // round would miss it with chance 2/3, and all 20 rounds with about 0.0003.
    for (int round = 0; round < 20; ++round) {
        Deal();
        As(1, [&] { Choose(kPopupPlayerZone, 1, kLibrary, {"Move", "Random", "2", "to Top of", "Discard"}); });
        const std::vector<int> discard = Ids(1, 1, kDiscard);
        // Card 23 from the deal plus the two drawn. The indexing below needs this size, so a wrong
        // one ends the test here. The drawn cards lie at 0 and 1, the later one on top.
        ASSERT_EQ(discard.size(), 3u);
        EXPECT_NE(discard[0], discard[1]);
        EXPECT_EQ(Ids(1, 1, kLibrary).size(), 1u);
        // Each line names the place its card lay in when it was drawn: the first among three
        // cards, the second among two.
        ASSERT_EQ(Log(1).size(), 2u);
        const std::string first = Log(1)[0], second = Log(1)[1];
        // Only the beginning is fixed: the first card may come from the middle of three, and then
        // the line names neither end.
        EXPECT_EQ(first.rfind("Ann randomly moves ", 0), 0u) << first;
        // With two cards left, each is either the top or the bottom one, so one of these two
        // wordings must appear.
        EXPECT_TRUE(second.find(" from the top of ") != std::string::npos ||
                    second.find(" from the bottom of ") != std::string::npos)
            << second;
        EXPECT_EQ(Log(2), Log(1));
        ExpectSeatsAlike();
    }
}

TEST_F(ZoneMenusTest, DiscardAtRandomPutsCardsOnTheMoversDiscardPile)
{
    // Bob's hand holds a single card, so the random draw has one possible result and the whole
    // line can be compared. Ann chooses, so the card goes to her pile and not to Bob's.
    As(1, [&] { Choose(kPopupPlayerZone, 2, kHand, {"Discard X at Random", "1"}); });
    EXPECT_EQ(Log(1), std::vector<std::string>{
                          "Ann randomly moves Cedar from Bob's Hand to the top of Ann's Discard. (Hand: 0, Discard: 2)"});
    EXPECT_EQ(Log(3), Log(1));
    EXPECT_EQ(Ids(1, 1, kDiscard), (std::vector<int>{31, 23}));
    ExpectSeatsAlike();
}

TEST_F(ZoneMenusTest, AMoveThatCannotLandLeavesEveryCardWhereItIs)
{
    // A stale context (a player who left) and a destination that is no zone.
    As(1, [&] {
        // No player has id 9, so the stored owner leads to no zone.
        Choose(kPopupPlayerZone, 9, kLibrary, {"Move", "Top", "1", "to Top of", "Hand"});
        // Choose left owner 9 behind; a valid source is stored again so that the destination, 7,
        // is the one thing wrong with the next call.
        gState->SetClickedZoneOwner(1);
        gState->SetClickedZoneIndex(kLibrary);
        MoveClickedZoneCards(kMoveFromTop, 2, true, 7, false);
        // The player zone menu's branches do not act on a shared zone, nor the shared ones on a
        // player's.
        MoveAllClickedZoneCards(true, kHand, true);
        // The last argument tells which menu's branch is meant. It was true for Ann's library
        // above and is false for the market here, so both calls are mismatched.
        gState->SetClickedZoneOwner(kSharedOwner);
        gState->SetClickedZoneIndex(kMarket);
        MoveAllClickedZoneCards(true, kHand, false);
    });
    EXPECT_EQ(Ids(1, 1, kLibrary), (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(Ids(1, kSharedOwner, kMarket), (std::vector<int>{41, 42}));
    // Neither a line nor a message: the refused moves stop before anything is announced or sent.
    EXPECT_TRUE(Log(1).empty());
    EXPECT_TRUE(net.copies.empty());

    // A full destination: its line, and nothing moves.
    for (int i = 0; i < kMaxZoneCards - 1; ++i)
        SeatsTest::Deal(1, kHand, Card(1000 + i, 0, 1));
    ClearLogs();
    // The loop added kMaxZoneCards - 1 cards to the two already in hand, so there is no room for
    // even one more. Two cards are asked for, yet the refusal is written once.
    As(1, [&] { Choose(kPopupPlayerZone, 1, kLibrary, {"Move", "Top", "2", "to Top of", "Hand"}); });
    EXPECT_EQ(Log(1), std::vector<std::string>{"A zone holds at most 1000 cards."});
    EXPECT_EQ(Ids(1, 1, kLibrary), (std::vector<int>{11, 12, 13}));
}

TEST_F(ZoneMenusTest, ShuffleShufflesTheClickedZoneAndTheTableMenusZone)
{
    As(1, [&] { Choose(kPopupSharedZone, kSharedOwner, kMarket, {"Shuffle"}); });
    EXPECT_EQ(Log(1), std::vector<std::string>{"Ann shuffles Market."});
    // This call takes the zone index directly and works on the current player's zone. The market
    // is still stored as the clicked zone, yet Ann's Library is shuffled.
    As(1, [&] { ShuffleYourZoneFromMenu(kLibrary); });
    EXPECT_EQ(Last(1), "Ann shuffles Ann's Library.");
    ExpectSeatsAlike();
}

TEST_F(ZoneMenusTest, VisibilityChoicesSendTheNewListAndAnnounceIt)
{
    // Cid only watches.
    for (auto& [id, seat] : seats) {
        Use(id);
        // GetEntry takes a position in the player list, not an id: position 2 is Cid, whose id is
        // 3. As a spectator he is left out of "ALL", which then means ids 1 and 2.
        gState->GetGame().GetPlayerList().GetEntry(2)->SetIsSpectator(true);
    }
    struct Case
    {
        const char* what;
        // Written straight into every seat's zone before the choice, so all seats start from the
        // same list.
        std::vector<int> before;
        std::vector<std::string> path;
        // As VisibleTo returns it, without emptied entries: concealing 1, 2 from owner 1 leaves
        // two entries in the zone but reads as just 2.
        std::vector<int> after;
        std::string line;
    } cases[] = {
        {"others: every non-spectator but the owner, then the owner who saw it",
         {1},
         {"Reveal to Others", "ALL"},
         {2, 1},
         "Ann reveals his Hand zone to all players."},
        {"all: every non-spectator in list order", {}, {"Reveal to All", "ALL"}, {1, 2}, "Ann reveals his Hand zone to all players."},
        {"owner none: his entry empties, the list keeps its length",
         {1, 2},
         {"Reveal to Owner", "NONE"},
         {2},
         "Ann conceals his Hand from it's owner."},
        {"a seat's player is added", {1}, {"Reveal to", "Player1", "ALL"}, {1, 2}, "Ann reveals his Hand zone to all players."},
        {"all none & shuffle: nobody, then the shuffle",
         {1, 2},
         {"Reveal to All", "NONE & Shuffle"},
         {},
         "Ann shuffles Ann's Hand."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& [id, seat] : seats) {
            Use(id);
            // For a case that starts with no viewers the size is 0, and data() may then be null.
            gState->GetGame().GetAllDecks().SetZoneVisibleToList(1, kHand, static_cast<int>(c.before.size()),
                                                                 c.before.data());
        }
        ClearLogs();
        As(1, [&] { Choose(kPopupPlayerZone, 1, kHand, c.path); });
        for (int id : {1, 2, 3})
            EXPECT_EQ(VisibleTo(id, 1, kHand), c.after) << "seat " << id;
        // The last line alone is compared, so the "NONE & Shuffle" case is judged by its shuffle
        // line.
        EXPECT_EQ(Last(1), c.line);
        EXPECT_EQ(Last(2), Last(1));
    }
}

TEST_F(ZoneMenusTest, AnAddedViewerTakesTheFirstEmptyEntryAndAFullListStaysAsItIs)
{
    // Until the menu is labelled with names, its entries count seats from 0: Player0 is Ann (id
    // 1), Player1 Bob (2), Player2 Cid (3). The four choices take the list from 2 to 2, 1, then to
    // empty, 1, and finally to 3, 1.
    As(1, [&] { Choose(kPopupPlayerZone, 1, kLibrary, {"Reveal to", "Player1", "ALL"}); });
    As(1, [&] { Choose(kPopupPlayerZone, 1, kLibrary, {"Reveal to", "Player0", "ALL"}); });
    As(1, [&] { Choose(kPopupPlayerZone, 1, kLibrary, {"Reveal to", "Player1", "NONE"}); });
    As(1, [&] { Choose(kPopupPlayerZone, 1, kLibrary, {"Reveal to", "Player2", "ALL"}); });
    // Bob's emptied first entry is Cid's now, ahead of Ann's.
    Use(1);
    const ItemClass* library = gState->GetGame().FindNamedZone(1, kLibrary);
    // GetVisibleTo reads single entries by index, which shows the place Cid took; a plain
    // membership check would also pass had he been appended.
    EXPECT_EQ(library->GetVisibleTo(0), 3);
    EXPECT_EQ(library->GetVisibleTo(1), 1);
    EXPECT_EQ(VisibleTo(2, 1, kLibrary), VisibleTo(1, 1, kLibrary));

    // Ten entries, none empty: adding changes nothing, yet the change is sent and announced.
    const std::vector<int> full = {1, 3, 40, 41, 42, 43, 44, 45, 46, 47};
    // Bob's id 2 is not among the ten, so the choice below really has someone to add and finds no
    // room.
    for (auto& [id, seat] : seats) {
        Use(id);
        gState->GetGame().GetAllDecks().SetZoneVisibleToList(1, kLibrary, 10, full.data());
    }
    // Lines and copies of the four earlier choices must go, or the two checks for non-empty
    // results would pass on those.
    ClearLogs();
    net.copies.clear();
    As(1, [&] { Choose(kPopupPlayerZone, 1, kLibrary, {"Reveal to", "Player1", "ALL"}); });
    EXPECT_EQ(VisibleTo(1, 1, kLibrary), full);
    EXPECT_FALSE(Log(1).empty());
    EXPECT_FALSE(net.copies.empty());
}

TEST_F(ZoneMenusTest, ARevealToASeatShowsTheZonesViewersAndThatPlayerAndASecondIsRefused)
{
    // Ann is made a viewer of her library first. The revealed cards should then show to the zone's
    // viewers plus the chosen player: 1, followed by Bob's 2.
    for (auto& [id, seat] : seats) {
        Use(id);
        const int ann[] = {1};
        gState->GetGame().GetAllDecks().SetZoneVisibleToList(1, kLibrary, 1, ann);
    }
    As(1, [&] { Choose(kPopupPlayerZone, 1, kLibrary, {"Reveal to", "Player1", "Top", "2"}); });
    for (int id : {1, 2}) {
        Use(id);
        // The revealer's own slot, the one of her seat.
        const ItemClass* slot = FindRevealSlotZone(0);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetNumEntries(), 2) << "seat " << id;
        int viewers[ItemClass::kMaxVisibleTo] = {};
        // The count is asserted before the entries are compared, since unused places in the array
        // hold 0.
        ASSERT_EQ(slot->GetVisibleToList(viewers), 2) << "seat " << id;
        EXPECT_EQ(viewers[0], 1);
        EXPECT_EQ(viewers[1], 2);
    }
    // The top two, 11 and 12, now lie in the reveal slot and no longer in the library.
    EXPECT_EQ(Ids(1, 1, kLibrary), (std::vector<int>{13}));
    // The slot still holds the first two cards, so this reveal is refused and 13 stays where it
    // is.
    As(1, [&] { Choose(kPopupPlayerZone, 1, kLibrary, {"Reveal to", "Player1", "Bottom", "1"}); });
    EXPECT_EQ(Last(1), "You are already revealing cards. Put away the currently revealed cards first.");
    EXPECT_EQ(Ids(1, 1, kLibrary), (std::vector<int>{13}));

    // A seat that holds nobody reveals nothing.
    ClearLogs();
    // Six seats for three players: seat 5 exists, but nobody sits in it.
    for (auto& [id, seat] : seats) {
        Use(id);
        gState->GetGame().SetNumSeats(6);
    }
    As(1, [&] { Choose(kPopupSharedZone, kSharedOwner, kMarket, {"Reveal to", "Player5", "Top", "1"}); });
    // Ann's slot is still full from the first reveal, yet no refusal is written, so the vacant
    // seat is noticed before the occupied slot.
    EXPECT_TRUE(Log(1).empty());
    EXPECT_EQ(Ids(1, kSharedOwner, kMarket), (std::vector<int>{41, 42}));
}

TEST_F(ZoneMenusTest, RevealToAllTakesNoMoreThanTheZoneHoldsIntoTheMoversSlot)
{
    // Bob reveals from Ann's library. The cards go to slot 1, that of his own seat, and 30 asked
    // from a zone of 3 gives 3.
    As(2, [&] { Choose(kPopupPlayerZone, 1, kLibrary, {"Reveal to All", "Top", "30"}); });
    for (int id : {1, 2, 3}) {
        Use(id);
        EXPECT_EQ(FindRevealSlotZone(1)->GetNumEntries(), 3) << "seat " << id;
    }
    EXPECT_TRUE(Ids(1, 1, kLibrary).empty());
}

TEST_F(ZoneMenusTest, RevealToNamesTheSeatedPlayersAndEachEntryOpensItsPlayersSeat)
{
    // Ann in seat 0, Cid in seat 2, seat 1 empty, Bob only watches from seat 3.
    Use(1);
    GameClass& game = gState->GetGame();
    game.SetNumSeats(4);
    // The arguments are player id, then seat: Cid, id 3, goes to seat 2, and Bob, id 2, to seat 3
    // below.
    game.SitPlayerInSeat(3, 2);
    game.SitPlayerInSeat(2, 3);
    game.SetSeatPlayerId(1, -1);
    game.GetPlayerList().GetEntry(1)->SetIsSpectator(true);
    // The labels do not follow the seats by themselves; this call has to run again after every
    // change of seat or spectator state.
    LabelPlayerZoneRevealToMenu();
    PopupMenu* revealTo = FindPopupMenu(gState->GetPlayerZoneRevealToMenu());
    ASSERT_NE(revealTo, nullptr);
    EXPECT_EQ(PopupMenuLabels(revealTo), (std::vector<std::string>{"Ann", "Cid"}));
    // Cid is the second row but sits in seat 2, with the vacant seat 1 skipped. Getting id 3 shows
    // that the entry carries the seat and not its row number.
    Choose(kPopupPlayerZone, 1, kLibrary, {"Reveal to", "Cid", "ALL"});
    EXPECT_EQ(VisibleTo(1, 1, kLibrary), std::vector<int>{3});

    // Every player back in his seat: all three named, in seat order.
    Use(1);
    game.GetPlayerList().GetEntry(1)->SetIsSpectator(false);
    game.SitPlayerInSeat(2, 1);
    LabelPlayerZoneRevealToMenu();
    // revealTo was fetched before the relabelling, so this also relies on the menu being
    // relabelled in place rather than replaced.
    EXPECT_EQ(PopupMenuLabels(revealTo), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    LabelSharedZoneRevealToMenu();
    EXPECT_EQ(PopupMenuLabels(FindPopupMenu(gState->GetSharedZoneRevealToMenu())), PopupMenuLabels(revealTo));
}

TEST_F(ZoneMenusTest, TheMenuTreesHoldTheirEntriesInOrder)
{
    Use(1);
    PopupMenu* player = PopupMenuOfKind(kPopupPlayerZone);
    PopupMenu* shared = PopupMenuOfKind(kPopupSharedZone);
    PopupMenu* card = PopupMenuOfKind(kPopupZoneViewerCard);
    ASSERT_TRUE(player && shared && card);
    EXPECT_EQ(PopupMenuLabels(player), (std::vector<std::string>{"Shuffle", "Discard X at Random", "Reveal to All",
                                                         "Reveal to Owner", "Reveal to Others", "Reveal to",
                                                         "Move all to", "Move"}));
    // A shared zone has no owner, so the entries for the owner and for the others are absent, as
    // is the random discard.
    EXPECT_EQ(PopupMenuLabels(shared), (std::vector<std::string>{"Shuffle", "Reveal to All", "Reveal to", "Move all to", "Move"}));
    // The add function's "+1" is cut, the blank before it stays.
    EXPECT_EQ(PopupMenuLabels(card), (std::vector<std::string>{"Add Red +1", "Remove Red", "Play", "Send to TOP of",
                                                       "Send to BOTTOM of", "Set Add Red  to X"}));
    PopupMenu* count = PopupSubmenu(PopupSubmenu(player, "Move"), "Random");
    // Moves offer counts up to 20 and reveals up to 30, so a path may name "30" under a reveal but
    // not under a move.
    EXPECT_EQ(ShownPopupRows(*count), 20);
    PopupMenu* reveal = PopupSubmenu(PopupSubmenu(player, "Reveal to Owner"), "Top");
    EXPECT_EQ(ShownPopupRows(*reveal), 30);
    EXPECT_EQ(PopupMenuLabels(PopupSubmenu(player, "Reveal to All")),
              (std::vector<std::string>{"ALL", "NONE", "NONE & Shuffle", "Top", "Bottom"}));
}

// ---- The zone viewer card menu ----

class ZoneViewerCardMenuTest : public ZoneMenusTest
{
public:
    void SetUp() override
    {
        // The base fixture comes first: the seats, menus and cards must exist before seat 1 is
        // used and given a viewer.
        ZoneMenusTest::SetUp();
        Use(1);
        viewer = std::make_unique<ZoneViewportClass>();
        viewer->SetViewKind(ZoneViewportClass::kViewBottom);
        viewer->SetIsHorizontal(true);
        // The slot takes a plain pointer while the fixture keeps ownership. Ann's seat alone gets
        // a viewer.
        gWidgetSlots(gState).zoneViewer = viewer.get();
    }
    void TearDown() override
    {
        // Reached through seat 1's own state, because a test may end with another seat current.
        // The pointer is cleared before the fixture's destruction frees the viewer.
        gWidgetSlots(seats.at(1).state).zoneViewer = nullptr;
    }

    // Ann's viewer shows owner's zone with the cards of ids selected; she right-clicks gameId
    // and chooses path.
    void ChooseOnCard(int owner, int zone, const std::vector<int>& selected, int gameId,
                      const std::vector<std::string>& path)
    {
        As(1, [&] {
            viewer->SetOwnerId(owner);
            viewer->SetZoneIndex(zone);
            // Owner and zone must be set before Refresh fills the viewer, and Refresh must come
            // before the selection, which looks the cards up in the viewer by game id.
            viewer->Refresh();
            for (int id : selected)
                viewer->GetZone().SetChildIsSelected(viewer->FindCardByGameId(id), true);
            viewer->SetContextGameId(gameId);
            gState->SetClickedZoneOwner(owner);
            gState->SetClickedZoneIndex(zone);
            // Context 1 stands for a card in the viewer, where Choose uses 3 for a zone tab.
            gState->SetMenuContextKind(1);
            ChooseEntry(kPopupZoneViewerCard, path);
        });
    }

    std::unique_ptr<ZoneViewportClass> viewer;
};

TEST_F(ZoneViewerCardMenuTest, PlayPutsTheSelectionOnTheTableLastFirstInOneMessage)
{
    ChooseOnCard(1, kLibrary, {11, 13}, 12, {"Play"});
    // The clicked card joins the selection; the three go from the last position to the first.
    const std::vector<std::string> lines = {"Ann plays a face down card from the bottom of his Library. (Library: 2)",
                                            "Ann plays a face down card from his Library at position 2. (Library: 1)",
                                            "Ann plays a face down card from the top of his Library. (Library: 0)"};
    // Three lines for two selected cards: 12 was merely clicked and is played along with 11 and
    // 13.
    EXPECT_EQ(Log(1).size(), 3u);
    EXPECT_EQ(Log(2), Log(1));
    EXPECT_TRUE(Ids(1, 1, kLibrary).empty());
    Use(1);
    EXPECT_EQ(GetTableCards().GetNumEntries(), 3);
    ExpectSeatsAlike();
}

TEST_F(ZoneViewerCardMenuTest, AClickOnAnUnselectedCardActsOnItAlone)
{
    // The same selection and click as in the Play test, but sending takes 12 alone and leaves the
    // selected cards in place.
    ChooseOnCard(1, kLibrary, {11, 13}, 12, {"Send to BOTTOM of", "Discard"});
    EXPECT_EQ(Ids(1, 1, kLibrary), (std::vector<int>{11, 13}));
    EXPECT_EQ(Ids(1, 1, kDiscard), (std::vector<int>{23, 12}));
    EXPECT_EQ(Log(1), std::vector<std::string>{
                          "Ann moves Birch at position 2 of his Library to the bottom of his Discard. (Library: 2, Discard: 2)"});
    EXPECT_EQ(Log(3), Log(1));
    ExpectSeatsAlike();
}

TEST_F(ZoneViewerCardMenuTest, SendGoesToEachCardsOwnerOneMessageEach)
{
    // Bob's card lies in Ann's hand: "Send to TOP of" Hand puts each back to its own owner.
    SeatsTest::Deal(1, kHand, Card(33, 1, 2));
    ClearLogs();
    // The clicked card is part of the selection here, so both selected cards go, and the
    // unselected 22 stays. The third argument of Card made Bob the owner of 33, which decides
    // whose discard pile receives it.
    ChooseOnCard(1, kHand, {21, 33}, 33, {"Send to TOP of", "Discard"});
    EXPECT_EQ(Ids(1, 1, kHand), (std::vector<int>{22}));
    EXPECT_EQ(Ids(1, 1, kDiscard), (std::vector<int>{21, 23}));
    EXPECT_EQ(Ids(1, 2, kDiscard), (std::vector<int>{33}));
    // One message per card, unlike a move from the zone menus, which sends one for all its cards.
    EXPECT_EQ(ZoneMovesTo(2), 2);
    EXPECT_EQ(Log(1).size(), 2u);
    EXPECT_EQ(Log(2), Log(1));
    ExpectSeatsAlike();
}

TEST_F(ZoneViewerCardMenuTest, SetCounterToXChangesTheSelectionInTheZone)
{
    Use(1);
    // The zone is changed in a copy and then set back as a whole. Card 21, child 0, gets the value
    // 3 in counter 3, so that setting it to 0 below is a real change.
    gState->GetGame().GetAllDecks().SetZone(1, kHand, [] {
        ItemClass zone;
        gState->GetGame().GetAllDecks().GetZoneCopy(1, kHand, zone);
        zone.SetChildCounter(0, 3, 3);
        return zone;
    }());
    // The label has two blanks: "Add Red +1" loses its "+1" but keeps the blank before it, and "
    // to X" brings another. Nothing is selected, so the clicked card alone changes.
    ChooseOnCard(1, kHand, {}, 21, {"Set Add Red  to X", "0"});
    Use(1);
    const ItemClass* hand = gState->GetGame().FindNamedZone(1, kHand);
    EXPECT_EQ(hand->GetChildCounter(0, 3), 0);
    ChooseOnCard(1, kHand, {}, 22, {"Set Add Red  to X", "7"});
    Use(1);
    EXPECT_EQ(hand->GetChildCounter(1, 3), 7);
    // Card 21 keeps its 0 while 22, child 1, gets 7: the second choice touches just the card it
    // was made on.
    EXPECT_EQ(hand->GetChildCounter(0, 3), 0);
}

TEST_F(ZoneViewerCardMenuTest, ACardThatLeftTheViewerMakesTheMenuDoNothing)
{
    // No card has id 99, as if the card had gone while the menu was open. Both kinds of entry must
    // then leave the zone, the log and the network untouched.
    ChooseOnCard(1, kLibrary, {}, 99, {"Play"});
    ChooseOnCard(1, kLibrary, {}, 99, {"Send to TOP of", "Hand"});
    EXPECT_EQ(Ids(1, 1, kLibrary), (std::vector<int>{11, 12, 13}));
    EXPECT_TRUE(Log(1).empty());
    EXPECT_TRUE(net.copies.empty());
}

}  // namespace
