// Reveal slots seen from every seat: revealing, changing the viewers, putting the cards back to
// either end, random play and discard, the refusals, and the reveal line's sentences.
#include "SeatsTestSupport.h"
#include "support/RevealFills.h"

#include "core/Random.h"
#include "core/ZoneOwners.h"
#include "game/RevealSlots.h"
#include "game/Seats.h"
#include "table/CardLogLines.h"
#include "table/CardMoves.h"
#include "table/RevealSlotPlay.h"
#include "table/RevealedView.h"

#include "support/TestWidgets.h"

namespace {

class RevealSlotsTest : public SeatsTest
{
protected:
    void SetUp() override
    {
        MakeSeats(3);
        for (int i = 0; i < 5; ++i)
            Deal(1, kLibrary, Card(100 + i, i, 1));
        ClearLogs();
    }

    static std::vector<int> GameIds(const ItemClass& zone)
    {
        std::vector<int> ids;
        for (int i = 0; i < zone.GetNumEntries(); ++i)
            ids.push_back(zone.GetChildGameId(i));
        return ids;
    }

    // The game ids in seat id's reveal slot, top first; empty while the slot is closed.
    std::vector<int> Slot(int id, int slot)
    {
        Use(id);
        std::vector<int> ids;
        const ItemClass* zone = FindRevealSlotZone(slot);
        for (int i = 0; IsRevealSlotOpen(slot) && i < zone->GetNumEntries(); ++i)
            ids.push_back(zone->GetChildGameId(i));
        return ids;
    }

    std::vector<int> Viewers(int id, int slot)
    {
        Use(id);
        int ids[ItemClass::kMaxVisibleTo] = {};
        return std::vector<int>(ids, ids + FindRevealSlotZone(slot)->GetVisibleToList(ids));
    }

    // Every seat wrote line last.
    void ExpectLastLineEverywhere(const std::string& line)
    {
        for (int id = 1; id <= 3; ++id)
            EXPECT_EQ(Last(id), line) << "seat " << id;
    }

    // Seat 1's slot 0 puts back to side ("top" or "bottom"), as its window's choice leaves it.
    void ChooseSide(const char* side)
    {
        Use(1);
        gState->GetRevealState().putBackToTop[0] = std::string(side) == "top" ? 1 : 0;
    }
};

TEST_F(RevealSlotsTest, RevealedCardsGoBackToEitherEndInTheirOrder)
{
    // Bob's window of slot 0 shows what the slot holds.
    Use(2);
    RevealedViewportClass view;
    view.GetZone().SetRevealSlot(0);
    TestWidgetsOf(gState).revealedViews[0] = &view;
    const int toBob[] = {2};
    As(1, [&] { RevealZoneCardsTo(0, 1, kLibrary, 1, toBob, true, 3); });
    EXPECT_EQ(GameIds(view.GetZone()), (std::vector<int>{100, 101, 102}));
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(Slot(id, 0), (std::vector<int>{100, 101, 102})) << "seat " << id;
        EXPECT_EQ(Viewers(id, 0), std::vector<int>{2}) << "seat " << id;
        EXPECT_EQ(Ids(id, 1, kLibrary), (std::vector<int>{103, 104})) << "seat " << id;
    }
    ExpectLastLineEverywhere("Ann reveals the top 3 cards of his Library zone to Bob.");
    ExpectSeatsAlike();
    Use(2);
    EXPECT_TRUE(FindRevealSlotZone(0)->GetIsVisibleToYou());
    Use(3);
    EXPECT_FALSE(FindRevealSlotZone(0)->GetIsVisibleToYou());

    // "Done" with the side the reveal came from: the zone is as it was, on every seat.
    As(1, [] { PutBackAsYou(0); });
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(Ids(id, 1, kLibrary), (std::vector<int>{100, 101, 102, 103, 104})) << "seat " << id;
        EXPECT_TRUE(Slot(id, 0).empty()) << "seat " << id;
    }
    ExpectLastLineEverywhere("Ann puts the revealed 3 cards on the top of Ann's Library.");
    EXPECT_EQ(view.GetZone().GetNumEntries(), 0);
    TestWidgetsOf(seats.at(2).state).revealedViews[0] = nullptr;

    // To the bottom: under the rest, the first revealed card highest among them.
    As(1, [&] { RevealZoneCardsTo(0, 1, kLibrary, 1, toBob, true, 3); });
    ChooseSide("bottom");
    As(1, [] { PutBackAsYou(0); });
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(Ids(id, 1, kLibrary), (std::vector<int>{103, 104, 100, 101, 102})) << "seat " << id;
    ExpectLastLineEverywhere("Ann puts the revealed 3 cards on the bottom of Ann's Library.");

    // From the bottom, more than the zone holds: all of it, in zone order; back to the bottom.
    As(1, [&] { RevealZoneCardsTo(0, 1, kLibrary, 1, toBob, false, 9); });
    EXPECT_EQ(Slot(2, 0), (std::vector<int>{103, 104, 100, 101, 102}));
    ExpectLastLineEverywhere("Ann reveals the bottom 5 cards of his Library zone to Bob.");
    As(1, [] { PutBackAsYou(0); });
    EXPECT_EQ(Ids(3, 1, kLibrary), (std::vector<int>{103, 104, 100, 101, 102}));
    ExpectSeatsAlike();
}

