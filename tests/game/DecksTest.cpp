// Tests of the players' zones and the shared zones: building decks from the plug-in, putting cards
// in at the top, bottom or a position, a deck put on a seat, default visibility, decks left short
// by a plug-in switch, and loading a deck into a shared zone.
#include "GameHooksForTests.h"
#include "core/ZoneOwners.h"
#include "game/SharedDeck.h"

namespace {

using DecksTest = QuietGameModelTest;

// The third argument chooses the place: kTop, kBottom, or 1 with the position in the fourth. The
// zone grows as 10; 11 10; 11 10 12; 11 13 10 12; then 14 goes to the end, 15 to the front and 16
// to the end, which gives the order checked below.
TEST_F(DecksTest, CardsGoInAtTheTopTheBottomOrAPosition)
{
    // Player 2 gets no card in this first half, so he still has no deck when the second half puts
    // one into his zone 2.
    AddPlayers(Game(), {1, 2});
    AllDecksRecordClass& decks = Game().GetAllDecks();
    decks.AddCardToZone(1, 0, AllDecksRecordClass::kTop, 0, Card(10));
    decks.AddCardToZone(1, 0, AllDecksRecordClass::kTop, 0, Card(11));
    decks.AddCardToZone(1, 0, AllDecksRecordClass::kBottom, 0, Card(12));
    decks.AddCardToZone(1, 0, 1, 1, Card(13));
    decks.AddCardToZone(1, 0, 1, 9, Card(14));  // past the cards: the bottom
    decks.AddCardToZone(1, 0, 1, 0, Card(15));
    decks.AddCardToZone(1, 0, 1, -1, Card(16));  // -1: the bottom, as messages say it
    ASSERT_NE(decks.FindZone(1, 0), nullptr);
    EXPECT_EQ(GameIds(*decks.FindZone(1, 0)), (std::vector<int>{15, 11, 13, 10, 12, 14, 16}));
    // The seven cards lie at positions 0 to 6, so 7 is the first position past them and is
    // answered with -1 instead of a card's id.
    EXPECT_EQ(decks.GetCardGameIdAt(1, 0, 7), -1);
    EXPECT_EQ(decks.GetZoneCardCount(1, 0), 7);

    // A player without a deck gets a complete one with its default visibility.
    decks.AddCardToZone(2, 2, AllDecksRecordClass::kTop, 0, Card(20, 2));
    // A missing deck is found as -1, which is no index for DeckAt, so the test has to stop here if
    // the deck was not made.
    ASSERT_GE(decks.FindDeckByOwner(2), 0);
    EXPECT_EQ(decks.DeckAt(decks.FindDeckByOwner(2)).GetNumEntries(), 3);
    EXPECT_TRUE(decks.GetZoneIsVisibleToEveryone(2, 2));
    EXPECT_EQ(decks.GetCardOwnerAt(2, 2, 0), 2);
}

// A deck put on a seat: the seat that loads it and every receiver change the zones alike (each
// seat's line follows the notice on the table: tests/table/DeckPutLinesTest.cpp).
TEST_F(DecksTest, ADeckPutOnASeatGivesEverySeatTheSameZones)
{
    AddPlayers(Game(), {1, 2});
    Plugin().SetGameZoneName(1, "Library");
    // 20 is the starting value and the loop sets 5 before each put, so the statistic read
    // afterwards tells whether the put started it anew.
    Plugin().SetPlayerStatInitialValue(0, 20);
    const struct
    {
        // Zone -1 stands for a whole deck and 1 for that zone alone. Each of the two is put for
        // both owners, as the acting seat and as a receiver.
        bool actingSeat;
        int owner;
        int zone;
    } cases[] = {
        {true, 1, -1}, {false, 1, -1}, {true, 2, -1}, {false, 2, -1},
        {true, 1, 1},  {false, 1, 1},  {true, 2, 1},  {false, 2, 1},
    };
    AllDecksRecordClass& decks = Game().GetAllDecks();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "acting " << c.actingSeat << ", owner " << c.owner << ", zone " << c.zone);
        // The decks are shared by all rows, so each row starts without any and then gets cards 70
        // and 71 in the two zones that a put into zone 1 must leave alone.
        decks.Clear();
        decks.AddCard(c.owner, 0, AllDecksRecordClass::kTop, Card(70, c.owner));
        decks.AddCard(c.owner, 2, AllDecksRecordClass::kTop, Card(71, c.owner));
        Game().GetPlayerList().GetEntry(c.owner - 1)->SetStat(0, 5);
        // Top first; a card the plug-in lacks and one of a player who is not there stay out.
        ItemClass zone = Zone(c.owner);
        // Of the four cards, 11 has a card index the plug-in lacks (99) and 12 belongs to player
        // 9, who was never added. Cards 10 and 13 are left, in that order.
        for (ItemClass card : {Card(10, c.owner, 1), Card(11, c.owner, 99), Card(12, 9, 2), Card(13, c.owner, 3)}) {
            // This is the other player: owner 1 gives 2 and owner 2 gives 1. The put therefore has
            // to change the controller for the check of GetCardControllerAt to hold.
            card.SetControllerId(2 - c.owner + 1);
            zone.AddChildAtBottom(card);
        }
        // A whole deck is handed over as three zones with the cards at index 1. A single zone is
        // handed over as a list of one, so its cards are at index 0 although they go into zone 1.
        std::vector<ItemClass> zones(c.zone < 0 ? 3 : 1);
        zones[c.zone < 0 ? 1 : 0] = zone;
        // PutDeckOnSeat returns null when the put was made and a reason as text when it was
        // refused.
        ASSERT_EQ(PutDeckOnSeat(Game(), {1, c.owner, c.zone, c.actingSeat, true}, zones), nullptr);

