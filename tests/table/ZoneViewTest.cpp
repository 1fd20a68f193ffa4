// The zone viewers: selecting, picking up and dropping (within a zone, into another zone, on the
// table, into a shared zone or a reveal window) with the move the other seats get, the card
// actions written back to the game model, what a hidden zone lets out, scrolling, and the card
// ids a view's copy keeps from new cards.
#include "ZoneViewTestSupport.h"

#include "core/CardChanges.h"
#include "core/ZoneOwners.h"
#include "game/MoveCodec.h"
#include "game/SharedDeck.h"
#include "game/StateCarriedCards.h"
#include "table/CardDrawing.h"
#include "table/PluginFunctionActions.h"
#include "table/RevealedView.h"
#include "table/SelectionFunctions.h"
#include "table/TableDispatch.h"

#include "support/TestWidgets.h"

#include <algorithm>
#include <memory>

namespace {

// Feeds mouse, key and wheel events straight into the viewers' handlers and compares the results
// in up to three places: the viewer's own copy of the zone, the game model behind it, and the
// messages collected in `sent`. A press and a long enough drag put the selected cards into the
// carried items of `gState`, which the views share, so the release can go to a different view than
// the press. The viewers show copies, so a test that edits the model directly has to refresh them
// before it sends events. Expected positions follow from slots of 50 pixels.
class ZoneViewTest : public ZoneViewFixture<TableTest>
{
protected:
    // The selected game ids of a viewer's copy.
    static std::vector<int> Selected(const ZoneViewportClass& view)
    {
        // The ids come out in strip order, not in the order of the clicks, so expected lists are
        // written from the first card to the last.
        std::vector<int> ids;
        for (int i = 0; i < view.GetNumCards(); ++i)
            if (view.GetZone().GetChildIsSelected(i))
                ids.push_back(view.GetZone().GetChildGameId(i));
        return ids;
    }