TEST_F(RevealSlotsTest, ViewersChangeAndTheRefusals)
{
    const int toBob[] = {2};
    As(1, [&] { RevealZoneCardsTo(0, 1, kLibrary, 1, toBob, true, 2); });
    ClearLogs();
    // A second reveal while the slot is open changes nothing.
    As(1, [&] { RevealZoneCardsTo(0, 1, kLibrary, 1, toBob, true, 1); });
    EXPECT_EQ(Log(1), std::vector<std::string>{
                          "You are already revealing cards. Put away the currently revealed cards first."});
    EXPECT_TRUE(Log(2).empty());
    EXPECT_EQ(Slot(1, 0), (std::vector<int>{100, 101}));

    // The seat rows add and remove viewers on every seat; Cid's seat may not change Ann's slot.
    As(1, [] { ToggleRevealSeatViewer(0, 2); });
    ExpectLastLineEverywhere("Ann makes the top 2 cards of his Library zone visibile to Bob and Cid.");
    As(1, [] { ToggleRevealSeatViewer(0, 1); });
    ExpectLastLineEverywhere("Ann makes the top 2 cards of his Library zone visibile to just Cid.");
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(Viewers(id, 0), std::vector<int>{3}) << "seat " << id;
    As(3, [] { ToggleRevealSeatViewer(0, 1); });
    EXPECT_EQ(Viewers(1, 0), std::vector<int>{3});
    EXPECT_EQ(Viewers(2, 0), std::vector<int>{3});

    // A spectator can neither put back nor play nor discard.
    Use(1);
    gState->GetGame().GetPlayerList().GetEntry(0)->SetIsSpectator(true);
    PutBackAsYou(0);
    RevealSlotPlayRandomCard(0);
    RevealSlotDiscardRandomCard(0);
    EXPECT_EQ(Slot(1, 0), (std::vector<int>{100, 101}));
    EXPECT_EQ(Ids(1, 1, kLibrary), (std::vector<int>{102, 103, 104}));
}

TEST_F(RevealSlotsTest, AReceivedRevealInTheSlotOfAnEmptySeatOnlyWritesTheLine)
{
    // The host, Ann, adds a fourth seat, which nobody takes, and reveals in its slot.
    As(1, [] { AddSeat(); });
    ClearLogs();
    const int toBob[] = {2};
    As(1, [&] { RevealZoneCardsTo(3, 1, kLibrary, 1, toBob, true, 2); });
    ExpectLastLineEverywhere("Ann reveals the top 2 cards of his Library zone to Bob.");
    for (int id : {2, 3}) {
        EXPECT_TRUE(Slot(id, 3).empty()) << "seat " << id;
        EXPECT_EQ(Ids(id, 1, kLibrary), (std::vector<int>{100, 101, 102, 103, 104})) << "seat " << id;
    }
}

TEST_F(RevealSlotsTest, RandomPlayAndDiscardLeaveEverySeatAlike)
{
    SeedRandomGenerator(3);
    const int toAll[] = {1, 2, 3};
    As(1, [&] { RevealZoneCardsTo(0, 1, kLibrary, 3, toAll, true, 4); });
    As(1, [] { RevealSlotPlayRandomCard(0); });
    As(1, [] { RevealSlotDiscardRandomCard(0); });
    for (int id = 1; id <= 3; ++id) {
        Use(id);
        EXPECT_EQ(GetTableCards().GetNumEntries(), 1) << "seat " << id;
        EXPECT_EQ(Ids(id, 1, kDiscard).size(), 1u) << "seat " << id;
        EXPECT_EQ(Slot(id, 0).size(), 2u) << "seat " << id;
    }
    ExpectSeatsAlike();
}

class RevealLineTest : public SeatsTest
{
protected:
    void SetUp() override { MakeSeats(4); }
};

// The reveal line of every sentence form, with four players seated.
TEST_F(RevealLineTest, EverySentenceForm)
{
    struct Case
    {
        int actor;
        int owner;
        int previousCount;
        std::vector<int> viewers;
        int count;
        const char* line;
    };
    const std::vector<Case> cases = {
        {1, 1, 0, {1}, 3, "Ann reveals the top 3 cards of his Library zone to himself."},
        {2, 1, 0, {1}, 1, "Bob reveals the top 1 card of Ann's Library zone to it's owner."},
        {1, 1, 0, {1, 2, 3, 4}, 2, "Ann reveals the top 2 cards of his Library zone to all players."},
        {1, 1, 0, {2, 3, 4}, 2, "Ann reveals the top 2 cards of his Library zone to all players except it's owner."},
        {1, kSharedOwner, 0, {1, 2, 3, 4}, 2, "Ann reveals the top 2 cards of Market zone to all players."},
        {1, kSharedOwner, 0, {2, 3}, 2, "Ann reveals the top 2 cards of Market zone to Bob and Cid."},
        {1, 1, 0, {1, 2, 3}, 2, "Ann reveals the top 2 cards of his Library zone to Ann, Bob, and Cid."},
        {1, 1, 3, {2, 3}, 2, "Ann makes the top 2 cards of his Library zone visibile to just Bob and Cid."},
        {1, 1, 1, {1, 2, 3, 4}, 2, "Ann makes the top 2 cards of his Library zone visibile to everyone."},
        {1, 1, 2, {}, 2, "Ann makes the top 2 cards of his Library zone visibile to no one."},
        {2, 1, 0, {3}, 0, "Bob conceals the top 0 cards of Ann's Library zone from it's owner."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ClearLogs();
        const int zone = c.owner == kSharedOwner ? kMarket : kLibrary;
        LogRevealSlotChange(c.actor, c.owner, zone, c.previousCount, static_cast<int>(c.viewers.size()),
                            c.viewers.data(), true, c.count);
        EXPECT_EQ(Last(1), c.line);
    }
}

}  // namespace