        EXPECT_EQ(GameIds(*decks.FindZone(c.owner, 1)), (std::vector<int>{10, 13}));
        EXPECT_EQ(decks.GetCardControllerAt(c.owner, 1, 1), c.owner) << "each card controlled by its owner";
        EXPECT_EQ(VisibleTo(*decks.FindZone(c.owner, 1))[0], c.owner) << "the zone's default visibility";
        EXPECT_EQ(decks.GetZoneCardCount(c.owner, 0), c.zone < 0 ? 0 : 1) << "a whole deck empties every zone";
        EXPECT_EQ(decks.GetZoneCardCount(c.owner, 2), c.zone < 0 ? 0 : 1);
        EXPECT_EQ(Game().GetPlayerList().GetEntry(c.owner - 1)->GetStat(0), c.zone < 0 ? 20 : 5)
            << "a whole deck starts the owner's statistics anew";
    }
}

// The same zones are put twice, on player 1 from a list that must stay intact and on player 2 from
// a temporary one that may be moved out of. Whatever a copy resets or counts, a move has to reset
// or count as well.
TEST_F(DecksTest, CardsMadeForThePutLieAsCopiesOfThemWould)
{
    AddPlayers(Game(), {1, 2});
    // Every card kept, and one a seat leaves out: the moved zone and the copied one must agree.
    for (const bool allKept : {true, false}) {
        SCOPED_TRACE(allKept);
        AllDecksRecordClass& decks = Game().GetAllDecks();
        decks.Clear();
        // Cards 91 and 92 lie in zone 1 beforehand. The exact id lists below show that the put
        // replaces them instead of adding to them.
        for (int owner : {1, 2})
            decks.AddCard(owner, 1, AllDecksRecordClass::kTop, Card(90 + owner, owner));
        ItemClass zone = Zone(1);
        for (int i = 0; i < 5; ++i) {
            ItemClass card = Card(10 + i, 1, i);
            // The controller, drop marker, reveal slot and highlight time are all given values
            // that a freshly put card must not have, so a moved card that kept its old state would
            // be noticed.
            card.SetControllerId(2);
            card.SetDropMarker(3);
            card.SetRevealSlot(2);
            card.SetHighlightStartTime(40);
            zone.AddChildAtBottom(card);
        }
        // The plug-in has no card 99, so this card has to be left out. It lies at the bottom, and
        // the ids expected are the same five with it or without it.
        if (!allKept)
            zone.AddChildAtBottom(Card(20, 1, 99));
        zone.SetIsShuffled(true);
        // This list is const and has a name, so its cards can only be copied. The second put gets
        // a temporary built from the same zone.
        const std::vector<ItemClass> kept(3, zone);
        ASSERT_EQ(PutDeckOnSeat(Game(), {1, 1, -1, false, false}, kept), nullptr);
        ASSERT_EQ(PutDeckOnSeat(Game(), {1, 2, -1, false, false}, std::vector<ItemClass>(3, zone)), nullptr);

        for (int z = 0; z < 3; ++z) {
            // Owner 1 got the copied zones and owner 2 the moved ones. The zones are otherwise
            // equal, so each difference found here comes from the way they were put.
            const ItemClass& copied = *decks.FindZone(1, z);
            const ItemClass& moved = *decks.FindZone(2, z);
            EXPECT_EQ(GameIds(moved), (std::vector<int>{10, 11, 12, 13, 14}));
            EXPECT_EQ(GameIds(moved), GameIds(copied));
            EXPECT_EQ(moved.GetEntryCounter(), copied.GetEntryCounter()) << "every card counts as added";
            EXPECT_TRUE(moved.GetIsShuffled()) << "the zone keeps the put's shuffle mark";
            for (int i = 0; i < moved.GetNumEntries(); ++i) {
                const ItemClass& card = moved.ChildAt(i);
                // The id kept on the card and the id the zone gives for that position have to
                // agree after a move too.
                EXPECT_EQ(card.GetGameId(), moved.GetChildGameId(i));
                EXPECT_EQ(card.GetCardIndex(), copied.ChildAt(i).GetCardIndex());
                // The cards belong to player 1 even in the deck put on player 2, so the controller
                // follows the card's owner and not the seat it lies at.
                EXPECT_EQ(card.GetControllerId(), 1) << "controlled by its owner";
                EXPECT_EQ(card.GetDropMarker(), -1);
                EXPECT_EQ(card.GetRevealSlot(), -1);
                EXPECT_EQ(card.GetHighlightStartTime(), 0);
                // The shuffle mark belongs to the zone alone: the zone has it, its cards do not.
                EXPECT_EQ(card.GetIsShuffled(), false);
            }
        }
    }
}