    // The zone moves sent.
    std::vector<ZoneMovePayload> ZoneMoves() const
    {
        // Decodes the log afresh at each call, so clearing `sent.all` between two cases limits the
        // result to the later case.
        return sent.Decoded(GENERICGAMETRANSFERITEMTOZONE, &DecodeZoneMove);
    }
    // A zone move's places and flags, its cards left out.
    static ZoneMovePayload RouteOf(ZoneMovePayload move)
    {
        // The move is taken by value, so the caller's payload keeps its cards and they can still
        // be checked after the route was compared as a whole.
        move.cards.clear();
        return move;
    }
};

TEST_F(ZoneViewTest, ClickShiftClickAndABandSelect)
{
    // Four cards cover 200 of the strip's 300 pixels. The point BottomX(5), 275 pixels into the
    // view, therefore lies on empty space, which the band needs as its start.
    Fill(1, 2, {11, 12, 13, 14});
    Fill(1, 1, {21});
    ClickOn(*right, RightX(), RightY(0));
    EXPECT_EQ(Selected(*right), std::vector<int>{21});

    ClickOn(*bottom, BottomX(1), BottomY());
    EXPECT_EQ(Selected(*bottom), std::vector<int>{12});
    EXPECT_TRUE(Selected(*right).empty()) << "a press in one viewer deselects the other";

    gState->SetIsShiftDown(true);
    ClickOn(*bottom, BottomX(3), BottomY());
    EXPECT_EQ(Selected(*bottom), (std::vector<int>{12, 14}));
    // With Shift down a click toggles: 12 is already selected, so this second click takes it out
    // and leaves 14 alone.
    ClickOn(*bottom, BottomX(1), BottomY());
    EXPECT_EQ(Selected(*bottom), std::vector<int>{14});
    gState->SetIsShiftDown(false);

    // A band from the empty space after the cards back to x 120 of the view touches the cards
    // with an edge in that span: the third (100 to 150) and the fourth.
    bottom->OnMouseMotion(BottomX(5), BottomY());
    Press(*bottom, BottomX(5), BottomY());
    EXPECT_TRUE(bottom->GetZone().GetIsSelectBand());
    EXPECT_TRUE(Selected(*bottom).empty()) << "a press on empty space deselects";
    bottom->OnMouseDrag(kBottomLeft + 120, BottomY());
    EXPECT_EQ(Selected(*bottom), (std::vector<int>{13, 14}));
    Release(*bottom, kBottomLeft + 120, BottomY());
    EXPECT_FALSE(bottom->GetZone().GetIsSelectBand());
    EXPECT_EQ(Selected(*bottom), (std::vector<int>{13, 14}));
    EXPECT_TRUE(sent.all.empty()) << "selecting sends nothing";
    EXPECT_EQ(ZoneIds(1, 2), (std::vector<int>{11, 12, 13, 14})) << "nor changes the zone";
}

// Each case refills the zone, selects by clicks, drags the block and drops it, then replays the
// sent message on a plain list to show that a receiver reaches the order the local model has.
TEST_F(ZoneViewTest, DroppingWithinTheZoneReordersAndEverySeatGetsTheSameOrder)
{
    struct Case
    {
        std::vector<int> picked;  // shown positions, the first pressed
        int dropAt;               // shown position under the pointer; -1 the space after the cards
        std::vector<int> order;
    };
    // In the last case 14 is clicked first, then 11 and 12. Only 13 stays uncarried and nothing
    // uncarried lies before it, so the block goes to the top in zone order, 11, 12, 14, not in
    // click order.
    const Case cases[] = {
        {{1}, 3, {11, 13, 12, 14}},        // after the uncarried card before the one pointed at
        {{1, 2}, -1, {11, 14, 12, 13}},    // after the last uncarried card, in carried order
        {{2, 3}, 0, {13, 14, 11, 12}},     // nothing uncarried before: the top
        {{3, 0, 1}, 2, {11, 12, 14, 13}},  // a block picked up apart lands together
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drop at " << c.dropAt);
        Decks().ClearZone(1, 2);
        Fill(1, 2, {11, 12, 13, 14});
        sent.all.clear();
        clock.Advance(1000);  // no double click with the case before
        // Shift-clicks select; the press on a selected card keeps the others.
        gState->SetIsShiftDown(true);
        for (int position : c.picked)
            ClickOn(*bottom, BottomX(position), BottomY());
        // Shift has to be up before the next press, because a Shift press on a selected card would
        // take it out of the selection instead of arming the drag for the whole block.
        gState->SetIsShiftDown(false);
        bottom->OnMouseMotion(BottomX(c.picked[0]), BottomY());
        Press(*bottom, BottomX(c.picked[0]), BottomY());
        bottom->OnMouseDrag(BottomX(c.picked[0]) + 4, BottomY());
        EXPECT_EQ(GetNumSelectedItems(*gState), 0) << "under 5 pixels nothing is picked up";
        // The distance is measured from the press, not from the previous drag event: 4 pixels and
        // then 5 pixels from the start, and the second one picks up the whole selection.
        bottom->OnMouseDrag(BottomX(c.picked[0]) + 5, BottomY());
        ASSERT_EQ(GetNumSelectedItems(*gState), static_cast<int>(c.picked.size()));
        // For -1 the drop point is BottomX(5), beyond the 200 pixels the four cards take up.
        DropOn(*bottom, c.dropAt >= 0 ? BottomX(c.dropAt) : BottomX(5), BottomY());

        EXPECT_EQ(ZoneIds(1, 2), c.order);
        EXPECT_EQ(GameIds(bottom->GetZone()), c.order) << "the viewer shows the model";
        EXPECT_EQ(GetNumSelectedItems(*gState), 0);
        const std::vector<ZoneMovePayload> moves = ZoneMoves();
        // The count is asserted, not just expected, because the next lines read the first move and
        // would index an empty vector otherwise.
        ASSERT_EQ(moves.size(), 1u) << "one message for the block";
        const ZoneMovePayload& move = moves[0];
        EXPECT_EQ(move.sourceOwner, 1);
        EXPECT_EQ(move.sourceZone, 2);
        EXPECT_EQ(move.destOwner, 1);
        EXPECT_EQ(move.destZone, 2);
        ASSERT_EQ(move.cards.size(), c.picked.size());
        // A receiver takes the cards out and inserts each at the one position in message order.
        std::vector<int> seen = {11, 12, 13, 14};
        for (const ZoneMoveCard& card : move.cards)
            seen.erase(std::find(seen.begin(), seen.end(), card.gameId));
        // Inserting at one fixed position puts a later card above an earlier one, so the message
        // has to list the block from its last card to its first. In the second case 11 and 14
        // remain and the position is 2: inserting 13 and then 12 gives 11, 14, 12, 13.
        for (const ZoneMoveCard& card : move.cards)
            seen.insert(seen.begin() + move.destPosition, card.gameId);
        EXPECT_EQ(seen, c.order) << "the other seats get the same order";
        // The ids run from 11 without a gap, so the id minus 11 is the place before the move: 13
        // came from position 2. The places are those of the full zone, not of a zone already
        // shortened by the cards listed earlier.
        for (const ZoneMoveCard& card : move.cards)
            EXPECT_EQ(card.position, card.gameId - 11) << "each card with its own source place";
    }
}

TEST_F(ZoneViewTest, DroppingIntoTheOtherZoneLandsAfterTheCardBeforeThePointer)
{
    Fill(1, 2, {11, 12, 13});
    Fill(1, 1, {21, 22, 23});
    PickUp(*bottom, BottomX(1), BottomY());
    ASSERT_EQ(GetNumSelectedItems(*gState), 1);
    // The drag goes to the right viewer although the press was in the bottom one; it finds the
    // card through the shared carried items. The drop is spelled out in two steps because the
    // marker can be read only between the drag and the release.
    right->OnMouseDrag(RightX(), RightY(2));
    EXPECT_EQ(right->GetZone().GetDropMarker(), 2) << "the marker stands before the card pointed at";
    // Ctrl goes down after the pick-up, so the press is a plain one and the drop alone sees the
    // key.
    gState->SetIsControlDown(true);
    Release(*right, RightX(), RightY(2));
    gState->SetIsControlDown(false);

    EXPECT_EQ(ZoneIds(1, 2), (std::vector<int>{11, 13}));
    EXPECT_EQ(ZoneIds(1, 1), (std::vector<int>{21, 22, 12, 23}));
    EXPECT_TRUE(ModelCard(1, 1, 12).GetIsTurnedOver()) << "Ctrl at the drop turns the card over";
    EXPECT_EQ(GameIds(bottom->GetZone()), (std::vector<int>{11, 13}));
    EXPECT_EQ(right->GetZone().GetDropMarker(), -1);
    const std::vector<ZoneMovePayload> moves = ZoneMoves();
    ASSERT_EQ(moves.size(), 1u);
    // Source and destination are different zones, so taking 12 out does not shift the destination:
    // it goes in at index 2, behind 21 and 22 and before 23.
    EXPECT_EQ(RouteOf(moves[0]), (ZoneMovePayload{.sourceOwner = 1,
                                                  .sourceZone = 2,
                                                  .destOwner = 1,
                                                  .destZone = 1,
                                                  .destPosition = 2,
                                                  .drawFlag = 0,
                                                  .moveFlag = 0,
                                                  .cards = {}}));
    ASSERT_EQ(moves[0].cards.size(), 1u);
    EXPECT_EQ(moves[0].cards[0].position, 1);
}

TEST_F(ZoneViewTest, CardsDroppedOnTheTableLandAtThePointerSideBySide)
{
    Fill(1, 2, {11, 12, 13});
    ClickOn(*bottom, BottomX(0), BottomY());
    gState->SetIsShiftDown(true);
    ClickOn(*bottom, BottomX(2), BottomY());
    gState->SetIsShiftDown(false);
    // The press lands on a card that is already selected, which keeps 13 in the selection, so both
    // cards are picked up and 12 stays behind.
    PickUp(*bottom, BottomX(0), BottomY());
    ASSERT_EQ(GetNumSelectedItems(*gState), 2);

    // The table view gets a motion and a release without a press of its own. The motion comes
    // first because it sets the pointer's table position, against which the landing place is
    // compared below.
    view.OnMouseMotion(PixelX(0.2f), PixelY(0.1f));
    view.OnMouseButton(Button(SDL_BUTTON_LEFT, false), PixelX(0.2f), PixelY(0.1f));

    EXPECT_EQ(GetNumSelectedItems(*gState), 0);
    EXPECT_EQ(ZoneIds(1, 2), std::vector<int>{12});
    EXPECT_EQ(GameIds(bottom->GetZone()), std::vector<int>{12});
    ASSERT_EQ(Cards().GetNumEntries(), 2);
    const ItemClass& first = OnTable(11);
    const ItemClass& second = OnTable(13);
    EXPECT_FLOAT_EQ(first.GetX(), view.SnapToGrid(view.GetMouseTableX())) << "snapped at the pointer";
    EXPECT_FLOAT_EQ(first.GetY(), view.SnapToGrid(view.GetMouseTableY()));
    EXPECT_GT(second.GetX(), first.GetX() + 0.5f * first.GetWidthOnTable()) << "the next one beside it";
    EXPECT_FLOAT_EQ(second.GetY(), first.GetY());

    const std::vector<TableMovePayload> moves = sent.Decoded(GENERICGAMETRANSFERITEMTOTABLE, &DecodeTableMove);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].sourceOwner, 1) << "from player 1";
    EXPECT_EQ(moves[0].sourceZone, 2) << "zone 2";
    ASSERT_EQ(moves[0].cards.size(), 2u);
    EXPECT_EQ(moves[0].cards[0].position, 0) << "the first card came from the top";
}

