// The table actions of the plug-in's general functions seen from every seat: card transfers,
// turning all of one's cards and clearing the markings.
#include "SeatsTestSupport.h"

#include "core/CardChanges.h"
#include "core/Random.h"
#include "table/PluginFunctionActions.h"
#include "table/PutOnTable.h"
#include "table/TableView.h"

namespace {

// Runs transfers, turn-all and clear-markings functions as one seat, then compares the outcome on
// every seat. SetUp deals the same cards to all seats, and RunTransfer defines and runs a transfer
// as Ann. Use(id) picks the seat whose state the global accessors then read, so checks select a
// seat before they look at its table or dump its game.
class GeneralFunctionsTest : public SeatsTest
{
public:
    // Three players in four seats (seat 3 empty).
    void SetUp() override
    {
        // Player ids start at 1 but seat numbers at 0: Ann, id 1, sits in seat 0 and Bob, id 2, in
        // seat 1. Seat 3 stays empty for the transfers that must be refused.
        MakeSeats(3, 4);
        Deal();
    }

    // Every seat: Ann's library Ash 11, Birch 12, Cedar 13; her hand Dogwood 21, Elm 22; her
    // discard pile Ash 23; Bob's discard pile Birch 32 and an empty library; the market Birch 41,
    // Ash 42; the pool Elm 51; on the table Ann's Dogwood 61 and Bob's Elm 63.
    void Deal()
    {
        // A row gives owner, zone, game id and card index, with Ash as 0 up to Elm as 4. Rows of
        // one zone run from top to bottom, so 11 is the top of Ann's library and 13 its bottom.
        DealAnew({{1, kLibrary, 11, 0},
                  {1, kLibrary, 12, 1},
                  {1, kLibrary, 13, 2},
                  {1, kHand, 21, 3},
                  {1, kHand, 22, 4},
                  {1, kDiscard, 23, 0},
                  {2, kDiscard, 32, 1},
                  {kSharedOwner, kMarket, 41, 1},
                  {kSharedOwner, kMarket, 42, 0},
                  {kSharedOwner, kPool, 51, 4}});
        // Each seat holds its own table, so the two cards are laid once per seat.
        for (auto& [id, seat] : seats) {
            Use(id);
            PutCardOnTable(Card(61, 3, 1));
            PutCardOnTable(Card(63, 4, 2));
        }
    }

    // Transfer slot 0 of the acting seat's plug-in.
    struct Transfer
    {
        // An owner is a seat number from 0, or one of the constants for the performer, the shared
        // zones and the table; it is not a player id.
        int sourceOwner, sourceZone;
        // 'T', 'B' and 'R' stand for top, bottom and random.
        char sourcePosition;
        int destOwner, destZone;
        // For the table this is 'D' for face down or 'U' for face up instead of an end of a zone.
        char destPosition;
    };
    // Writes to the plug-in of whichever seat is current, so it has to be called inside As for the
    // seat that will run the transfer.
    void Define(const Transfer& t)
    {
        PluginClass& plugin = *gState->GetPlugin();
        plugin.SetTransferSourceOwner(0, t.sourceOwner);
        plugin.SetTransferSourceZone(0, t.sourceZone);
        plugin.SetTransferSourcePosition(0, t.sourcePosition);
        plugin.SetTransferDestinationOwner(0, t.destOwner);
        plugin.SetTransferDestinationZone(0, t.destZone);
        plugin.SetTransferDestinationPosition(0, t.destPosition);
    }
    // Definition and run share one As call, so the function run as seat 1 finds the slot that was
    // just filled.
    void RunTransfer(const Transfer& t)
    {
        As(1, [&] {
            Define(t);
            RunPluginGeneralFunction(0);
        });
    }

