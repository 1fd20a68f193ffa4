// Tests of cards and zones: insertion and replacement, removal by id, shuffle marks, visible-to
// lists and copies; and of item lists with their limits and pick codes.
#include "GameHooksForTests.h"
#include "core/Random.h"

namespace {

using ItemTest = QuietGameModelTest;

// The insert calls return the zone's new last index, not the position used, and -1 when the count
// did not grow. An overwrite therefore also reports -1, although it changed the zone.
TEST_F(ItemTest, InsertChildPlacesCopiesAndReplacesTheSameCard)
{
    ItemClass zone = Zone();
    EXPECT_EQ(zone.AddChildAtBottom(Card(10)), 0);
    // The zone goes from {10} to {11, 10}, then {11, 12, 10} after the insert at 1, then {11, 12,
    // 10, 13}. Each result is the count less one.
    EXPECT_EQ(zone.AddChildAtTop(Card(11)), 1);
    EXPECT_EQ(zone.InsertChild(1, Card(12)), 2);  // the result is the new last index
    EXPECT_EQ(zone.InsertChild(3, Card(13)), 3);  // at the count: appended
    EXPECT_EQ(GameIds(zone), (std::vector<int>{11, 12, 10, 13}));

    // The return value cannot tell these three apart, so the checks after the loop do: the ids
    // must be unchanged, and the owner at position 2 must have become 2.
    struct Case
    {
        const char* what;
        int position;
        ItemClass item;
    } refused[] = {
        {"past the count", 5, Card(14)},
        {"before the top", -1, Card(14)},
        {"same id at the position overwrites it", 2, Card(10, 2)},
    };
    for (const Case& c : refused)
        EXPECT_EQ(zone.InsertChild(c.position, c.item), -1) << c.what;
    EXPECT_EQ(GameIds(zone), (std::vector<int>{11, 12, 10, 13}));
    EXPECT_EQ(zone.GetChildOwnerId(2), 2) << "the card at the position was overwritten";

    ItemClass card = Card(1);
    EXPECT_EQ(card.AddChild(Card(2)), -1) << "a card holds no children";
    EXPECT_EQ(card.GetNumEntries(), 0);
}

// Removal by id takes out all matches in one call and reports whether there was one. Later
// searches by id must then agree with the positions of the cards that are left.
TEST_F(ItemTest, RemovingByGameIdTakesEveryCopyAndIdsStayInStepWithChildren)
{
    ItemClass zone = Zone();
    for (int id : {5, 6, 5, 7, 5})
        zone.AddChildAtBottom(Card(id));
    // Marked by hand, without a shuffle, so that the removal is what clears the mark.
    zone.SetIsShuffled(true);
    EXPECT_TRUE(zone.RemoveChildByGameId(5));
    EXPECT_FALSE(zone.GetIsShuffled());
    EXPECT_EQ(GameIds(zone), (std::vector<int>{6, 7}));
    EXPECT_FALSE(zone.RemoveChildByGameId(5));
    // Taking out 6 by index moves 7 from position 1 to 0, so the search must find it at its new
    // place and no longer find 6.
    zone.RemoveChild(0);
    EXPECT_EQ(zone.FindChildByGameId(7), 0);
    EXPECT_EQ(zone.FindChildByGameId(6), -1);
    // A shuffle moves the ids with their cards.
    for (int id = 20; id < 40; ++id)
        zone.AddChildAtBottom(Card(id, 1, id % 5));
    zone.Shuffle();
    for (int i = 0; i < zone.GetNumEntries(); ++i)
        EXPECT_EQ(zone.ChildAt(i).GetGameId(), zone.GetChildGameId(i));
    // Where 33 lands depends on the shuffle, so the expected position comes from a plain walk over
    // the children instead of a fixed number.
    EXPECT_EQ(zone.FindChildByGameId(33), [&] {
        for (int i = 0; i < zone.GetNumEntries(); ++i)
            if (zone.ChildAt(i).GetGameId() == 33)
                return i;
        return -1;
    }());
}

// A new item starts as Reset leaves one: the constructor sets the defaults without it.
TEST_F(ItemTest, ANewItemIsWhatResetLeaves)
{
    // Flattens the readable fields to doubles so that one comparison covers them. A mismatch is
    // reported by its place in the vector, so count along the reads below to find the field.
    auto fields = [](const ItemClass& item) {
        std::vector<double> values;
        // The comma fold pushes the values in argument order, which keeps both vectors aligned;
        // flags become 0 or 1.
        auto add = [&values](auto... read) { (values.push_back(static_cast<double>(read)), ...); };
        add(item.GetKind(), item.GetCardIndex(), item.GetOwnerId(), item.GetGameId(), item.GetControllerId(),
            item.GetId(), item.GetX(), item.GetY(), item.GetElevation(), item.GetWidthOnTable(),
            item.GetHeightOnTable(), item.GetZoneX(), item.GetZoneY(), item.GetPixelWidth(), item.GetPixelHeight(),
            item.GetRotation(), item.GetInSecondView(), item.GetIsSelected(), item.GetIsMouseOver(),
            item.GetIsCarried(), item.GetIsTurnedOver(), item.GetIsImmuneToTurnAll(), item.GetIsHovering(),
            item.GetIsOnTable(), item.GetIsShuffled(), item.GetHighlightStartTime(), item.GetArrowAngle(),
            item.GetArrowLength(), item.GetScrollPosition(), item.GetDropMarker(), item.GetIsSelectBand(),
            item.GetIsDeselectBand(), item.GetRevealSlot(), item.GetIsVisibleToYou());
        for (int i = 0; i < 4; ++i)
            values.push_back(item.GetGrabOffset(i));
        for (int i = 0; i < ItemClass::kNumCounters; ++i)
            values.push_back(item.GetCounter(i));
        int left = 1, bottom = 1, right = 1, top = 1;
        item.GetBand(left, bottom, right, top);
        add(left, bottom, right, top);
        return values;
    };
    // Several fields are moved off their defaults first, so that Reset has something to undo. A
    // field added to the class needs a read in the lambda, and preferably a setter here, to be
    // covered.
    ItemClass used = Card(5, 1, 3);
    used.SetX(2);
    used.SetWidthOnTable(9);
    used.SetPixelHeight(7);
    used.SetRotation(1);
    used.SetCounter(2, 4);
    used.SetVisibleTo(0, 1);
    used.SetGrabOffset(1, 3);
    used.SetBand(1, 2, 3, 4);
    used.SetColour(ColorClass());
    used.Reset();
    ItemClass fresh;
    EXPECT_EQ(fields(fresh), fields(used));
    EXPECT_TRUE(fresh.GetColour() == used.GetColour());
    // A zone's visible-to list: nobody.
    fresh.SetKind(ItemClass::kKindZone);
    used.SetKind(ItemClass::kKindZone);
    for (int i = 0; i < ItemClass::kMaxVisibleTo; ++i)
        EXPECT_EQ(fresh.GetVisibleTo(i), used.GetVisibleTo(i)) << i;
}

// The expected order is drawn separately with ShuffleIntArray from the same seed. This holds as
// long as Shuffle consumes random numbers just as that function does; an additional draw in either
// one changes the result.
TEST_F(ItemTest, ShuffleOrdersTheCardsAsTheDrawnPermutationSays)
{
    // Sizes with long cycles, fixed points and a single card.
    for (int count : {1, 2, 7, 60}) {
        SCOPED_TRACE(count);
        std::vector<int> order(static_cast<size_t>(count));
        // Starts as the identity, so after the shuffle order[k] names the original position of the
        // card that ends at k.
        for (int i = 0; i < count; ++i)
            order[static_cast<size_t>(i)] = i;
        SeedRandomGenerator(77 + static_cast<uint64_t>(count));
        ShuffleIntArray(count, order.data());

        ItemClass zone = Zone();
        for (int i = 0; i < count; ++i) {
            // Game id, card index and note all encode the starting position i, so a card whose
            // parts were moved separately would show up.
            ItemClass card = Card(100 + i, 1, i);
            card.SetNoteString("note " + std::to_string(i));
            zone.AddChildAtBottom(card);
        }
        // The first draw advanced the generator, so the same seed is set again before the zone is
        // shuffled.
        SeedRandomGenerator(77 + static_cast<uint64_t>(count));
        zone.Shuffle();
        for (int k = 0; k < count; ++k) {
            // If order[0] were 4, the top card would need id 104, index 4 and "note 4". Applying
            // the permutation the other way round would fail for the longer cycles.
            const int from = order[static_cast<size_t>(k)];
            EXPECT_EQ(zone.GetChildGameId(k), 100 + from);
            EXPECT_EQ(zone.ChildAt(k).GetGameId(), 100 + from);
            EXPECT_EQ(zone.GetChildCardIndex(k), from) << "each card moves whole";
            EXPECT_STREQ(zone.GetChildNote(k), ("note " + std::to_string(from)).c_str());
        }
    }
}

// The mark lets a second shuffle of an unseen zone be skipped. It must not outlive a change in who
// may see the zone, nor travel with CopyFrom.
TEST_F(ItemTest, ShuffleMarksOnlyZonesNobodyMaySee)
{
    AddPlayers(Game(), {1, 2});
    ItemClass hidden = Zone();
    for (int id = 1; id <= 30; ++id)
        hidden.AddChildAtBottom(Card(id));
    hidden.SetIsVisibleToYou(false);
    hidden.Shuffle();
    EXPECT_TRUE(hidden.GetIsShuffled());
    const std::vector<int> order = GameIds(hidden);
    hidden.Shuffle();
    EXPECT_EQ(GameIds(hidden), order) << "a marked zone hidden from you is not shuffled again";

    ItemClass copy;
    copy.CopyFrom(hidden);
    EXPECT_FALSE(copy.GetIsShuffled());
    EXPECT_EQ(GameIds(copy), order);

    // Built by the copy constructor, not CopyFrom, and then opened to you and to player 2, so this
    // shuffle has to run.
    ItemClass seen = hidden;
    seen.SetIsVisibleToYou(true);
    seen.AddVisibleTo(2);
    seen.Shuffle();
    EXPECT_FALSE(seen.GetIsShuffled()) << "someone may see it: reshuffled every time, never marked";
    // With thirty distinct cards, a fair shuffle repeats the old order once in 30! times, so the
    // check does not fail by chance in practice.
    EXPECT_NE(GameIds(seen), order);

    ItemClass empty = Zone();
    empty.Shuffle();
    EXPECT_FALSE(empty.GetIsShuffled());
}

// Eleven players are listed because the list has ten entries: the last one finds it full until a
// listed player leaves.
TEST_F(ItemTest, VisibleToListsKeepEachPlayerOnceAndReuseEmptySlots)
{
    AddPlayers(Game(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    ItemClass zone = Zone();
    zone.SetVisibleTo(0, 3);
    zone.SetVisibleTo(4, 3);
    zone.AddVisibleTo(3);
    EXPECT_EQ(VisibleTo(zone), (std::vector<int>{3, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    zone.AddVisibleTo(5);
    EXPECT_EQ(zone.GetVisibleTo(1), 5) << "the first empty entry takes the new id";

    // 3 and 5 are already in the list, so the loop adds eight ids and fills the ten entries
    // exactly.
    for (int id = 1; id <= 10; ++id)
        zone.AddVisibleTo(id);
    zone.AddVisibleTo(11);
    EXPECT_FALSE(zone.GetIsVisibleToPlayer(11)) << "ten players of the game fill the list";
    Game().GetPlayerList().RemoveAt(Game().GetPlayerIndexFromId(3));
    zone.AddVisibleTo(11);
    EXPECT_EQ(zone.GetVisibleTo(0), 11) << "the entry of a player who left is reused";

    ItemClass card = Card(1);
    card.AddVisibleTo(2);
    EXPECT_EQ(card.GetVisibleTo(0), -1) << "only zones have lists";
    // -1 is what an empty entry reads as, so asking about player -1 must not count as a match.
    EXPECT_FALSE(card.GetIsVisibleToPlayer(-1));
}

// Player 4 is the spectator, so "all others" for owner 1 means players 2 and 3: one of them
// satisfies the "others" question, both are needed for "all others".
TEST_F(ItemTest, VisibilityQuestionsLeaveSpectatorsOut)
{
    AddPlayers(Game(), {1, 2, 3, 4}, {4});
    ItemClass zone = Zone(1);
    zone.SetOwnerVisibility(true);
    EXPECT_TRUE(zone.GetIsVisibleToOwner());
    EXPECT_FALSE(zone.GetIsVisibleToOthers());
    zone.AddVisibleTo(4);
    EXPECT_FALSE(zone.GetIsVisibleToOthers()) << "a spectator does not count";
    zone.RemoveVisibleTo(4);
    zone.AddVisibleTo(2);
    EXPECT_TRUE(zone.GetIsVisibleToOthers());
    EXPECT_FALSE(zone.GetIsVisibleToAllOthers());
    zone.AddVisibleTo(3);
    EXPECT_TRUE(zone.GetIsVisibleToAllOthers());
    EXPECT_TRUE(zone.GetIsVisibleToEveryone());
    // Players 2 and 3 stay in the list, yet "everyone" turns false, because it includes the owner.
    zone.SetOwnerVisibility(false);
    EXPECT_FALSE(zone.GetIsVisibleToOwner());
    EXPECT_FALSE(zone.GetIsVisibleToEveryone());
    zone.SetOthersVisibility(false);
    EXPECT_EQ(VisibleTo(zone), std::vector<int>(10, -1));
}

TEST_F(ItemTest, ACopyOfAZoneShowsItToNobodyTheSourceHidesItFrom)
{
    AddPlayers(Game(), {1, 2, 3});
    ItemClass zone = Zone(1);
    zone.AddVisibleTo(1);
    zone.AddVisibleTo(2);
    zone.AddChildAtBottom(Card(40));
    ItemClass copy = Zone(3);
    // The destination begins with an entry of its own, so merging the two lists instead of
    // replacing this one would leave player 3 able to see the cards.
    copy.AddVisibleTo(3);
    copy.CopyFrom(zone);
    EXPECT_EQ(VisibleTo(copy), VisibleTo(zone));
    EXPECT_FALSE(copy.GetIsVisibleToPlayer(3));
    EXPECT_EQ(GameIds(copy), std::vector<int>{40});
}

// The reveal slot, drop marker and highlight time stay at the new item's defaults, while the note,
// counters and game id come across.
TEST_F(ItemTest, CopyLeavesTheViewFieldsOfTheDestination)
{
    ItemClass source = Card(8);
    source.SetRevealSlot(4);
    source.SetDropMarker(2);
    source.SetHighlightStartTime(99);
    source.SetNote("hi");
    source.SetCounter(3, 2);
    ItemClass copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetRevealSlot(), -1);
    EXPECT_EQ(copy.GetDropMarker(), -1);
    EXPECT_EQ(copy.GetHighlightStartTime(), 0);
    EXPECT_STREQ(copy.GetNote(), "hi");
    EXPECT_EQ(copy.GetCounter(3), 2);
    EXPECT_EQ(copy.GetGameId(), 8);
}

// The result is 0 for both additions, unlike the add calls above, which return the last index.
// Card index 99 lies beyond the fixture's five cards and adds nothing.
TEST_F(ItemTest, AddNewCardGivesFreshIdsAndRefusesUnknownCards)
{
    AddPlayers(Game(), {3});
    ItemClass zone = Zone(3);
    EXPECT_EQ(zone.AddNewCard(1, 3), 0);
    EXPECT_EQ(zone.AddNewCard(2, 3), 0);
    EXPECT_EQ(zone.AddNewCard(99, 3), -1);
    ASSERT_EQ(zone.GetNumEntries(), 2);
    EXPECT_EQ(zone.ChildAt(0).GetControllerId(), 3);
    EXPECT_FLOAT_EQ(zone.ChildAt(0).GetElevation(), 0.005f);
    EXPECT_NE(zone.GetChildGameId(0), zone.GetChildGameId(1));
    // New ids start from the player's id times 100000, here 300000 for player 3.
    EXPECT_GE(zone.GetChildGameId(0), 300000);
}

// Player 1 is the local player. With the setting off, rotation 1 on the opponent's card is viewed
// as 3, two steps further; with it on, the stored rotation is shown.
TEST_F(ItemTest, ViewedRotationTurnsOpponentsTableCardsForTheOtherSide)
{
    AddPlayers(Game(), {1, 2});
    Game().SitPlayerInSeat(1, 0);
    Game().SitPlayerInSeat(2, 1);
    ItemClass card = Card(1, 2);
    card.SetIsOnTable(true);
    card.SetRotation(1);
    gState->SetOpponentsCardsFaceYou(0);
    EXPECT_EQ(card.GetViewedRotation(false), 3);
    gState->SetOpponentsCardsFaceYou(1);
    EXPECT_EQ(card.GetViewedRotation(false), 1);
    gState->SetOpponentsCardsFaceYou(0);
    // The owner is still player 2, so this shows that the controller decides whose side a card is
    // on.
    card.SetControllerId(1);
    EXPECT_EQ(card.GetViewedRotation(false), 1);
}

// ---- Item lists ----

using ItemRecordTest = QuietGameModelTest;

// The size limit stops an insert between the ends, but not Add or AddAtTop, so code must not take
// kMaxItems as the greatest possible count.
TEST_F(ItemRecordTest, InsertReturnsTheLastIndexAndKeepsItsLimitBetweenTheEnds)
{
    ItemRecordClass list;
    EXPECT_EQ(list.Add(Card(0)), 0);
    for (int id = 1; id < 5; ++id)
        list.Add(Card(id));
    EXPECT_EQ(list.Add(Card(5)), 5);
    EXPECT_EQ(list.AddAtTop(Card(6)), 6);
    EXPECT_EQ(list.At(0).GetGameId(), 6);
    // The list is {6, 0, 1, 2, 3, 4, 5} here, so position 3 holds id 2 and the new card replaces
    // it with owner 9.
    EXPECT_EQ(list.Insert(3, Card(2, 9)), -1) << "the same id at the position is overwritten";
    EXPECT_EQ(list.GetNumEntries(), 7);
    EXPECT_EQ(list.At(3).GetOwnerId(), 9);

    while (list.GetNumEntries() < ItemRecordClass::kMaxItems)
        list.Add(Card(100 + list.GetNumEntries()));
    EXPECT_EQ(list.Insert(500, Card(9999)), -1);
    EXPECT_EQ(list.Add(Card(9999)), 1000);
    EXPECT_EQ(list.AddAtTop(Card(9998)), 1001);
}

TEST_F(ItemRecordTest, RemovalSearchesAndIds)
{
    ItemRecordClass list;
    for (int id : {4, 5, 4, 6, 4})
        list.Add(Card(id));
    EXPECT_TRUE(list.RemoveByGameId(4));
    EXPECT_EQ(list.GetNumEntries(), 2);
    EXPECT_EQ(list.FindByGameId(6), 1);

    ItemRecordClass ids;
    for (int id : {0, 2, 1}) {
        ItemClass item = Card(id);
        item.SetId(id);
        ids.Add(item);
    }
    // Counting up on each match goes from 0 to 1 at the first item, passes over 2, and reaches 2
    // at the last. The result is already in use, so ids out of list order do not give a free one.
    EXPECT_EQ(ids.GetNextId(), 2) << "the walk follows list order";
    // Renumbering gives 0, 1, 2 in list order, after which the next id is 3. Game ids are
    // untouched, as the reversal below shows.
    ids.RenumberIds();
    EXPECT_EQ(ids.GetNextId(), 3);
    ids.Reverse();
    EXPECT_EQ(ids.At(1).GetGameId(), 2) << "the middle of an odd list stays";
    EXPECT_EQ(ids.At(0).GetGameId(), 1);
}

TEST_F(ItemRecordTest, PickCodesCoverIdsBelowAThousandOnly)
{
    ItemRecordClass list;
    // Add goes past the list's limit, which gives items with ids 1000 and 1001 after the
    // renumbering.
    for (int i = 0; i < 1002; ++i)
        list.Add(Card(i));
    list.RenumberIds();
    EXPECT_EQ(list.FindByPickCode(999), 999);
    EXPECT_EQ(list.FindByPickCode(1000), -1) << "an id past the pick colours is never picked";
    EXPECT_EQ(list.FindByPickCode(-1), -1);
    EXPECT_FALSE(ItemRecordClass::IsPickCode(1001));
}

TEST_F(ItemRecordTest, StackLevelCountsLegacyCardsWithinTheGrid)
{
    ItemRecordClass list;
    const float spots[][2] = {{0.0f, 0.0f}, {0.02f, 0.02f}, {0.05f, 0.0f}};
    for (int i = 0; i < 3; ++i) {
        ItemClass card = Card(i);
        card.SetX(spots[i][0]);
        card.SetY(spots[i][1]);
        list.Add(card);
    }
    EXPECT_EQ(list.GetStackLevel(0), 0);
    EXPECT_EQ(list.GetStackLevel(1), 1);
    EXPECT_EQ(list.GetStackLevel(2), 0);
}

}  // namespace