TEST_F(ZoneViewTest, ASharedZoneViewerWritesItsCardsBackAndTakesDrops)
{
    Game().GetSharedDecks().CreateFromPlugin();
    // A reference to the game's shared zone and not a copy, so the checks further down see what
    // the viewer writes back.
    SharedDeckClass& pool = Game().GetSharedDecks().ZoneAt(1);
    pool.AddChildAtBottom(Card(31, kSharedOwner));
    pool.AddChildAtBottom(Card(32, kSharedOwner));
    gState->SetZoneListSharedZone(1);
    bottom->SetIsSharedZone(true);
    // Besides adding 21, this call refreshes both viewers. The shared cards were added directly to
    // the pool, so the viewer has to be switched to the shared zone before this line for 31 and 32
    // to appear in it.
    Fill(1, 1, {21});
    ASSERT_EQ(GameIds(bottom->GetZone()), (std::vector<int>{31, 32}));

    ClickOn(*bottom, BottomX(1), BottomY());
    RotateSelectionFunction(kChangeRotate90);
    EXPECT_EQ(pool.GetChildRotation(1), 1) << "the rotation reaches the shared zone";
    EXPECT_FALSE(pool.GetChildIsSelected(1));

    PickUp(*right, RightX(), RightY(0));
    // The pointer is on 32, the second card, so 21 lands behind 31 at index 1, by the same rule as
    // in a player's own zone.
    DropOn(*bottom, BottomX(1), BottomY());
    EXPECT_EQ(GameIds(pool), (std::vector<int>{31, 21, 32}));
    EXPECT_TRUE(ZoneIds(1, 1).empty());
    const std::vector<ZoneMovePayload> moves = ZoneMoves();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(RouteOf(moves[0]), (ZoneMovePayload{.sourceOwner = 1,
                                                  .sourceZone = 1,
                                                  .destOwner = kSharedOwner,
                                                  .destZone = 1,
                                                  .destPosition = 1,
                                                  .drawFlag = 0,
                                                  .moveFlag = 0,
                                                  .cards = {}}));
    EXPECT_EQ(moves[0].cards.size(), 1u);
}