    // The current seat's table card with gameId; null when it is not on the table.
    static const ItemClass* OnTable(int gameId)
    {
        // The pointer leads into the current seat's card list; use it before that list changes.
        const int i = GetTableCards().FindByGameId(gameId);
        return i >= 0 ? &GetTableCards().At(i) : nullptr;
    }
};

TEST_F(GeneralFunctionsTest, ATransferMovesOneCardTheSameWayOnEverySeat)
{
    struct Case
    {
        const char* what;
        Transfer transfer;
        // The owner here is a player id, unlike in the transfer: seat 1 as the destination of the
        // second case is owner 2, Bob.
        int owner, zone;
        // In the third case 22, the bottom of the hand, goes on top of 11, 12, 13 and gives 22,
        // 11, 12, 13.
        std::vector<int> ids;  // the destination zone afterwards, top first
        // The counts are those after the move: a library of 3 becomes 2 and a discard pile of 1
        // becomes 2. A card going from hand to library is not named, only called "a card".
        std::string line;      // Ann's; the others' the same
    } cases[] = {
        {"the top of the library to the top of the discard pile",
         {kTransferPerformer, kLibrary, 'T', kTransferPerformer, kDiscard, 'T'},
         1,
         kDiscard,
         {11, 23},
         "Ann moves Ash from the top of his Library to the top of his Discard. (Library: 2, Discard: 2)"},
        {"to the bottom of the player in a seat: the bottom on every seat",
         {kTransferPerformer, kLibrary, 'T', 1, kDiscard, 'B'},
         2,
         kDiscard,
         {32, 11},
         "Ann moves Ash from the top of Ann's Library to the bottom of Bob's Discard. (Library: 2, Discard: 2)"},
        {"the performer's seat named by number, the bottom of the source",
         {0, kHand, 'B', kTransferPerformer, kLibrary, 'T'},
         1,
         kLibrary,
         {22, 11, 12, 13},
         "Ann moves a card from his Hand to the top of his Library. (Hand: 1, Library: 4)"},
        {"shared zone to shared zone",
         {kTransferShared, kMarket, 'T', kTransferShared, kPool, 'B'},
         kSharedOwner,
         kPool,
         {51, 41},
         "Ann moves Birch from the top of the Market to the bottom of Pool. (Market: 1, Pool: 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A transfer changes the zones, so each case needs a new deal for its expected ids and
        // counts to hold.
        Deal();
        RunTransfer(c.transfer);
        for (int id = 1; id <= 3; ++id) {
            EXPECT_EQ(Ids(id, c.owner, c.zone), c.ids) << "seat " << id;
            // Comparing with a list of one also fails when a seat writes the line twice, such as
            // once for its own action and once for a received one.
            EXPECT_EQ(Log(id), std::vector<std::string>{c.line}) << "seat " << id;
        }
        ExpectSeatsAlike();
    }
}

TEST_F(GeneralFunctionsTest, ATransferToTheTableLaysTheCardAtTheCentreFaceUpOrDown)
{
    for (char face : {'D', 'U'}) {
        SCOPED_TRACE(face);
        Deal();
        // The bottom of the library is Cedar 13, which leaves 11 and 12 behind. The table has no
        // zones to choose from, so its zone is given as 0.
        RunTransfer({kTransferPerformer, kLibrary, 'B', kTransferTable, 0, face});
        for (int id = 1; id <= 3; ++id) {
            Use(id);
            const ItemClass* card = OnTable(13);
            // The next line reads through the pointer, so a missing card has to end the test here.
            ASSERT_NE(card, nullptr) << "seat " << id;
            EXPECT_EQ(card->GetIsTurnedOver(), face == 'D') << "seat " << id;
            EXPECT_EQ(Ids(id, 1, kLibrary), (std::vector<int>{11, 12})) << "seat " << id;
            EXPECT_EQ(Log(id).size(), 1u) << "seat " << id;
        }
        ExpectSeatsAlike();
    }
    // The last line comes from the second pass, in which the card lands face up.
    EXPECT_EQ(Last(1), "Ann plays Cedar from the bottom of his Library. (Library: 2)");
}

TEST_F(GeneralFunctionsTest, ARandomEndIsLoggedAsRandomOnEverySeat)
{
    // The seed makes the draw repeatable, yet the checks use only zone sizes and the start of the
    // line, so they hold whichever card is drawn.
    SeedRandomGenerator(7);
    RunTransfer({kTransferPerformer, kLibrary, 'R', kTransferPerformer, kHand, 'R'});
    EXPECT_EQ(Ids(1, 1, kLibrary).size(), 2u);
    EXPECT_EQ(Ids(1, 1, kHand).size(), 3u);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(Last(1).rfind("Ann randomly moves ", 0), 0u) << Last(1);
    for (int id = 2; id <= 3; ++id)
        EXPECT_EQ(Log(id).size(), 1u) << "seat " << id;
    ExpectSeatsAlike();
}

TEST_F(GeneralFunctionsTest, ATransferThatCannotBeCarriedOutMovesAndWritesNothing)
{
    // Seat 3 is empty and seat 12 lies beyond the four seats. The empty library is Bob's, in seat
    // 1.
    const struct
    {
        const char* what;
        Transfer transfer;
    } cases[] = {
        {"an empty seat as the source", {3, kHand, 'T', kTransferPerformer, kHand, 'T'}},
        {"an empty seat as the destination", {kTransferPerformer, kLibrary, 'T', 3, kHand, 'T'}},
        {"a seat beyond the table", {kTransferPerformer, kLibrary, 'T', 12, kHand, 'T'}},
        {"a game zone the plug-in does not have", {kTransferPerformer, kLibrary, 'T', kTransferPerformer, 9, 'T'}},
        {"a shared zone the plug-in does not have", {kTransferPerformer, kLibrary, 'T', kTransferShared, 5, 'T'}},
        {"an empty source zone", {1, kLibrary, 'T', kTransferPerformer, kHand, 'T'}},
        {"an empty shared source zone to the table", {kTransferShared, 5, 'T', kTransferTable, 0, 'U'}},
        {"the table as the source", {kTransferTable, 0, 'T', kTransferPerformer, kHand, 'T'}},
    };
    Use(1);
    // Taken once for all cases, with no new deal between them, so a change left by one case would
    // also show in the cases after it.
    const std::string before = DumpGameState();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunTransfer(c.transfer);
        // The dump is of the current seat's game, so seat 1 is picked again to match the seat of
        // the first dump.
        Use(1);
        EXPECT_EQ(DumpGameState(), before);
        for (int id = 1; id <= 3; ++id)
            EXPECT_TRUE(Log(id).empty()) << "seat " << id << ": " << Last(id);
        ExpectSeatsAlike();
    }
    As(1, [] { RunPluginGeneralFunction(-1); });
    As(1, [] { RunPluginGeneralFunction(10); });
    EXPECT_EQ(DumpGameState(), before);
}

TEST_F(GeneralFunctionsTest, TurningAllYourCardsTurnsOnlyYoursWithTheSameLineOnEverySeat)
{
    ItemClass immune = Card(64, 1, 1);
    immune.SetIsImmuneToTurnAll(true);
    // Bob owns this card but Ann controls it, which separates the two meanings of "your cards".
    ItemClass bobsButAnnControls = Card(65, 2, 2);
    bobsButAnnControls.SetControllerId(1);
    for (auto& [id, seat] : seats) {
        Use(id);
        PutCardOnTable(immune);
        PutCardOnTable(bobsButAnnControls);
        // Make-right functions for 0 and 90 degrees only.
        PluginClass& plugin = *gState->GetPlugin();
        plugin.SetNumCardFunctions(2);
        for (int i : {0, 1}) {
            plugin.BindCardFunctionKind(i, RotateChange(i));
            plugin.SetCardFunctionLabel(i, i == 0 ? "Ready" : "Exhaust");
        }
    }
    ClearLogs();
    // Gives the quarter turns of Ann's 61, Bob's 63, the immune 64 and the card 65 that Ann
    // controls, in that order. All four must be on the table, as the pointers are not checked, and
    // the seat asked for stays current.
    auto rotations = [this](int id) {
        Use(id);
        std::vector<int> turned;
        for (int gameId : {61, 63, 64, 65})
            turned.push_back(OnTable(gameId)->GetRotation());
        return turned;
    };
    As(1, [] { RotateAllYourCardsTo90Function(); });
    for (int id = 1; id <= 3; ++id) {
        // Ann's 61 and the controlled 65 turn to 1, which is 90 degrees; Bob's 63 and the immune
        // 64 stay at 0. Control decides, not ownership.
        EXPECT_EQ(rotations(id), (std::vector<int>{1, 0, 0, 1})) << "seat " << id;
        EXPECT_EQ(Log(id), std::vector<std::string>{"Ann performs Exhaust on all his cards."}) << "seat " << id;
    }
    ExpectSeatsAlike();

    // A rotation without its make-right function leaves the label empty; Bob turns only his own.
    ClearLogs();
    As(2, [] { RotateAllYourCardsTo180Function(); });
    for (int id = 1; id <= 3; ++id) {
        // Only 63 goes to 2, or 180 degrees. Card 65 keeps Ann's quarter turn although Bob owns
        // it.
        EXPECT_EQ(rotations(id), (std::vector<int>{1, 2, 0, 1})) << "seat " << id;
        // The two spaces are the gap left by the empty label.
        EXPECT_EQ(Log(id), std::vector<std::string>{"Bob performs  on all his cards."}) << "seat " << id;
    }
    ExpectSeatsAlike();
}

TEST_F(GeneralFunctionsTest, ClearingTheMarkingsClearsThemOnEverySeat)
{
    GiveEverySeatATableView();
    for (auto& [id, seat] : seats) {
        Use(id);
        AddTableLine(gState->GetGame(), {0.0f, 0.0f, 0.5f, 0.5f, 2});
        AddTableLine(gState->GetGame(), {0.1f, 0.1f, 0.1f, 0.1f, 1});
    }
    // The third player clears, so the marks of the two other seats can go only if the clearing
    // reaches them.
    As(3, [] { ClearArrowsFunction(); });
    // Views are counted from 0 and seats from 1, hence the added 1 in the message.
    for (size_t i = 0; i < tableViews.size(); ++i)
        EXPECT_EQ(tableViews[i]->GetNumTableMarks(), 0) << "seat " << i + 1;
    for (int id = 1; id <= 3; ++id)
        EXPECT_TRUE(Log(id).empty()) << "seat " << id;
}

}  // namespace
