// Tests of the reveal windows' panels in the built game window: what each window holds and which
// slot its controls act on, a reveal filling its window (title, seat rows, cards, scroll figures),
// the seat toggles changing the viewers, and "Done" putting the cards back where the window's
// choices say.
#include "core/State.h"
#include "game/Decks.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "game/GameHooks.h"
#include "game/ItemRecord.h"
#include "game/RevealSlots.h"
#include "plugin/Plugin.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "screens/gamewindow/GameChangeFollower.h"
#include "screens/tableview/RevealWindowCallbacks.h"
#include "screens/tableview/RevealWindows.h"
#include "support/RevealFills.h"
#include "table/RevealedView.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/ScrollBar.h"
#include "ui/widgets/Viewport.h"

#include "support/CapturedLogLines.h"
#include "support/OwnedCard.h"
#include "support/SelectorLabels.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kAnn = 1;    // the local player, seat 0
constexpr int kDummy = 2;  // the solitaire table's test dummy, seat 1
constexpr int kHand = 0;
constexpr int kArchive = 2;
constexpr int kFirstId = 101;  // Ann's Hand holds cards 101 (top) to 105

// The game window on the sample plug-in at a solitaire table of Ann and the test dummy, with the
// reveal windows' own functions in place of the stand-ins.
class RevealPanelsTest : public WorkFolderTest
{
protected:
    RevealPanelsTest()
    {
        folder.CopyFixture("plugins/Quillmoor");
        folder.WriteFile("secure/Preferences.txt",
                         "PLUGINNAME0:Quillmoor\r\nMAINWINDOWWIDTH:1000\r\nMAINWINDOWHEIGHT:700\r\n");
        gState->SetScreenWidth(1000);
        gState->SetScreenHeight(700);
        ReloadPluginAndRebuildWindows();
        StartSolitaireGame();
        Game().ClearSeats();
        Game().SetSeatPlayerId(0, kAnn);
        Game().SetSeatPlayerId(1, kDummy);
        PlayerRecordClass& players = Game().GetPlayerList();
        players.GetEntry(players.FindIndexById(kAnn))->SetName("Ann");
        players.GetEntry(players.FindIndexById(kDummy))->SetName("Test Dummy");
        DealHand();
    }
    ~RevealPanelsTest() override { gGameHooks = saved; }

    static GameClass& Game() { return gState->GetGame(); }
    // Ann's Hand holds cards 101 to 105 in order, her Archive none.
    static void DealHand()
    {
        AllDecksRecordClass& decks = Game().GetAllDecks();
        decks.ClearZone(kAnn, kHand);
        decks.ClearZone(kAnn, kArchive);
        for (int n = 0; n < 5; ++n)
            decks.AddCard(kAnn, kHand, AllDecksRecordClass::kBottom, MakeOwnedCard(kFirstId + n, n, kAnn));
    }
    static RevealWindowWidgets& Window(int i) { return GetWidgets().revealWindows[i]; }

    // The game ids of a zone, top first.
    static std::vector<int> Ids(const ItemClass& zone)
    {
        std::vector<int> ids;
        for (int i = 0; i < zone.GetNumEntries(); ++i)
            ids.push_back(zone.GetChildGameId(i));
        return ids;
    }
    static std::vector<int> ZoneIds(int zone) { return Ids(*Game().GetAllDecks().FindZone(kAnn, zone)); }

    // The window's child of type T whose text is text; null when there is none.
    template <typename T>
    static T* ChildWithText(const ViewportClass& window, const std::string& text)
    {
        for (int c = 0; c < window.GetNumChildren(); ++c)
            if (auto* child = dynamic_cast<T*>(window.GetChild(c)); child != nullptr && child->GetText() == text)
                return child;
        return nullptr;
    }

    // The last game-log line captured; empty for none.
    static std::string LastLine(const CapturedLogLines& log) { return log.game.empty() ? "" : log.game.back(); }

    GameHooks saved = gGameHooks;
    TestState state;
};