TEST_F(DecksTest, ADeckPutKeepsItsShuffleMarkGivesFirstZonesAndRefusesANonPlayer)
{
    AddPlayers(Game(), {1, 2});
    Plugin().SetPlayerStatInitialValue(0, 20);
    // Entry 1 of the list is player 2, since entries count from 0 in the order the players were
    // added.
    Game().GetPlayerList().GetEntry(1)->SetStat(0, 5);
    ItemClass zone = Zone(2);
    zone.AddChildAtBottom(Card(10, 2, 1));
    zone.SetIsShuffled(true);
    // Only zone 0 is put, but player 2 has no deck yet. That is why his statistic goes back to 20,
    // whereas a one-zone put on a player who already has zones leaves it at 5.
    ASSERT_EQ(PutDeckOnSeat(Game(), {1, 2, 0, true, false}, {zone}), nullptr);
    AllDecksRecordClass& decks = Game().GetAllDecks();
    ASSERT_GE(decks.FindDeckByOwner(2), 0);
    EXPECT_EQ(decks.DeckAt(decks.FindDeckByOwner(2)).GetNumEntries(), 3) << "a player without zones gets them all";
    EXPECT_TRUE(decks.FindZone(2, 0)->GetIsShuffled());
    EXPECT_EQ(Game().GetPlayerList().GetEntry(1)->GetStat(0), 20) << "his first zones start his statistics";

    // Player 9 is not in the list, so the put ends with a reason and makes no deck for him. Its
    // last flag asks for a log line, and still none may be written.
    EXPECT_STREQ(PutDeckOnSeat(Game(), {1, 9, -1, false, true}, {}), "the player is not in the player list");
    EXPECT_EQ(decks.FindDeckByOwner(9), -1);
    // Lines may still be waiting to be written. Without the flush an empty list would not prove
    // that nothing was logged.
    FlushPendingLogLines();
    EXPECT_TRUE(GameLogLines::Lines().empty()) << "an unlogged put and a refused one write nothing";
}

// Zone 0 is shown to nobody, zone 1 to its owner and zone 2 to both players. Player 3 is added as
// a spectator and must not turn up in any list.
TEST_F(DecksTest, DefaultVisibilityFollowsThePluginAndSkipsSpectators)
{
    AddPlayers(Game(), {1, 2, 3}, {3});
    AllDecksRecordClass& decks = Game().GetAllDecks();
    decks.AddCompleteDeck(1);
    // A zone's list of viewers has ten places, so the array must hold as many.
    int ids[10];
    EXPECT_EQ(decks.GetZoneVisibleToList(1, 0, ids), 0);
    ASSERT_EQ(decks.GetZoneVisibleToList(1, 1, ids), 1);
    EXPECT_EQ(ids[0], 1);
    ASSERT_EQ(decks.GetZoneVisibleToList(1, 2, ids), 2);
    EXPECT_EQ(ids[1], 2);
    EXPECT_FALSE(decks.GetZoneIsVisibleToOthers(1, 1));
    // The spectator is missing from zone 2's list, and it still counts as visible to all others,
    // because only players are asked about.
    EXPECT_TRUE(decks.GetZoneIsVisibleToAllOthers(1, 2));
}

