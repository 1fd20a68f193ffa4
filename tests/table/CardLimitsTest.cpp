// The most cards a zone and the table hold, kept by the local actions that add cards: a drop, a
// draw, a spawn, a random play or discard and a put-back that would pass the limit leave every card
// where it was, write one line and send nothing, so no other seat is asked to refuse them.
#include "ZoneViewTestSupport.h"

#include "core/ZoneOwners.h"
#include "game/GameHooks.h"
#include "game/ItemRecord.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "plugin/PluginFunctions.h"
#include "screens/tableview/RevealWindows.h"
#include "table/CardMoves.h"
#include "table/DrawCards.h"
#include "table/RevealSlotPlay.h"
#include "table/TablePlay.h"

#include <functional>

namespace {

const std::string kZoneFull = "A zone holds at most 1000 cards.";
const std::string kTableFull = "The table holds at most 1000 cards.";

class CardLimitsTest : public ZoneViewFixture<TableTest>
{
protected:
    CardLimitsTest() { Game().GetSharedDecks().CreateFromPlugin(); }

    // The game as each case finds it: nothing carried or revealed, Ann's field (zone 2, the zone
    // viewer) 11 and 12, her deck (zone 1, the right-area viewer) 21 to 23, the table empty.
    void Reset()
    {
        // A press on the card the last case pressed would be a double click.
        clock.Advance(2000);
        gState->GetSelectedItems().Clear();
        SetRevealSlotOpen(0, false);
        FindRevealSlotZone(0)->Clear();
        ClearTableAndZones();
        Game().GetSharedDecks().ZoneAt(0).Clear();
        Fill(1, 2, {11, 12});
        Fill(1, 1, {21, 22, 23});
    }
    // Adds cards to owner's zone (kSharedOwner: shared zone) until it holds count.
    void FillZone(int owner, int zone, int count)
    {
        ItemClass& place = owner == kSharedOwner ? Game().GetSharedDecks().ZoneAt(zone)
                                                 : Decks().DeckAt(Decks().FindDeckByOwner(owner)).ZoneAt(zone);
        for (int id = 100000 * (zone + 1); place.GetNumEntries() < count; ++id)
            place.AddChildAtBottom(Card(id, owner, id % 5));
        RefreshBothZoneViewers();
    }
    // Lays cards on the table until it holds as many as it can.
    void FillTable()
    {
        for (int i = 0; Cards().GetNumEntries() < ItemRecordClass::kMaxItems; ++i)
            Cards().Add(TableCard(500000 + i, -0.9f + 0.045f * static_cast<float>(i % 40),
                                  -0.9f + 0.045f * static_cast<float>(i / 40)));
        Cards().RenumberIds();
    }
    // Ann reveals the top two cards of her deck to everybody in slot 0.
    static void RevealTwo() { RevealZoneCards(0, 1, 1, true, true, true, 2); }
};

TEST_F(CardLimitsTest, AnActionThatWouldOverfillAPlaceLeavesEveryCardWhereItWas)
{
    struct Case
    {
        const char* what;
        std::function<void()> fill;
        std::function<void()> act;
        const std::string& line;
    } cases[] = {
        {"a card dropped on a full zone's viewer", [this] { FillZone(1, 1, 1000); },
         [this] {
             PickUp(*bottom, BottomX(0), BottomY());
             DropOn(*right, RightX(), RightY(0));
         },
         kZoneFull},
        {"a card dropped on a full zone's tab", [this] { FillZone(1, 0, 1000); },
         [this] {
             PickUp(*bottom, BottomX(0), BottomY());
             DropCarriedCardsOnZone(0, 0);
         },
         kZoneFull},
        {"two cards dropped on a shared zone with room for one", [this] { FillZone(kSharedOwner, 0, 999); },
         [this] {
             ClickOn(*bottom, BottomX(0), BottomY());
             gState->SetIsShiftDown(true);
             ClickOn(*bottom, BottomX(1), BottomY());
             gState->SetIsShiftDown(false);
             PickUp(*bottom, BottomX(0), BottomY());
             DropCarriedCardsOnSharedZone(0);
         },
         kZoneFull},
        {"a card dropped on a full table", [this] { FillTable(); },
         [this] {
             PickUp(*bottom, BottomX(0), BottomY());
             view.OnMouseMotion(PixelX(0.2f), PixelY(0.1f));
             view.OnMouseButton(Button(SDL_BUTTON_LEFT, false), PixelX(0.2f), PixelY(0.1f));
         },
         kTableFull},
        {"a card drawn into a full hand", [this] { FillZone(1, 0, 1000); }, [] { DrawCardFunction(); }, kZoneFull},
        {"three cards drawn into a hand with room for two", [this] { FillZone(1, 0, 998); },
         [] { EXPECT_EQ(DrawCards(3), 0); }, kZoneFull},
        {"the deck's top card onto a full table", [this] { FillTable(); }, [] { DrawCardToTableFunction(); },
         kTableFull},
        {"a blank card spawned on a full table", [this] { FillTable(); },
         [this] { EXPECT_EQ(view.SpawnBlankCard(), -1); }, kTableFull},
        {"a named card spawned on a full table", [this] { FillTable(); }, [] { SpawnCardByName("Elm"); }, kTableFull},
        {"a revealed card played onto a full table",
         [this] {
             RevealTwo();
             FillTable();
         },
         [] { RevealSlotPlayRandomCard(0); }, kTableFull},
        {"a revealed card discarded onto a full discard pile",
         [this] {
             RevealTwo();
             FillZone(1, 2, 1000);
         },
         [] { RevealSlotDiscardRandomCard(0); }, kZoneFull},
        {"revealed cards put back into a zone with room for one",
         [this] {
             RevealTwo();
             FillZone(1, 1, 999);
         },
         [] { ToggleRevealSlot(0); }, kZoneFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        c.fill();
        const std::string before = DumpGameState();
        sent.all.clear();
        GameLogLines::Lines().clear();
        c.act();
        EXPECT_EQ(DumpGameState(), before);
        EXPECT_EQ(GameLogLines::Lines(), std::vector<std::string>{c.line});
        EXPECT_TRUE(sent.all.empty());
    }
    EXPECT_TRUE(IsRevealSlotOpen(0)) << "a put-back refused keeps the revealed cards shown";
}

}  // namespace
