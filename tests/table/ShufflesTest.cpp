// Shuffles, zone visibility changes and face-down visibility seen from every seat, and a scripted
// game of moves, draws, shuffles, visibility, turn and phase after which every seat's game is the
// same.
#include "SeatsTestSupport.h"

#include "core/Random.h"
#include "core/ZoneOwners.h"
#include "game/SharedDeck.h"
#include "game/ZoneVisibility.h"
#include "table/CardMoves.h"
#include "table/DrawCards.h"
#include "table/Shuffles.h"
#include "table/TablePlay.h"
#include "table/TurnAndPhase.h"

namespace {

// Plays card actions on three seats, with Ann on seat 1, and checks that the other seats end up
// with the same zones, lines and settings. An action is run as one seat through As, and the
// results are then read seat by seat with Log, Ids and Visible. Reading goes through gState, which
// Use points at the chosen seat, so Use has to come before a direct look at gState. Logs and the
// copies on the network pile up across actions, so tests clear them before checking what a single
// action wrote or sent.
class ShufflesTest : public SeatsTest
{
protected:
    void SetUp() override
    {
        MakeSeats(3);
        // Ann's library gets cards 100 to 107. The second argument runs 0 to 4 and then 0 to 2
        // again, so some values repeat while the ids stay unique.
        for (int i = 0; i < 8; ++i)
            Deal(1, kLibrary, Card(100 + i, i % 5, 1));
        Deal(1, kHand, Card(200, 0, 1));
        Deal(1, kHand, Card(201, 1, 1));
        // Tests compare whole logs, so nothing written during the setup may remain in them.
        ClearLogs();
    }

    // The seat's visible-to list of a zone.
    std::vector<int> Visible(int id, int owner, int zone)
    {
        Use(id);
        // Shared zones are found by zone alone, a player's zones by owner and zone. The result is
        // used at once, so the zone asked for must exist on that seat.
        const ItemClass* found = owner == kSharedOwner ? gState->GetGame().GetSharedDecks().FindZone(zone)
                                                       : gState->GetGame().GetAllDecks().FindZone(owner, zone);
        // The array has room for the longest list a zone can hold, and the returned count says how
        // many entries are filled.
        int ids[ItemClass::kMaxVisibleTo] = {};
        const int count = found->GetVisibleToList(ids);
        return std::vector<int>(ids, ids + count);
    }
};

TEST_F(ShufflesTest, AShuffleReachesEverySeatInTheSameOrder)
{
    // A fixed seed makes the result repeatable. Without it a shuffle of eight cards could now and
    // then give back the old order and fail the check below.
    SeedRandomGenerator(7);
    const std::vector<int> before = Ids(1, 1, kLibrary);
    As(1, [] { ShuffleZone(1, kLibrary, true); });
    EXPECT_NE(Ids(1, 1, kLibrary), before);
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(Log(id), std::vector<std::string>{"Ann shuffles Ann's Library."}) << "seat " << id;
        // Comparing the ids in order shows that the receivers took over Ann's order and did not
        // make one of their own.
        EXPECT_EQ(Ids(id, 1, kLibrary), Ids(1, 1, kLibrary)) << "seat " << id;
    }

    // A hidden zone shuffled once is refused, and nothing is sent.
    ClearLogs();
    // Emptied so that the check below counts only what the refused shuffle sends, not the copies
    // of the first one.
    net.copies.clear();
    As(1, [] { ShuffleZone(1, kLibrary, true); });
    EXPECT_EQ(Log(1),
              std::vector<std::string>{"Ann's Library cannot be shuffled again because it is already shuffled."});
    EXPECT_TRUE(net.copies.empty());
    EXPECT_TRUE(Log(2).empty());