TEST_F(RevealPanelsTest, EachWindowHoldsItsControlsBoundToItsOwnSlot)
{
    for (int i = 0; i < StateWidgets::kNumRevealWindows; ++i) {
        SCOPED_TRACE("window " + std::to_string(i));
        const RevealWindowWidgets& widgets = Window(i);
        ASSERT_NE(widgets.window, nullptr);
        EXPECT_FALSE(widgets.window->GetIsVisibleFlag());
        EXPECT_EQ(widgets.window->GetWidth(), 610);
        EXPECT_EQ(widgets.window->GetHeight(), 200);
        EXPECT_STREQ(widgets.titleLabel->GetText(), "Revealed");
        EXPECT_EQ(widgets.titleBar->GetPressFunction(), kRevealWindowDragFunctions[i]);
        EXPECT_EQ(widgets.closeButton->GetLeftClickFunction(), kRevealWindowCloseFunctions[i]);
        EXPECT_EQ(widgets.doneButton->GetLeftClickFunction(), kRevealWindowCloseFunctions[i]);
        EXPECT_EQ(widgets.visibleToOwnerToggle->GetLeftClickFunction(), kRevealSlotOwnerBoxFunctions[i]);
        EXPECT_EQ(widgets.visibleToOthersToggle->GetLeftClickFunction(), kRevealSlotOthersBoxFunctions[i]);
        EXPECT_FALSE(widgets.visibleToOwnerToggle->GetIsVisibleFlag());
        const ButtonClass* play = ChildWithText<ButtonClass>(*widgets.window, "Randomly Play");
        const ButtonClass* discard = ChildWithText<ButtonClass>(*widgets.window, "Randomly Discard");
        ASSERT_NE(play, nullptr);
        ASSERT_NE(discard, nullptr);
        EXPECT_EQ(play->GetLeftClickFunction(), kRevealSlotPlayFunctions[i]);
        EXPECT_EQ(discard->GetLeftClickFunction(), kRevealSlotDiscardFunctions[i]);
        for (int k = 0; k < RevealWindowWidgets::kNumSeats; ++k)
            EXPECT_EQ(widgets.seatToggles[k]->GetLeftClickFunction(), RevealSeatToggleFunction);

        // The view shows slot i inside the window, its scroll bar under it.
        ASSERT_NE(widgets.view, nullptr);
        EXPECT_EQ(GetRevealedView(i), widgets.view);
        ASSERT_NE(widgets.viewWidget, nullptr);
        EXPECT_EQ(widgets.viewWidget->GetParent(), widgets.window);
        EXPECT_EQ(widgets.view->GetZoneIndex(), i);
        const ScrollBarClass* scroll = nullptr;
        for (int c = 0; c < widgets.window->GetNumChildren() && scroll == nullptr; ++c)
            scroll = dynamic_cast<const ScrollBarClass*>(widgets.window->GetChild(c));
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->GetTarget(), widgets.viewWidget);

        EXPECT_EQ(SelectorLabels(*widgets.sideSelector), (std::vector<std::string>{"top", "bottom"}));
        EXPECT_EQ(SelectorLabels(*widgets.zoneSelector),
                  (std::vector<std::string>{"Hand", "Folio", "Archive", "Vault", "Sealed Omens"}));
        EXPECT_EQ(SelectorLabels(*widgets.shuffleSelector), (std::vector<std::string>{"don't shuffle", "shuffle"}));
        // The choices stand inside the window, left to right, with "Done" after them.
        EXPECT_LT(widgets.sideSelector->GetRight(), widgets.zoneSelector->GetX());
        EXPECT_LT(widgets.zoneSelector->GetRight(), widgets.shuffleSelector->GetX());
        EXPECT_LT(widgets.shuffleSelector->GetRight(), widgets.doneButton->GetX());
        EXPECT_LE(widgets.doneButton->GetRight(), 610);
    }
}