TEST_F(ZoneViewTest, CountersRotationAndTurningOverComeFromThePlugInsFunctionsAndTheKeys)
{
    Plugin().SetNumCardFunctions(3);
    Plugin().BindCardFunctionKind(0, kChangeAddCounterRed);
    Plugin().BindCardFunctionKind(1, kChangeRemoveCounterRed);
    Plugin().BindCardFunctionKind(2, kChangeRotate90);
    Fill(1, 2, {11, 12, 13});
    gState->SetIsShiftDown(true);
    ClickOn(*bottom, BottomX(0), BottomY());
    ClickOn(*bottom, BottomX(2), BottomY());
    gState->SetIsShiftDown(false);

    ASSERT_FALSE(RunCardFunction(Plugin(), 0));
    EXPECT_EQ(ModelCard(1, 2, 11).GetCounter(3), 1);
    EXPECT_EQ(ModelCard(1, 2, 13).GetCounter(3), 1);
    EXPECT_EQ(ModelCard(1, 2, 12).GetCounter(3), 0) << "only the selected cards";
    // No click comes between the two functions: the counter change leaves the selection as it was,
    // and the rotation still reaches 13 before it clears the selection.
    ASSERT_FALSE(RunCardFunction(Plugin(), 2));
    EXPECT_EQ(ModelCard(1, 2, 13).GetRotation(), 1);
    EXPECT_TRUE(Selected(*bottom).empty()) << "a rotation deselects";
    EXPECT_EQ(bottom->SetRotationOnSelection(1), 0) << "nothing selected, nothing turns";

    // With the drag armed by a press on a card, Up and Down add and take away a counter of the
    // first counter colour; never below 0.
    bottom->OnMouseMotion(BottomX(1), BottomY());
    Press(*bottom, BottomX(1), BottomY());
    // Up twice and Down once leave 2 - 1 = 1 counter. The two Downs that follow bring it to 0 and
    // then hold it there.
    for (SDLKey key : {SDLK_UP, SDLK_UP, SDLK_DOWN})
        bottom->OnKeyDown(Key(key), BottomX(1), BottomY());
    EXPECT_EQ(ModelCard(1, 2, 12).GetCounter(3), 1);
    for (SDLKey key : {SDLK_DOWN, SDLK_DOWN})
        bottom->OnKeyDown(Key(key), BottomX(1), BottomY());
    EXPECT_EQ(ModelCard(1, 2, 12).GetCounter(3), 0);
    Release(*bottom, BottomX(1), BottomY());

    // The Ctrl-click action turns the card under the pointer over.
    bottom->SetClickCallbacks(&RotateCardUnderPointerFunction, nullptr, &TurnOverCardUnderPointerFunction);
    gState->SetIsControlDown(true);
    ClickOn(*bottom, BottomX(0), BottomY());
    gState->SetIsControlDown(false);
    EXPECT_TRUE(ModelCard(1, 2, 11).GetIsTurnedOver());
    EXPECT_FALSE(ModelCard(1, 2, 12).GetIsTurnedOver());
    EXPECT_TRUE(sent.all.empty()) << "zone card changes send no table change";
}