TEST_F(DecksTest, ReplacingADeckKeepsItsPlaceAndZoneCopiesNeverKeepOldContent)
{
    AddPlayers(Game(), {1, 2});
    AllDecksRecordClass& decks = Game().GetAllDecks();
    decks.AddCompleteDeck(1);
    decks.AddCompleteDeck(2);
    DeckRecordClass replacement;
    replacement.SetOwnerId(1);
    replacement.CreateZones();
    ItemClass zone = Zone(1);
    zone.AddChildAtBottom(Card(30));
    replacement.ZoneAt(0).CopyFrom(zone);
    // The return value is the place of the deck that was replaced. Player 1's deck stays at 0, and
    // the count stays at two.
    EXPECT_EQ(decks.AddOrReplaceDeck(replacement), 0);
    EXPECT_EQ(decks.GetNumEntries(), 2);
    EXPECT_EQ(decks.FindDeckByOwner(1), 0);
    EXPECT_EQ(decks.GetCardGameIdAt(1, 0, 0), 30);

    // The copy starts out holding card 30, so that a call which finds nothing has old content to
    // clear away.
    ItemClass copy = zone;
    // Player 7 has no deck. The copy has to come back empty and without a kind, or a caller would
    // take the former zone for his.
    decks.GetZoneCopy(7, 0, copy);
    EXPECT_EQ(copy.GetNumEntries(), 0);
    EXPECT_EQ(copy.GetKind(), ItemClass::kKindUnset);
}

TEST_F(DecksTest, DecksLeftShortByAPluginSwitchAreSkippedNotOverrun)
{
    AddPlayers(Game(), {1, 2});
    AllDecksRecordClass& decks = Game().GetAllDecks();
    decks.AddCompleteDeck(1);
    decks.AddCardToZone(1, 1, AllDecksRecordClass::kTop, 0, Card(50));
    // Clearing leaves the deck in the list under its owner but with no zones, while the plug-in is
    // about to name five. A loop that trusted the plug-in's count would run past the deck's zones.
    decks.ClearDeck(1);
    Plugin().SetNumGameZones(5);
    // Every operation that walks the plug-in's zones meets a deck with none.
    decks.DropDepartedViewers();
    decks.RequestAllZoneCardImages();
    DeckRecordClass& deck = decks.DeckAt(decks.FindDeckByOwner(1));
    deck.SetAllCardsOwner();
    deck.ApplyAllZonesDefaultVisibility();
    deck.PrintVisibility();
    EXPECT_EQ(deck.GetNumEntries(), 0);
    // Zone 3 exists for the plug-in but not in this deck, so there is nothing to shuffle and the
    // answer is false.
    EXPECT_FALSE(decks.ShuffleZoneIfUnshuffled(1, 3));
    // The next card put in rebuilds the deck with the plug-in's zones.
    decks.AddCompleteDeck(1);
    // Zone 4 is the last of five, so the card can be found there only if the deck was rebuilt to
    // the plug-in's present count.
    decks.AddCardToZone(1, 4, AllDecksRecordClass::kTop, 0, Card(51));
    EXPECT_EQ(decks.GetCardGameIdAt(1, 4, 0), 51);
}

TEST_F(DecksTest, DepartedViewersAndShufflesOfUnmarkedZones)
{
    AddPlayers(Game(), {1, 2, 3});
    AllDecksRecordClass& decks = Game().GetAllDecks();
    decks.AddCompleteDeck(1);
    for (int id = 1; id <= 10; ++id)
        decks.AddCardToZone(1, 0, AllDecksRecordClass::kBottom, 0, Card(id));
    const int listed[] = {2, 3};
    decks.SetZoneVisibleToList(1, 0, 2, listed);
    // Leaving the player list does not by itself touch the zones. Player 3 stays listed as a
    // viewer until DropDepartedViewers compares the lists with the players.
    Game().GetPlayerList().RemoveAt(Game().GetPlayerIndexFromId(3));
    decks.DropDepartedViewers();
    int ids[10];
    ASSERT_EQ(decks.GetZoneVisibleToList(1, 0, ids), 1);
    EXPECT_EQ(ids[0], 2);

    // Player 2 still sees the zone, so this shuffle leaves no mark and the next one shuffles
    // again. With the viewers gone the second shuffle marks the zone, and the third is refused.
    EXPECT_TRUE(decks.ShuffleZoneIfUnshuffled(1, 0));
    decks.SetZoneVisibleToList(1, 0, 0, nullptr);
    EXPECT_TRUE(decks.ShuffleZoneIfUnshuffled(1, 0));
    EXPECT_FALSE(decks.ShuffleZoneIfUnshuffled(1, 0)) << "marked: left alone";
    // The return value is the number of cards removed: one of the ten had id 4, which leaves nine.
    EXPECT_EQ(decks.RemoveCardFromAllZones(4), 1);
    EXPECT_EQ(decks.GetZoneCardCount(1, 0), 9);
}