TEST_F(RevealPanelsTest, ARevealFillsItsWindowAndTheSeatTogglesChangeItsViewers)
{
    CapturedLogLines log;
    RevealZoneCards(0, kAnn, kHand, false, true, true, 3);
    RevealWindowWidgets& widgets = Window(0);
    ASSERT_TRUE(widgets.window->IsVisible());
    EXPECT_STREQ(widgets.titleLabel->GetText(), "You revealed the top 3 cards from your Hand...");
    EXPECT_EQ(std::string(widgets.sendToLabel->GetText()).rfind("When done, send to", 0), 0u);
    EXPECT_STREQ(widgets.sideSelector->GetEntryName(0), "top");
    EXPECT_STREQ(widgets.zoneSelector->GetEntryName(0), "Hand");
    EXPECT_STREQ(widgets.shuffleSelector->GetEntryName(0), "don't shuffle");
    EXPECT_EQ(ZoneIds(kHand), (std::vector<int>{104, 105}));

    // The view shows the former top card first; the scroll bar counts them from the first.
    EXPECT_EQ(Ids(widgets.view->GetZone()), (std::vector<int>{101, 102, 103}));
    int count = -1, first = -1, visible = -1;
    RevealSlotGetScrollInfo(0, &count, &first, &visible);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(first, 0);
    EXPECT_GE(visible, 3) << "three cards fit a 600-pixel view";
    RevealSlotGetScrollInfo(1, &count, &first, &visible);
    EXPECT_EQ(count + first + visible, 0) << "an empty slot has nothing to scroll";

    // Seat rows: Ann (the owner, not shown the cards) and the dummy (shown), the dummy's row after
    // Ann's toggle; rows of empty seats hidden.
    EXPECT_TRUE(widgets.seatLabels[0]->GetIsVisibleFlag());
    EXPECT_STREQ(widgets.seatLabels[0]->GetText(), "Ann");
    EXPECT_FALSE(widgets.seatToggles[0]->GetToggleState());
    EXPECT_STREQ(widgets.seatLabels[1]->GetText(), "Test Dummy");
    EXPECT_TRUE(widgets.seatToggles[1]->GetToggleState());
    EXPECT_EQ(widgets.seatLabels[0]->GetX(), 70);
    EXPECT_EQ(widgets.seatLabels[1]->GetX(), widgets.seatToggles[0]->GetRight() + 20);
    for (int k = 2; k < RevealWindowWidgets::kNumSeats; ++k)
        EXPECT_FALSE(widgets.seatToggles[k]->GetIsVisibleFlag()) << "seat " << k;

    // The toggle under the mouse adds Ann, then takes the dummy away, each with its line.
    const std::vector<std::pair<int, std::string>> toggles = {
        {0, "Ann makes the top 3 cards of his Hand zone visibile to everyone."},
        {1, "Ann makes the top 3 cards of his Hand zone visibile to just Ann."},
    };
    for (const auto& [seat, line] : toggles) {
        widgets.seatToggles[seat]->SetIsMouseOver(true);
        RevealSeatToggleFunction();
        widgets.seatToggles[seat]->SetIsMouseOver(false);
        EXPECT_EQ(LastLine(log), line);
    }
    EXPECT_TRUE(widgets.seatToggles[0]->GetToggleState());
    EXPECT_FALSE(widgets.seatToggles[1]->GetToggleState());
    EXPECT_TRUE(FindRevealSlotZone(0)->GetIsVisibleToPlayer(kAnn));
    EXPECT_FALSE(FindRevealSlotZone(0)->GetIsVisibleToPlayer(kDummy));
}

