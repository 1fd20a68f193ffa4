// Tests of the players' zones and the shared zones: building decks from the plug-in, putting cards
// in at the top, bottom or a position, default visibility, decks left short by a plug-in switch,
// and loading a deck into a shared zone.
#include "GameHooksForTests.h"
#include "core/ZoneOwners.h"
#include "game/SharedDeck.h"

namespace {

using DecksTest = QuietGameModelTest;

TEST_F(DecksTest, CardsGoInAtTheTopTheBottomOrAPosition)
{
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
    EXPECT_EQ(decks.GetCardGameIdAt(1, 0, 7), -1);
    EXPECT_EQ(decks.GetZoneCardCount(1, 0), 7);

    // A player without a deck gets a complete one with its default visibility.
    decks.AddCardToZone(2, 2, AllDecksRecordClass::kTop, 0, Card(20, 2));
    ASSERT_GE(decks.FindDeckByOwner(2), 0);
    EXPECT_EQ(decks.DeckAt(decks.FindDeckByOwner(2)).GetNumEntries(), 3);
    EXPECT_TRUE(decks.GetZoneIsVisibleToEveryone(2, 2));
    EXPECT_EQ(decks.GetCardOwnerAt(2, 2, 0), 2);
}

TEST_F(DecksTest, DefaultVisibilityFollowsThePluginAndSkipsSpectators)
{
    AddPlayers(Game(), {1, 2, 3}, {3});
    AllDecksRecordClass& decks = Game().GetAllDecks();
    decks.AddCompleteDeck(1);
    int ids[10];
    EXPECT_EQ(decks.GetZoneVisibleToList(1, 0, ids), 0);
    ASSERT_EQ(decks.GetZoneVisibleToList(1, 1, ids), 1);
    EXPECT_EQ(ids[0], 1);
    ASSERT_EQ(decks.GetZoneVisibleToList(1, 2, ids), 2);
    EXPECT_EQ(ids[1], 2);
    EXPECT_FALSE(decks.GetZoneIsVisibleToOthers(1, 1));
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
    EXPECT_EQ(decks.AddOrReplaceDeck(replacement), 0);
    EXPECT_EQ(decks.GetNumEntries(), 2);
    EXPECT_EQ(decks.FindDeckByOwner(1), 0);
    EXPECT_EQ(decks.GetCardGameIdAt(1, 0, 0), 30);

    ItemClass copy = zone;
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
    EXPECT_FALSE(decks.ShuffleZoneIfUnshuffled(1, 3));
    // The next card put in rebuilds the deck with the plug-in's zones.
    decks.AddCompleteDeck(1);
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
    Game().GetPlayerList().RemoveAt(Game().GetPlayerIndexFromId(3));
    decks.DropDepartedViewers();
    int ids[10];
    ASSERT_EQ(decks.GetZoneVisibleToList(1, 0, ids), 1);
    EXPECT_EQ(ids[0], 2);

    EXPECT_TRUE(decks.ShuffleZoneIfUnshuffled(1, 0));
    decks.SetZoneVisibleToList(1, 0, 0, nullptr);
    EXPECT_TRUE(decks.ShuffleZoneIfUnshuffled(1, 0));
    EXPECT_FALSE(decks.ShuffleZoneIfUnshuffled(1, 0)) << "marked: left alone";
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
    EXPECT_EQ(VisibleTo(shared.ZoneAt(1)), (std::vector<int>{1, 2, -1, -1, -1, -1, -1, -1, -1, -1}))
        << "a visible shared zone is shown to every player but spectators";

    Plugin().SetNumDeckZones(1);
    Plugin().SetDeckZoneShuffledOnLoad(0, false);
    const std::vector<DeckCardName> deck = {{"Ash", "A"}, {"Nothing", "A"}, {"Birch", "A"}, {"Cedar", "A"}};
    shared.LoadCards(deck, 0, 0);
    const SharedDeckClass& zone = shared.ZoneAt(0);
    ASSERT_EQ(zone.GetNumEntries(), 3) << "an unknown card is skipped";
    EXPECT_EQ(zone.GetChildCardIndex(0), Plugin().FindCardByNameAndSet("Cedar", "A"));
    EXPECT_EQ(zone.GetChildCardIndex(2), Plugin().FindCardByNameAndSet("Ash", "A"));
    EXPECT_EQ(zone.GetChildOwnerId(1), kSharedOwner);
    EXPECT_EQ(zone.GetChildControllerId(1), kSharedOwner);

    Plugin().SetDeckZoneShuffledOnLoad(0, true);
    std::vector<DeckCardName> many;
    for (int i = 0; i < 40; ++i)
        many.push_back({i % 2 ? "Dogwood" : "Elm", "A"});
    shared.LoadCards(many, 0, 0);
    EXPECT_TRUE(shared.ZoneAt(0).GetIsShuffled()) << "nobody sees the market: the shuffle marks it";
    EXPECT_FALSE(shared.ShuffleZone(0)) << "already shuffled";
}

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