TEST_F(ZoneViewTest, AHiddenZoneLetsOutNoFaceNoteOrRotation)
{
    gState->SetZoneListZone(0);
    Fill(1, 0, {41});
    // ModelCard gives a const reference into the zone, so the card is copied, changed, and put
    // back after the zone is emptied. The copy has to be made before ClearZone, which removes the
    // card the reference points to.
    ItemClass changed = ModelCard(1, 0, 41);
    changed.SetNote("secret");
    changed.SetRotation(1);
    Decks().ClearZone(1, 0);
    Decks().AddCard(1, 0, AllDecksRecordClass::kBottom, changed);
    Fill(1, 2, {11});
    ItemClass noted = ModelCard(1, 2, 11);
    noted.SetNote("open");
    Decks().ClearZone(1, 2);
    Decks().AddCard(1, 2, AllDecksRecordClass::kBottom, noted);
    // Fill refreshed the viewers while the cards were still unchanged; this refresh brings the
    // notes and the rotation into the viewers' copies.
    RefreshBothZoneViewers();

    bottom->OnMouseMotion(BottomX(0), BottomY());
    EXPECT_EQ(gState->GetPreviewCardIndex(), -2) << "the preview shows a back";
    EXPECT_STREQ(gState->GetTableHoverText(), "");
    PickUp(*bottom, BottomX(0), BottomY());
    ASSERT_EQ(GetNumSelectedItems(*gState), 1);
    const ItemClass& carried = gState->GetSelectedItems().At(0);
    int face = 0;
    EXPECT_EQ(GetImageToShow(carried, face), -2) << "the carried card shows its back";
    // The model card has rotation 1, so a 0 here shows that the carried card does not give away
    // the real one.
    EXPECT_EQ(carried.GetRotation(), 0);
    Release(*bottom, BottomX(0), BottomY());
    gState->GetSelectedItems().Clear();

    // The same card kinds in a zone the player sees show what they are.
    gState->SetZoneListZone(2);
    // Choosing another zone does not by itself reload the viewer in this test, so the copy is
    // refreshed first and the pointer moved again to renew the preview and the hover text. Ids 41
    // and 11 both have card index 1, so the two halves differ in the zone and not in the card
    // kind.
    bottom->Refresh();
    bottom->OnMouseMotion(BottomX(0), BottomY());
    EXPECT_EQ(gState->GetPreviewCardIndex(), ModelCard(1, 2, 11).GetCardIndex());
    EXPECT_STREQ(gState->GetTableHoverText(), "open");
}