    // A zone someone sees is shuffled every time and never marked.
    for (int i = 0; i < 2; ++i) {
        ClearLogs();
        // Ann sees her own hand. If the first round marked the zone as shuffled, the second would
        // log the refusal and not this line.
        As(1, [] { ShuffleZone(1, kHand, true); });
        EXPECT_EQ(Log(2), std::vector<std::string>{"Ann shuffles Ann's Hand."});
    }
    ExpectSeatsAlike();
}

// The cases run in order on one game and build on each other: the Market shuffle in the third case
// is what makes the fourth one refused. The fourth also shows that a refusal is logged even when
// the announcing argument is false.
TEST_F(ShufflesTest, NothingToShuffleAndRefusedSharedZones)
{
    struct Case
    {
        const char* what;
        std::function<void()> action;
        const char* line;
    } cases[] = {
        {"an empty zone", [] { ShuffleZone(2, kLibrary, true); }, "That zone has nothing to shuffle."},
        {"an empty shared zone", [] { ShuffleZone(kSharedOwner, kPool, true); },
         "That shared zone has nothing to shuffle."},
        {"a shared zone", [] { ShuffleZone(kSharedOwner, kMarket, true); }, "Ann shuffles Market."},
        {"the same shared zone again, even unannounced", [] { ShuffleZone(kSharedOwner, kMarket, false); },
         "The Market zone has already been shuffled."},
    };
    // The Market cards can be dealt after the table of cases is written, because the actions run
    // only in the loop below.
    Deal(kSharedOwner, kMarket, Card(300, 0, kSharedOwner));
    Deal(kSharedOwner, kMarket, Card(301, 1, kSharedOwner));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLogs();
        As(1, c.action);
        EXPECT_EQ(Log(1), std::vector<std::string>{c.line});
    }
    ExpectSeatsAlike();
}

TEST_F(ShufflesTest, ShowingAZoneToOthersAndHidingItAgain)
{
    Use(1);
    // The toggle takes no arguments. It works on the owner and zone selected in the zone list, so
    // both are set on seat 1 before Ann acts.
    gState->SetZoneListSelectedOwnerId(1);
    gState->SetZoneListSelectedZone(kHand);
    As(1, [] { ToggleZoneShownToOthersFunction(); });
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(Log(id), std::vector<std::string>{"Ann reveals his Hand zone to all players."}) << "seat " << id;
        // The comparison is sensitive to order: the other players come first and the owner stands
        // last.
        EXPECT_EQ(Visible(id, 1, kHand), (std::vector<int>{2, 3, 1}));
    }
    ClearLogs();
    As(1, [] { ToggleZoneShownToOthersFunction(); });
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(Log(id), std::vector<std::string>{"Ann conceals his Hand from everyone but himself."});
        EXPECT_EQ(Visible(id, 1, kHand), std::vector<int>{1});
    }

    // "Shown to owner" many times over: the owner's entry is reused, never a full list.
    for (int i = 0; i < 13; ++i)
        As(1, [] { ToggleZoneShownToOwnerFunction(); });
    // The owner saw the hand before the loop, so 13 toggles, an odd number, leave it hidden, and
    // the fourteenth shows it to her again.
    EXPECT_TRUE(Visible(2, 1, kHand).empty());
    As(1, [] { ToggleZoneShownToOwnerFunction(); });
    EXPECT_EQ(Visible(3, 1, kHand), std::vector<int>{1});
    EXPECT_EQ(Last(1), "Ann reveals his Hand zone to himself.");
    ExpectSeatsAlike();
}