TEST_F(RevealPanelsTest, AnotherSeatsRevealShowsInItsSlotsWindowWithOnlyPlayersAsViewers)
{
    ItemRecordClass cards;
    cards.Add(MakeOwnedCard(201, 0, kDummy));
    const int viewers[] = {99, kAnn, -1};
    FillSavedSlot(1, kDummy, kDummy, kHand, 3, viewers, false, cards);
    const RevealWindowWidgets& widgets = Window(1);
    EXPECT_TRUE(widgets.window->IsVisible());
    EXPECT_FALSE(Window(0).window->IsVisible());
    EXPECT_STREQ(widgets.titleLabel->GetText(), "Test Dummy revealed the bottom 1 cards from Test Dummy's Hand...");
    EXPECT_STREQ(widgets.sideSelector->GetEntryName(0), "bottom");
    int ids[ItemClass::kMaxVisibleTo] = {};
    ASSERT_EQ(FindRevealSlotZone(1)->GetVisibleToList(ids), 1);
    EXPECT_EQ(ids[0], kAnn);
    EXPECT_TRUE(widgets.seatToggles[0]->GetToggleState());
    EXPECT_FALSE(widgets.seatToggles[1]->GetToggleState());
    EXPECT_EQ(Ids(widgets.view->GetZone()), (std::vector<int>{201}));
}

// Filling a shown window keeps it on the screen: the revealing seat shows its window first, a
// receiving seat fills it before showing it and leaves it where it lay.
TEST_F(RevealPanelsTest, TheRevealingSeatShowsItsWindowBeforeFillingItAReceivingSeatAfter)
{
    // Each window's top above the screen's 700.
    Window(0).window->SetY(600);
    Window(1).window->SetY(600);
    ItemRecordClass cards;
    cards.Add(MakeOwnedCard(201, 0, kDummy));
    const int viewers[] = {kAnn};
    FillSavedSlot(1, kDummy, kDummy, kHand, 1, viewers, false, cards);
    ASSERT_TRUE(Window(1).window->IsVisible());
    EXPECT_EQ(Window(1).window->GetY(), 600);
    SetRevealSlotOpen(1, false);

    RevealZoneCards(0, kAnn, kHand, false, true, true, 3);
    ASSERT_TRUE(Window(0).window->IsVisible());
    EXPECT_EQ(Window(0).window->GetY(), 700 - 200 - 15);
}

TEST_F(RevealPanelsTest, DonePutsTheCardsBackWhereTheWindowsChoicesSay)
{
    struct Case
    {
        const char* side;
        const char* zone;
        int zoneIndex;
        std::vector<int> hand;
        std::vector<int> target;
    };
    const Case cases[] = {
        {"top", "Hand", kHand, {101, 102, 103, 104, 105}, {101, 102, 103, 104, 105}},
        {"bottom", "Hand", kHand, {104, 105, 101, 102, 103}, {104, 105, 101, 102, 103}},
        {"top", "Archive", kArchive, {104, 105}, {101, 102, 103}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side) + " of " + c.zone);
        DealHand();

        CapturedLogLines log;
        RevealZoneCards(0, kAnn, kHand, true, true, true, 3);
        RevealWindowWidgets& widgets = Window(0);
        widgets.sideSelector->SelectEntryByName(c.side);
        widgets.zoneSelector->SelectEntryByName(c.zone);
        widgets.doneButton->GetLeftClickFunction()();

        EXPECT_FALSE(widgets.window->GetIsVisibleFlag());
        EXPECT_EQ(FindRevealSlotZone(0)->GetNumEntries(), 0);
        EXPECT_EQ(ZoneIds(kHand), c.hand);
        EXPECT_EQ(ZoneIds(c.zoneIndex), c.target);
        EXPECT_EQ(LastLine(log),
                  std::string("Ann puts the revealed 3 cards on the ") + c.side + " of Ann's " + c.zone + ".");
    }

    // "shuffle" keeps the cards in the zone and says so.
    CapturedLogLines log;
    RevealZoneCards(0, kAnn, kHand, true, true, true, 3);
    Window(0).shuffleSelector->SelectEntryByName("shuffle");
    Window(0).closeButton->GetLeftClickFunction()();
    EXPECT_EQ(ZoneIds(kArchive).size() + ZoneIds(kHand).size(), 5u);
    EXPECT_EQ(LastLine(log), "The concealed zone is shuffled.");
}

}  // namespace