TEST_F(ZoneViewTest, KeysAndTheWheelScrollEachViewAlongItsOwnDirection)
{
    // The strip is 300 pixels long, so 300 / 50 = 6 cards fit and the last scroll position is 10 -
    // 6 = 4. The right one has 280 pixels, which hold 5 whole cards, so it ends at 10 - 5 = 5.
    Fill(1, 2, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20});  // 6 fit
    Fill(1, 1, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30});  // 5 fit
    struct Case
    {
        bool horizontal;
        SDLKey key;
        int expected;  // from position 2
    };
    // The arrow keys move one card, and Left raises the position of the horizontal strip while
    // Right lowers it. Home, End and the page keys all finish at a limit: 0, or 4 below and 5 at
    // the right.
    const Case cases[] = {
        {true, SDLK_LEFT, 3},     {true, SDLK_RIGHT, 1},  {false, SDLK_DOWN, 3},     {false, SDLK_RIGHT, 3},
        {false, SDLK_UP, 1},      {true, SDLK_HOME, 0},   {true, SDLK_END, 4},       {false, SDLK_END, 5},
        {true, SDLK_PAGEDOWN, 4}, {true, SDLK_PAGEUP, 0}, {false, SDLK_PAGEDOWN, 5}, {false, SDLK_PAGEUP, 0},
    };
    for (const Case& c : cases) {
        ZoneViewportClass& view = c.horizontal ? *bottom : *right;
        const int x = c.horizontal ? BottomX(1) : RightX();
        const int y = c.horizontal ? BottomY() : RightY(1);
        view.SetScrollPosition(2);
        view.OnKeyDown(Key(c.key), x, y);
        EXPECT_EQ(view.GetScrollPosition(), c.expected) << (c.horizontal ? "bottom " : "right ") << c.key;
    }
    bottom->SetScrollPosition(2);
    bottom->OnMouseWheel(Button(SDL_BUTTON_WHEELDOWN, true), BottomX(1), BottomY());
    EXPECT_EQ(bottom->GetScrollPosition(), 3);
    bottom->OnMouseWheel(Button(SDL_BUTTON_WHEELUP, true), BottomX(1), BottomY());
    // The point (5, 5) lies outside the viewer, which starts at x 30 and y 10. The first WHEELUP
    // took the position from 3 to 2 and this one must leave it there.
    bottom->OnMouseWheel(Button(SDL_BUTTON_WHEELUP, true), 5, 5);
    EXPECT_EQ(bottom->GetScrollPosition(), 2) << "only over the view";
    // A scrolled strip shows the card at the scroll position first.
    bottom->OnMouseMotion(BottomX(0), BottomY());
    EXPECT_EQ(bottom->GetHoveredGameId(), 13);
}