// ---- Shared zones ----

using SharedZonesTest = QuietGameModelTest;

TEST_F(SharedZonesTest, ADeckLoadPutsItsLastCardOnTopUnlessTheZoneShufflesOnLoad)
{
    AddPlayers(Game(), {1, 2, 3}, {3});
    SharedDeckRecordClass& shared = Game().GetSharedDecks();
    shared.CreateFromPlugin();
    ASSERT_EQ(shared.GetNumEntries(), 2);
    EXPECT_STREQ(shared.ZoneAt(1).GetName(), "Pool");
    // Unused places of the viewer list hold -1, so the whole ten are compared: players 1 and 2,
    // then eight times -1.
    EXPECT_EQ(VisibleTo(shared.ZoneAt(1)), (std::vector<int>{1, 2, -1, -1, -1, -1, -1, -1, -1, -1}))
        << "a visible shared zone is shown to every player but spectators";

    Plugin().SetNumDeckZones(1);
    Plugin().SetDeckZoneShuffledOnLoad(0, false);
    const std::vector<DeckCardName> deck = {{"Ash", "A"}, {"Nothing", "A"}, {"Birch", "A"}, {"Cedar", "A"}};
    // The names are passed by pointer, so the list must live until LoadSharedZone returns. Both
    // lists used here outlive their call.
    const auto load = [this](const std::vector<DeckCardName>& names) {
        LoadSharedZone(Game(), {.loaderId = Game().GetYourIdOnNetwork(),
                                .zone = 0,
                                .shuffled = Plugin().IsDeckZoneShuffledOnLoad(0),
                                .names = &names,
                                .actingSeat = true});
    };
    load(deck);
    const SharedDeckClass& zone = shared.ZoneAt(0);
    // Each card goes on top of the one before. Ash, Birch and Cedar therefore end as Cedar, Birch,
    // Ash, and the unknown name leaves no gap between them.
    ASSERT_EQ(zone.GetNumEntries(), 3) << "an unknown card is skipped";
    EXPECT_EQ(zone.GetChildCardIndex(0), Plugin().FindCardByNameAndSet("Cedar", "A"));
    EXPECT_EQ(zone.GetChildCardIndex(2), Plugin().FindCardByNameAndSet("Ash", "A"));
    EXPECT_EQ(zone.GetChildOwnerId(1), kSharedOwner);
    EXPECT_EQ(zone.GetChildControllerId(1), kSharedOwner);

    Plugin().SetDeckZoneShuffledOnLoad(0, true);
    std::vector<DeckCardName> many;
    for (int i = 0; i < 40; ++i)
        many.push_back({i % 2 ? "Dogwood" : "Elm", "A"});
    load(many);
    EXPECT_TRUE(shared.ZoneAt(0).GetIsShuffled()) << "nobody sees the market: the shuffle marks it";
    // The load has already shuffled and marked the zone, so a further shuffle does nothing and
    // says so.
    EXPECT_FALSE(shared.ShuffleZone(0)) << "already shuffled";
}

// Add returns -1 as long as it appends. Once all the places are taken it overwrites the last one
// and returns that index, so a caller can tell that a zone was lost.
TEST_F(SharedZonesTest, AFullListOverwritesItsLastZone)
{
    SharedDeckRecordClass& shared = Game().GetSharedDecks();
    SharedDeckClass zone;
    zone.SetKind(ItemClass::kKindZone);
    for (int i = 0; i < SharedDeckRecordClass::kMaxSharedZones; ++i)
        EXPECT_EQ(shared.Add(zone), -1);
    zone.SetName("last");
    EXPECT_EQ(shared.Add(zone), SharedDeckRecordClass::kMaxSharedZones - 1);
    EXPECT_EQ(shared.GetNumEntries(), SharedDeckRecordClass::kMaxSharedZones);
    EXPECT_STREQ(shared.ZoneAt(39).GetName(), "last");
}

}  // namespace