// A deck loaded into a shared zone is one operation on every seat: the zone holds the same cards
// everywhere, and every seat words the load, but a receiver only where the zone holds or held cards.
TEST_F(ShufflesTest, ADeckLoadedIntoASharedZoneIsTheSameZoneAndLineOnEverySeat)
{
    const std::vector<DeckCardName> deck = {{"Ash", "A"}, {"Birch", "A"}, {"Cedar", "A"}};
    const std::vector<DeckCardName> none;
    const struct
    {
        const char* what;
        int zone;
        bool shuffled;
        const std::vector<DeckCardName>* names;
        const char* line;
        bool receiversWordIt;
    } cases[] = {
        {"as it lies", kPool, false, &deck, "Ann loads a deck to the Pool zone.", true},
        {"shuffled", kMarket, true, &deck, "Ann loads a deck to the Market zone and shuffles it.", true},
        {"no cards into an empty zone", kPool, false, &none, "Ann loads a deck to the Pool zone.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs empty zones and logs. The third loads nothing into the Pool that the
        // first case filled, and its receivers stay silent only if no cards are left there.
        DealAnew({});
        As(1, [&] {
            EXPECT_EQ(
                LoadSharedZone(
                    gState->GetGame(),
                    {.loaderId = 1, .zone = c.zone, .shuffled = c.shuffled, .names = c.names, .actingSeat = true}),
                nullptr);
        });
        // Without this size check the comparison between seats would also pass if every seat had
        // an empty zone.
        EXPECT_EQ(Ids(1, kSharedOwner, c.zone).size(), c.names->size());
        for (int id = 1; id <= 3; ++id) {
            EXPECT_EQ(Ids(id, kSharedOwner, c.zone), Ids(1, kSharedOwner, c.zone)) << "seat " << id;
            // The loading seat words the load even with no cards. The receivers do so only where
            // the case says it.
            EXPECT_EQ(Log(id),
                      id == 1 || c.receiversWordIt ? std::vector<std::string>{c.line} : std::vector<std::string>{})
                << "seat " << id;
        }
        ExpectSeatsAlike();
    }
}

TEST_F(ShufflesTest, TheSentenceOfEveryVisibilityChange)
{
    // Four players; the changes are made to Ann's library, which nobody sees.
    for (auto& [id, seat] : seats) {
        // Dee is added to each seat's player list but has no seat of her own. With her, {2, 3} is
        // only some of the others, while {2, 3, 4} is everyone but the owner.
        Use(id);
        PlayerClass dee;
        dee.SetId(4);
        dee.SetName("Dee");
        gState->GetGame().GetPlayerList().AddOrUpdatePlayer(dee);
    }
    // Each case goes from one visible-to list to another. The wording depends on who was added or
    // removed, on who is left, and on whether the actor owns the zone: {2, 3} to {2} gives "only
    // Bob", and actor 2 turns "his" into "Ann's".
    struct Case
    {
        int actor;
        std::vector<int> before;
        std::vector<int> after;
        const char* line;
    } cases[] = {
        {1, {}, {2}, "Ann makes his Library zone visible to Bob."},
        {1, {2}, {2, 3}, "Ann makes his Library zone visible to Bob and Cid."},
        {1, {1, 2}, {1, 2, 3}, "Ann makes his Library zone visible to Ann, Bob, and Cid."},
        {1, {2, 3}, {2}, "Ann makes his Library zone visible to only Bob."},
        {1, {2, 3}, {2, 3, 4}, "Ann reveals his Library zone to everyone but it's owner."},
        {1, {1, 2, 3, 4}, {2, 3, 4}, "Ann conceals his Library from it's owner."},
        {1, {2}, {1, 2, 3, 4}, "Ann reveals his Library zone to all players."},
        {1, {2}, {}, "Ann conceals his Library zone from all players."},
        {1, {}, {1}, "Ann reveals his Library zone to himself."},
        {2, {}, {1}, "Bob reveals Ann's Library zone to it's owner."},
        {1, {1, 2}, {1}, "Ann conceals his Library from everyone but himself."},
        {2, {1, 3}, {1}, "Bob conceals Ann's Library from everyone but it's owner."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Use(1);
        gState->GetGame().GetAllDecks().SetZoneVisibleToList(1, kLibrary, static_cast<int>(c.before.size()),
                                                             c.before.data());
        ClearLogs();
        Use(c.actor);
        // The new list has to be in place before the announcement, which is handed only the old
        // list and compares it with the zone as it now stands.
        gState->GetGame().GetAllDecks().SetZoneVisibleToList(1, kLibrary, static_cast<int>(c.after.size()),
                                                             c.after.data());
        AnnounceZoneVisibilityChange(c.actor, 1, kLibrary, static_cast<int>(c.before.size()), c.before.data());
        EXPECT_EQ(Log(c.actor), std::vector<std::string>{c.line});
    }
    // The two calls differ only in the first argument: the true flag lets in player 1, who matches
    // the second argument, but not player 2.
    EXPECT_TRUE(IsZoneShownToViewer(1, 1, true, false));
    EXPECT_FALSE(IsZoneShownToViewer(2, 1, true, false));
}

TEST_F(ShufflesTest, FaceDownCardsShownToTheirOwners)
{
    As(1, [] { SetFaceDownCardsVisibleToOwner(true); });
    EXPECT_EQ(Log(1), std::vector<std::string>{"Ann makes face down cards visible to their owners."});
    EXPECT_EQ(Log(2), Log(1));
    // Seat 3 took no part in the action, so its plug-in setting shows that the change itself
    // arrived and not just the line.
    Use(3);
    EXPECT_TRUE(gState->GetPlugin()->IsFaceDownVisibleToOwnerNow());
    ClearLogs();
    net.copies.clear();
    // Asking for the state already in force tells Ann so and sends nothing.
    As(1, [] { SetFaceDownCardsVisibleToOwner(true); });
    EXPECT_EQ(Log(1), std::vector<std::string>{
                          "Log command has no effect. Face down cards were already visible to their owners."});
    EXPECT_TRUE(net.copies.empty());
}

TEST_F(ShufflesTest, AScriptedGameLeavesEverySeatAlike)
{
    Use(1);
    gState->SetZoneListSelectedOwnerId(1);
    gState->SetZoneListSelectedZone(kLibrary);
    // The steps share one game, so their order matters: each starts from the zones, turn and phase
    // the earlier ones left.
    const std::function<void()> script[] = {
        [] { DrawCards(2); },
        [] { ShuffleZone(1, kLibrary, true); },
        [] { DrawCardFunction(); },
        [] { DrawCardToTableFunction(); },
        [] { ToggleZoneShownToOthersFunction(); },
        [] { NextPhase(); },
        [] {
            // This step stands in for a drag with the mouse. It puts the first hand card among the
            // carried ones, fills in the pick-up position, owner and zone a drag would leave, and
            // then drops it on the Market.
            ItemRecordClass& carried = gState->GetSelectedItems();
            carried.Clear();
            ItemClass card;
            gState->GetGame().GetAllDecks().GetCardAt(1, kHand, 0, card);
            carried.Add(card);
            gState->SetPickUpPosition(0, 0);
            gState->SetDragOwnerId(1);
            gState->SetDragZone(kHand);
            // Shift is held only for the drop and released afterwards, so that the later steps do
            // not run with it down.
            gState->SetIsShiftDown(true);
            DropCarriedCardsOnSharedZone(kMarket);
            gState->SetIsShiftDown(false);
        },
        [] { ToggleHiddenPlayMode(); },
        [] { NextTurn(); },
        [] { ShuffleZone(kSharedOwner, kMarket, true); },
        [] { SetPhase(2); },
    };
    for (const std::function<void()>& step : script) {
        As(1, step);
        // Comparing after each step, not just at the end, ties a difference to the step that
        // caused it.
        ExpectSeatsAlike();
    }
    Use(2);
    // Read on Bob's seat, so these values had to travel there: turn 1 from the single NextTurn,
    // phase 2 from the last step, and Ann's hidden play mode.
    EXPECT_EQ(gState->GetGame().GetTurn(), 1);
    EXPECT_EQ(gState->GetGame().GetPhase(), 2);
    EXPECT_NE(DumpGameState().find("player 1 Ann hidden"), std::string::npos) << DumpGameState();
}

}  // namespace
