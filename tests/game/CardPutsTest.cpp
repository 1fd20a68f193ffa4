// The game's own card moves, with nothing above the game: each card leaves every place and takes
// its place, and the one notice tells what each card did.
#include "GameHooksForTests.h"

#include "core/ZoneOwners.h"
#include "game/CardLimits.h"
#include "game/CardPuts.h"
#include "game/GameChange.h"
#include "game/ItemRecord.h"
#include "game/SharedDeck.h"

#include <vector>

namespace {

// The notice as the views would get it.
struct Notice
{
    // Both flags are false when cards are taken out of the game, as that change names neither a
    // zone nor the table.
    bool intoZone = false;
    bool ontoTable = false;
    std::vector<MovedCard> cards;
};
// Global because the hook's lambda captures nothing. It holds only the last notice, so a test
// reads it before its next put.
Notice gNotice;

class CardPutsTest : public QuietGameModelTest
{
protected:
    CardPutsTest()
    {
        // The global outlives each fixture, so a notice from an earlier test is cleared here.
        gNotice = Notice();
        // Any change other than CardsMoved fails the test, and the assertion then leaves the
        // lambda before fact is dereferenced. A test that expects a refusal puts in a hook of its
        // own.
        gGameHooks.GameChanged = [](const GameChange& change) {
            const auto* fact = std::get_if<CardsMoved>(&change);
            ASSERT_NE(fact, nullptr);
            gNotice.intoZone = fact->moved->intoZone != nullptr;
            gNotice.ontoTable = fact->moved->ontoTable != nullptr;
            gNotice.cards = fact->moved->cards;
        };
        AddPlayers(Game(), {1, 2});
        Game().GetAllDecks().AddCompleteDeck(1);
        Game().GetSharedDecks().CreateFromPlugin();
        // P1's hand: 11, 12, 13; his zone 2: 21; the market: 41; the table: 61 at (0.015, 0.015).
        for (int id : {11, 12, 13})
            PlayerZone(1, 0).AddChildAtBottom(Card(id));
        PlayerZone(1, 2).AddChildAtBottom(Card(21));
        Game().GetSharedDecks().ZoneAt(0).AddChildAtBottom(Card(41, kSharedOwner));
        Game().GetTableCards().Add(TableCard(61, 0.015f));
    }

    // Looks the deck up anew on each call. The result of FindDeckByOwner isn't checked, so the
    // owner must have a deck; the tests pass only player 1.
    ItemClass& PlayerZone(int owner, int zone)
    {
        AllDecksRecordClass& decks = Game().GetAllDecks();
        return decks.DeckAt(decks.FindDeckByOwner(owner)).ZoneAt(zone);
    }

    static ItemClass TableCard(int gameId, float x)
    {
        ItemClass card = Card(gameId);
        card.SetIsOnTable(true);
        card.SetX(x);
        card.SetY(0.015f);
        return card;
    }