TEST_F(ZoneViewTest, ThePointerFindsTheTopmostCardUnderItAlongEitherStrip)
{
    // Six cards fill the bottom strip and five the right one; where two touch, the later lies on top.
    Fill(1, 2, {11, 12, 13, 14, 15, 16});
    Fill(1, 1, {21, 22, 23, 24, 25});
    struct Case
    {
        bool horizontal;
        int along;  // pixels from the strip's start: its left edge, or its top
        int expected;
    };
    // The values sit on both sides of the slot borders: 49 is still the first card, while 50,
    // where two cards touch, already belongs to the second. The five right cards end at 250 of 280
    // pixels, so 251 finds nothing.
    const Case cases[] = {
        {true, 0, 11},  {true, 49, 11},  {true, 50, 12},  {true, 51, 12},   {true, 149, 13},
        {true, 150, 14}, {true, 250, 16}, {true, 299, 16}, {false, 0, 21},  {false, 49, 21},
        {false, 50, 22}, {false, 199, 24}, {false, 200, 25}, {false, 249, 25}, {false, 251, -1},
    };
    for (const Case& c : cases) {
        ZoneViewportClass& view = c.horizontal ? *bottom : *right;
        const int x = c.horizontal ? kBottomLeft + c.along : RightX();
        // Window y grows upwards while the vertical strip runs down from its top, so the distance
        // is subtracted from the top edge at 290. A distance of 200 gives y 90, in the fifth card.
        const int y = c.horizontal ? BottomY() : kRightBottom + kRightHeight - c.along;
        view.OnMouseMotion(x, y);
        EXPECT_EQ(view.GetHoveredGameId(), c.expected) << (c.horizontal ? "bottom " : "right ") << c.along;
    }
}

TEST_F(ZoneViewTest, ADoubleClickRunsItsActionOnceAndASpectatorPicksNothingUp)
{
    // A static local can be used in a lambda without a capture, which lets the lambda be passed as
    // a plain function pointer. It outlives the test body, so it is set back to 0 on its own line
    // for a repeated run.
    static int doubles = 0;
    doubles = 0;
    bottom->SetClickCallbacks([] { ++doubles; }, nullptr, nullptr);
    Fill(1, 2, {11, 12});
    for (int i = 0; i < 3; ++i)
        ClickOn(*bottom, BottomX(0), BottomY());
    EXPECT_EQ(doubles, 1) << "the third press starts a new double click";
    // The clock has not moved since the third press, which opened a new double click, so the
    // distance alone keeps this press from completing it.
    ClickOn(*bottom, BottomX(0) + 2, BottomY());
    EXPECT_EQ(doubles, 1) << "2 pixels away is no double click";

    PlayerClass watcher = *Game().GetPlayerList().GetEntry(Game().GetYourPlayerIndex());
    watcher.SetIsSpectator(true);
    Game().GetPlayerList().AddOrUpdatePlayer(watcher);
    // Time passes so that the next press cannot pair with the clicks above and the spectator flag
    // alone decides the outcome.
    clock.Advance(2000);
    PickUp(*bottom, BottomX(1), BottomY());
    EXPECT_EQ(GetNumSelectedItems(*gState), 0);
}

TEST_F(ZoneViewTest, CardsLetGoWhereNothingTakesThemStayWhereTheyWere)
{
    Fill(1, 2, {11, 12});
    PickUp(*bottom, BottomX(1), BottomY());
    ASSERT_EQ(GetNumSelectedItems(*gState), 1);
    // A picked-up card stays in the viewer's copy and is only marked as carried, so letting go has
    // to clear that mark as well as the carried items.
    ASSERT_TRUE(bottom->GetZone().ChildAt(1).GetIsCarried());
    // Released over no view: the input layer's follow-up of every button event.
    TableButtonFollowUp(Button(SDL_BUTTON_LEFT, false), 2, 2);
    EXPECT_EQ(GetNumSelectedItems(*gState), 0);
    EXPECT_FALSE(bottom->GetZone().ChildAt(1).GetIsCarried());
    EXPECT_FALSE(bottom->GetIsDragArmed());
    EXPECT_EQ(ZoneIds(1, 2), (std::vector<int>{11, 12}));
    EXPECT_TRUE(sent.all.empty());
}