    // Fresh records rather than the ones lying in the zones: a put has to match them to the cards
    // in play by game id.
    static ItemRecordClass Cards(std::initializer_list<int> ids, int cardIndex = 0)
    {
        ItemRecordClass cards;
        for (int id : ids)
            cards.Add(Card(id, 1, cardIndex));
        return cards;
    }
};

// 11 leaves a hand of three, so its counts are 2 left there and 2 in zone 2, which held 21. 61 was
// never in the hand, so the hand count stays 2 while the zone grows to 3. Each card goes in at the
// top, which puts 61, the later one, above 11.
TEST_F(CardPutsTest, EachCardLeavesEveryPlaceAndItsNoticeNamesTheCountsItLeft)
{
    ZonePut put;
    put.moverId = 1;
    put.sourceOwner = 1;
    put.sourceZone = 0;
    put.sourcePositions = {0, 1};
    put.destOwner = 1;
    put.destZone = 2;
    put.actingSeat = true;
    // 61 lies on the table, not in the hand the put names: it leaves the table all the same.
    PutCardsInZone(Game(), put, Cards({11, 61}));
    EXPECT_EQ(GameIds(PlayerZone(1, 0)), (std::vector<int>{12, 13}));
    EXPECT_EQ(GameIds(PlayerZone(1, 2)), (std::vector<int>{61, 11, 21}));
    EXPECT_EQ(Game().GetTableCards().GetNumEntries(), 0);
    ASSERT_TRUE(gNotice.intoZone);
    ASSERT_EQ(gNotice.cards.size(), 2u);
    // The first card's line names the counts it left, not the block's end.
    EXPECT_EQ(gNotice.cards[0].fromCount, 2);
    EXPECT_EQ(gNotice.cards[0].toCount, 2);
    EXPECT_EQ(gNotice.cards[1].fromCount, 2);
    EXPECT_EQ(gNotice.cards[1].toCount, 3);
    EXPECT_FALSE(gNotice.cards[0].wasOnTable);
    EXPECT_TRUE(gNotice.cards[1].wasOnTable);
    // The second entry of sourcePositions comes back for 61, though it came from the table.
    EXPECT_EQ(gNotice.cards[1].fromPosition, 1);
}

// A put asks for room itself: into a full zone or onto a full table nothing moves and the reason
// comes back; only the seat that acts says so, once.
TEST_F(CardPutsTest, APutIntoAFullPlaceMovesNothingAndOnlyTheSeatThatActsSaysSo)
{
    // Static so that the lambda can use them without a capture; they keep their values between
    // passes and are cleared at the start of each.
    static int moves = 0;
    static std::vector<RoomRefused> refusals;
    gGameHooks.GameChanged = [](const GameChange& change) {
        if (std::holds_alternative<CardsMoved>(change))
            ++moves;
        if (const auto* fact = std::get_if<RoomRefused>(&change))
            refusals.push_back(*fact);
    };
    // The loop ends on the zone's count, not on i, since 21 is already in it; i only gives each
    // card an id of its own.
    for (int i = 0; PlayerZone(1, 2).GetNumEntries() < kMaxZoneCards; ++i)
        PlayerZone(1, 2).AddChildAtBottom(Card(1000 + i));
    for (int i = 0; Game().GetTableCards().GetNumEntries() < ItemRecordClass::kMaxItems; ++i)
        Game().GetTableCards().Add(TableCard(5000 + i, 0.5f));
    for (const bool acting : {true, false}) {
        SCOPED_TRACE(acting ? "the seat that acts" : "a receiving seat");
        moves = 0;
        refusals.clear();
        ZonePut intoZone{.moverId = 1, .sourceOwner = 1, .sourceZone = 0, .sourcePositions = {0}};
        intoZone.destOwner = 1;
        intoZone.destZone = 2;
        intoZone.actingSeat = acting;
        EXPECT_NE(PutCardsInZone(Game(), intoZone, Cards({11})), nullptr);
        TablePut ontoTable{.moverId = 1, .sourceOwner = 1, .sourceZone = 0, .sourcePositions = {0}};
        ontoTable.actingSeat = acting;
        // A named record, because PutCardsOnTable writes each landing place back into it; the zone
        // put takes a temporary.
        ItemRecordClass onto = Cards({11});
        EXPECT_NE(PutCardsOnTable(Game(), ontoTable, onto), nullptr);
        // The hand keeps its cards and their order, so room has to be checked before any card
        // leaves its place.
        EXPECT_EQ(GameIds(PlayerZone(1, 0)), (std::vector<int>{11, 12, 13}));
        EXPECT_EQ(moves, 0);
        ASSERT_EQ(refusals.size(), acting ? 2u : 0u);
        if (acting) {
            EXPECT_FALSE(refusals[0].onTable);
            EXPECT_TRUE(refusals[1].onTable);
        }
    }
    // A card that lies in the zone already takes no more room.
    ZonePut within{.moverId = 1, .sourceOwner = 1, .sourceZone = 2, .sourcePositions = {0}};
    within.destOwner = 1;
    within.destZone = 2;
    within.actingSeat = true;
    EXPECT_EQ(PutCardsInZone(Game(), within, Cards({1000})), nullptr);
}

// The cases share one game: 12 starts each one where the last left it, and the put takes it from
// there whatever source it names. Zone 2 holds just 21 besides 12, so the top is 0 and the bottom
// 1; the market holds 41, so 9 becomes 1; the slot is empty, so 9 becomes 0.
TEST_F(CardPutsTest, ACardTakesThePlaceItsZoneGives)
{
    const struct
    {
        const char* where;
        int owner, zone, position;
        int place;
    } cases[] = {
        {"the top of a player's zone", 1, 2, 0, 0},
        {"-1: the bottom", 1, 2, -1, 1},
        {"past a player's zone's end: the bottom", 1, 2, 9, 1},
        {"past a shared zone's end: the bottom", kSharedOwner, 0, 9, 1},
        {"a reveal slot holds it within its cards", kRevealSlotOwner, 3, 9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ZonePut put;
        put.sourceOwner = 1;
        put.destOwner = c.owner;
        put.destZone = c.zone;
        put.destPosition = c.position;
        PutCardsInZone(Game(), put, Cards({12}));
        ASSERT_EQ(gNotice.cards.size(), 1u);
        EXPECT_EQ(gNotice.cards[0].toPosition, c.place);
        const ItemClass* zone = c.owner == kRevealSlotOwner ? Game().GetRevealZone(c.zone)
                                : c.owner == kSharedOwner   ? Game().GetSharedDecks().FindZone(c.zone)
                                                            : &PlayerZone(c.owner, c.zone);
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->GetChildGameId(c.place), 12);
    }
}

TEST_F(CardPutsTest, TheSeatThatActsKeepsABlankCardOutOfAZoneAReceiverDoesNot)
{
    for (bool acting : {true, false}) {
        SCOPED_TRACE(acting ? "the seat that acts" : "a receiver");
        // The first pass takes 61 off the table, so the second has to lay it there again.
        if (Game().GetTableCards().FindByGameId(61) < 0)
            Game().GetTableCards().Add(TableCard(61, 0.015f));
        ZonePut put;
        put.sourceOwner = kTableOwner;
        put.destOwner = 1;
        put.destZone = 2;
        put.actingSeat = acting;
        PutCardsInZone(Game(), put, Cards({61}, PluginClass::kSpawnedCard));
        ASSERT_EQ(gNotice.cards.size(), 1u);
        // -1 marks a card that entered no zone; for the receiver it goes in at the top, place 0.
        EXPECT_EQ(gNotice.cards[0].toPosition, acting ? -1 : 0);
        EXPECT_EQ(PlayerZone(1, 2).FindChildByGameId(61) >= 0, !acting);
        EXPECT_EQ(Game().GetTableCards().FindByGameId(61), -1) << "it leaves the table either way";
    }
}

// Both cards aim at (0.015, 0.015), where 61 already lies. 61 comes first and lands there, so 11
// finds the spot taken.
TEST_F(CardPutsTest, CardsLandOnTheTableOffTheOthersButNotOffTheirOwnOldPlaces)
{
    TablePut put;
    put.sourceOwner = 1;
    put.sourcePositions = {0};
    // 11 from the hand is nudged off 61; 61 moved to where it lies stays there, as it left first.
    ItemRecordClass cards = Cards({61, 11});
    for (int i = 0; i < 2; ++i) {
        cards.At(i).SetX(0.015f);
        cards.At(i).SetY(0.015f);
    }
    PutCardsOnTable(Game(), put, cards);
    const ItemRecordClass& table = Game().GetTableCards();
    ASSERT_EQ(table.GetNumEntries(), 2);
    EXPECT_FLOAT_EQ(table.At(table.FindByGameId(61)).GetX(), 0.015f);
    const ItemClass& nudged = table.At(table.FindByGameId(11));
    // Either axis may move: only landing on the very same point fails, and how far 11 is nudged is
    // left open.
    EXPECT_FALSE(nudged.GetX() == 0.015f && nudged.GetY() == 0.015f);
    // The caller's cards and the notice carry where each landed.
    EXPECT_EQ(cards.At(1).GetX(), nudged.GetX());
    EXPECT_EQ(cards.At(1).GetY(), nudged.GetY());
    ASSERT_TRUE(gNotice.ontoTable);
    EXPECT_EQ(gNotice.cards[1].card.GetX(), nudged.GetX());
    EXPECT_TRUE(gNotice.cards[0].wasOnTable);
    EXPECT_EQ(GameIds(PlayerZone(1, 0)), (std::vector<int>{12, 13}));
}

// One card each from the table, the market and the hand. The notice lists them in the order the
// ids were given, so 12 is last.
TEST_F(CardPutsTest, CardsTakenOutLeaveEveryPlaceWithOneNotice)
{
    TakeCardsOut(Game(), {61, 41, 12});
    EXPECT_EQ(Game().GetTableCards().GetNumEntries(), 0);
    EXPECT_EQ(Game().GetSharedDecks().ZoneAt(0).GetNumEntries(), 0);
    EXPECT_EQ(GameIds(PlayerZone(1, 0)), (std::vector<int>{11, 13}));
    EXPECT_FALSE(gNotice.intoZone || gNotice.ontoTable);
    ASSERT_EQ(gNotice.cards.size(), 3u);
    EXPECT_TRUE(gNotice.cards[0].wasOnTable);
    EXPECT_EQ(gNotice.cards[2].card.GetGameId(), 12);
}

}  // namespace