TEST_F(ZoneViewTest, CardsDroppedInARevealWindowStayThereAndGoOutOnlyWhileTheSlotIsInUse)
{
    // The fixture deletes just its own two viewers, so this view is owned here. The widget slot
    // holds a plain pointer to it, which is why the slot is emptied at the end, before the view is
    // destroyed.
    std::unique_ptr<RevealedViewportClass> reveal(InPanel(new RevealedViewportClass(), 30, 200, 200, 80));
    reveal->GetZone().SetRevealSlot(0);
    TestWidgetsOf(gState).revealedViews[0] = reveal.get();
    Fill(1, 2, {11, 12});
    const int revealX = 30 + 25, revealY = 240;
    for (bool inUse : {false, true}) {
        SCOPED_TRACE(inUse ? "in use" : "not in use");
        RevealState& slots = gState->GetRevealState();
        // One assignment sets the revealer, the zone's owner and the zone index together: -1 in
        // the first pass for a free slot, 1 in the second.
        slots.revealerId[0] = slots.zoneOwnerId[0] = slots.zoneIndex[0] = inUse ? 1 : -1;
        sent.all.clear();
        // The same point picks a different card in each pass: 11 first, and then 12, which has
        // moved up to the first position.
        PickUp(*bottom, BottomX(0), BottomY());
        DropOn(*reveal, revealX, revealY);
        EXPECT_EQ(ZoneMoves().size(), inUse ? 1u : 0u);
    }
    // In the second pass the pointer is on 11, which has nothing before it, so 12 goes in at the
    // top. The card dropped while the slot was free is still there, although no move was sent for
    // it.
    EXPECT_EQ(GameIds(reveal->GetZone()), (std::vector<int>{12, 11}));
    EXPECT_TRUE(ZoneIds(1, 2).empty());
    ASSERT_EQ(ZoneMoves()[0].destOwner, kRevealSlotOwner);
    TestWidgetsOf(gState).revealedViews[0] = nullptr;
}

// A view's zone copy is the game's until the view goes: new card ids skip what it holds even
// where no widget lists the view, and once it is destroyed its ids are free again.
TEST_F(ZoneViewTest, ANewCardIdSkipsWhatAViewHoldsUntilTheViewIsDestroyed)
{
    // The second lambda states its return type because make_unique gives a pointer to the derived
    // class, and a lambda converts only to a function pointer with exactly its own return type.
    const struct
    {
        const char* name;
        std::unique_ptr<ZoneViewportClass> (*make)();
    } cases[] = {
        {"zone viewer", [] { return std::make_unique<ZoneViewportClass>(); }},
        {"revealed-cards view",
         []() -> std::unique_ptr<ZoneViewportClass> { return std::make_unique<RevealedViewportClass>(); }},
    };
    constexpr int kPlayer = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ZoneViewportClass> view = c.make();
        // All ids are counted from this one, because the game goes on numbering across the two
        // cases and the second does not start where the first did.
        const int last = Game().MakeNewCardId(kPlayer);
        for (int step : {1, 3, 5})
            view->GetZone().AddChild(Card(last + step));
        EXPECT_TRUE(Game().IsCardGameIdInUse(last + 1));
        EXPECT_EQ(Game().MakeNewCardId(kPlayer), last + 2);
        // With last + 1, + 3 and + 5 held, the single id above was last + 2. The pair continues
        // from there and steps over + 3 and + 5, so it has a gap and is not a plain range.
        EXPECT_EQ(Game().MakeNewCardIds(kPlayer, 2), (std::vector<int>{last + 4, last + 6}));

        view->GetZone().AddChild(Card(last + 7));
        // The card with id last + 7 was added just before, so it would push the next id to last +
        // 8 if the view still counted. Getting last + 7 shows that destroying the view released
        // it.
        view.reset();
        EXPECT_FALSE(Game().IsCardGameIdInUse(last + 1));
        EXPECT_EQ(Game().MakeNewCardIds(kPlayer, 1), (std::vector<int>{last + 7}));
    }
}

}  // namespace
