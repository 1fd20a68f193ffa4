// Tests of the seat panels of the game window as the seats change: which panels show, what an
// empty seat shows, names and stats, the selected panel, where the turn controls go, the player
// selectors of the zone panes, the hit tests under the mouse and the solitaire seat switch; and
// the Game tab's unseen-chat count and connection marks.
#include "core/MainViews.h"
#include "core/State.h"
#include "game/Decks.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "game/Seats.h"
#include "plugin/Plugin.h"
#include "screens/gamewindow/GamePanels.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/Screens.h"
#include "screens/gamewindow/SeatPanels.h"
#include "screens/gamewindow/StatCallbacks.h"
#include "screens/StateWidgets.h"
#include "screens/tableview/TableCallbacks.h"
#include "screens/WindowLayout.h"
#include "table/Statistics.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Color.h"
#include "ui/images/ImageRef.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/MessageBox.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextInput.h"

#include "core/ZoneOwners.h"
#include "support/MenuForEveryPopupKind.h"
#include "support/MouseEvents.h"
#include "support/OwnedCard.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// These are player ids, not seat indexes. Seats count from 0, so at the solitaire table id 1 sits
// in seat 0 and id 2 in seat 1, and -1 in a seat means nobody. The tests below mix both kinds of
// number, often in the same call.
constexpr int kSeatAnn = 1;        // the local player
constexpr int kSeatDummy = 2;      // the solitaire table's test dummy
// A seat can hold this id although no player record has it, which is a different case from the -1
// of an empty seat. It must not be passed to Player(), which expects an id that the list holds.
constexpr int kStranger = 99;  // an id that is not in the player list

// The game window on the sample plug-in (three player stats, five game zones) at a solitaire
// table of Ann and the test dummy.
class SeatPanelsTest : public WorkFolderTest
{
protected:
    // The order matters. The plug-in and preferences files are in the folder, and the screen size
    // is set, before the reload that builds the windows. The players can be named only after the
    // solitaire game has made them.
    SeatPanelsTest()
    {
        folder.CopyFixture("plugins/Quillmoor");
        folder.WriteFile("secure/Preferences.txt", "PLUGINNAME0:Quillmoor\r\nMAINWINDOWWIDTH:800\r\n"
                                                   "MAINWINDOWHEIGHT:600\r\nISPHASESVERTICAL:1\r\n");
        gState->SetScreenWidth(800);
        gState->SetScreenHeight(600);
        ReloadPluginAndRebuildWindows();
        StartSolitaireGame();
        Player(kSeatAnn)->SetName("Ann");
        Player(kSeatDummy)->SetName("Test Dummy");
        Player(kSeatDummy)->SetColor(3);
        // A value chosen by the test, so that the dummy's label has a known number to show: the
        // stat's name, a colon and 17.
        Player(kSeatDummy)->SetStat(0, 17);
    }
    // A message box opened by a test must not stay up for the next one.
    ~SeatPanelsTest() override { HideMessageBox(); }

    static StateWidgets& Widgets() { return GetWidgets(); }
    static GameClass& Game() { return gState->GetGame(); }
    // The record is found by id, because a player's place in the list need not match his id or his
    // seat. The result is used without a null check, so callers pass only ids that are in the
    // list.
    static PlayerClass* Player(int id)
    {
        PlayerRecordClass& players = Game().GetPlayerList();
        return players.GetEntry(players.FindIndexById(id));
    }
    static int NumStats() { return gState->GetPlugin()->GetNumPlayerStats(); }
    static int NumZones() { return gState->GetPlugin()->GetNumGameZones(); }

    // Seats the ids given (-1 empty) and refreshes the panels.
    static void SetSeats(const std::vector<int>& ids)
    {
        // Clearing first keeps ids of an earlier, longer table from staying behind in the seats.
        // The refresh comes last, once the count and every id are in place, so that the panels
        // never show a half-filled table.
        Game().ClearSeats();
        Game().SetNumSeats(static_cast<int>(ids.size()));
        for (int seat = 0; seat < static_cast<int>(ids.size()); ++seat)
            Game().SetSeatPlayerId(seat, ids[seat]);
        RefreshSeats();
    }

    // Pane 0 is the one under the table and pane 1 is the right area.
    static PullDownSelectorClass* Selector(int pane) { return Widgets().tableArea.viewers[pane].playerSelector; }
    // Each entry becomes name@id, where the id is the player's seat index and not his player id:
    // the dummy, player 2, reads "Test Dummy@4" when he sits in seat 4. The order is kept, since
    // the first entry names the pane's owner.
    static std::vector<std::string> Entries(const PullDownSelectorClass* selector)
    {
        std::vector<std::string> names;
        for (int i = 0; i < selector->GetNumEntries(); ++i)
            names.push_back(std::string(selector->GetEntryName(i)) + "@" + std::to_string(selector->GetEntryId(i)));
        return names;
    }

    // As a member it is built before the constructor's body runs and destroyed after the
    // destructor's body, so both can use what it sets up.
    TestState state;
};

// The cases run on the same widgets one after another, so each refresh has to undo what the one
// before it showed or hid.
TEST_F(SeatPanelsTest, RefreshingShowsThePanelsOfTheSeatsInUseAndWhatEachSeatHolds)
{
    struct Case
    {
        std::vector<int> seats;
    };
    // The tables have two, three, four and ten seats. They cover a gap between players, an empty
    // first seat, the local player in the last seat, and the full ten panels with eight of them
    // empty.
    const Case cases[] = {
        {{kSeatAnn, kSeatDummy}},
        {{kSeatAnn, -1, kSeatDummy}},
        {{-1, kSeatDummy, -1, kSeatAnn}},
        {{kSeatDummy, kSeatAnn, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    ASSERT_GT(NumStats(), 0);
    ASSERT_GT(NumZones(), 0);
    const StatsAreaWidgets& stats = Widgets().stats;
    for (const Case& c : cases) {
        // A panel left selected and a turn marker left shown by an earlier table.
        for (int seat = 0; seat < 10; ++seat) {
            // Every panel gets the wrong state on purpose. Without this, a refresh that never
            // cleared a selection or a marker would still pass.
            stats.boxes[seat]->SetIsSelected(true);
            Widgets().turnMarkers[seat]->SetIsVisible(true);
        }
        SetSeats(c.seats);
        const int count = static_cast<int>(c.seats.size());
        for (int seat = 0; seat < 10; ++seat) {
            SCOPED_TRACE("seats " + std::to_string(count) + ", seat " + std::to_string(seat));
            BoxClass* box = stats.boxes[seat];
            LabelClass* name = Widgets().seatLabels[seat];
            const ButtonClass* sit = Widgets().panels.seatSitButtons[seat];
            // Panels past the seat count must be switched off and deselected as well as hidden.
            // One stat field and one zone button stand for the rest of the row here.
            if (seat >= count) {
                EXPECT_FALSE(box->GetIsVisibleFlag());
                EXPECT_FALSE(box->GetIsEnabled());
                EXPECT_FALSE(box->GetIsSelected());
                EXPECT_FALSE(name->GetIsVisibleFlag());
                EXPECT_FALSE(sit->GetIsVisibleFlag());
                EXPECT_FALSE(stats.seatAvatars[seat]->GetIsVisibleFlag());
                EXPECT_FALSE(Widgets().turnMarkers[seat]->GetIsVisibleFlag());
                EXPECT_FALSE(stats.statInputs[seat][0]->GetIsVisibleFlag());
                EXPECT_FALSE(Widgets().seatZoneButtons[seat][0]->GetIsVisibleFlag());
                continue;
            }
            EXPECT_TRUE(box->GetIsVisibleFlag());
            EXPECT_TRUE(box->GetIsEnabled());
            EXPECT_TRUE(stats.seatAvatars[seat]->GetIsVisibleFlag());
            const int id = c.seats[seat];
            // The selection follows the local player's id and not a fixed seat: with seats {-1, 2,
            // -1, 1} only panel 3 stays selected, although all ten were selected before the
            // refresh.
            EXPECT_EQ(box->GetIsSelected(), id == kSeatAnn) << "only the local player's panel is selected";
            // An empty seat within the count keeps its box and picture, but its name label is
            // hidden even though it holds the text "empty seat". The sit button shows in its
            // place.
            if (id == -1) {
                EXPECT_STREQ(name->GetText(), "empty seat");
                EXPECT_FALSE(name->GetIsVisibleFlag());
                EXPECT_FALSE(name->GetUsesOwnColors());
                EXPECT_TRUE(sit->GetIsVisibleFlag()) << "an empty seat offers itself";
                for (int j = 0; j < NumStats(); ++j) {
                    EXPECT_FALSE(stats.statLabels[seat][j]->GetIsVisibleFlag());
                    EXPECT_FALSE(stats.statButtons[seat][j][0]->GetIsVisibleFlag());
                    EXPECT_FALSE(stats.statInputs[seat][j]->GetIsVisibleFlag());
                }
                for (int z = 0; z < NumZones(); ++z)
                    EXPECT_FALSE(Widgets().seatZoneButtons[seat][z]->GetIsVisibleFlag());
                continue;
            }
            EXPECT_STREQ(name->GetText(), Player(id)->GetName());
            EXPECT_TRUE(name->GetIsVisibleFlag());
            EXPECT_TRUE(name->GetUsesOwnColors());
            ColorClass colour;
            colour.SetFromPalette(Player(id)->GetColor());
            EXPECT_EQ(name->GetOwnColor(4), colour) << "the name in the player's colour";
            EXPECT_FALSE(sit->GetIsVisibleFlag());
            // The text is the stat's name, a colon and the value, with no space between them.
            EXPECT_EQ(std::string(stats.statLabels[seat][0]->GetText()),
                      std::string(gState->GetPlugin()->GetPlayerStatName(0)) + ":" +
                          std::to_string(Player(id)->GetStat(0)));
            for (int j = 0; j < NumStats(); ++j) {
                EXPECT_TRUE(stats.statLabels[seat][j]->GetIsVisibleFlag());
                EXPECT_TRUE(stats.statButtons[seat][j][3]->GetIsVisibleFlag());
                EXPECT_TRUE(stats.statInputs[seat][j]->GetIsVisibleFlag());
            }
            for (int z = 0; z < NumZones(); ++z)
                EXPECT_TRUE(Widgets().seatZoneButtons[seat][z]->GetIsVisibleFlag());
        }
        // The turn controls stand 20 under the last panel in use, the phase controls under them.
        const int turnY = stats.boxes[count - 1]->GetY() - 20;
        // Y grows upwards for these widgets, so lower on the screen means a smaller number. If the
        // last panel in use stands at 300, the turn controls are at 280 and the phase controls at
        // 264.
        EXPECT_EQ(Widgets().panels.turnButtons[0]->GetY(), turnY) << count << " seats";
        EXPECT_EQ(Widgets().panels.phaseStepButtons[0]->GetY(), turnY - 16) << count << " seats";
    }
}

// The seat still holds an id, so it is taken and offers no sit button, but there is no record to
// read stats from. The labels must become empty instead of keeping the values of the dummy, who
// held seat 1 before.
TEST_F(SeatPanelsTest, ASeatWhosePlayerLeftTheListShowsNoStatValues)
{
    SetSeats({kSeatAnn, kStranger});
    const StatsAreaWidgets& stats = Widgets().stats;
    EXPECT_TRUE(stats.boxes[1]->GetIsVisibleFlag());
    EXPECT_FALSE(Widgets().panels.seatSitButtons[1]->GetIsVisibleFlag()) << "the seat is not free";
    for (int j = 0; j < NumStats(); ++j)
        EXPECT_STREQ(stats.statLabels[1][j]->GetText(), "");
}

TEST_F(SeatPanelsTest, AddingSeatsAtTheOfflineTableShowsMorePanelsAndMovesTheTurnControlsDown)
{
    const StatsAreaWidgets& stats = Widgets().stats;
    const int seatHeight = Widgets().panels.seatPanelHeight;
    // Under the first panel, which moves up with the whole area where the card preview lends it
    // rows.
    auto turnY = [&] { return Widgets().panels.turnButtons[0]->GetY() - stats.boxes[0]->GetY(); };
    // The offset is negative, because the controls stand below the first panel. With panels 100
    // high it is -120 for two seats (one panel down and 20 more) and -220 for three.
    const int twoSeatTurnY = turnY();
    EXPECT_TRUE(stats.boxes[1]->GetIsVisibleFlag());
    EXPECT_FALSE(stats.boxes[2]->GetIsVisibleFlag()) << "a solitaire table has two seats";
    AddSeat();
    ASSERT_EQ(Game().GetNumSeats(), 3);
    EXPECT_TRUE(stats.boxes[2]->GetIsVisibleFlag());
    EXPECT_STREQ(Widgets().seatLabels[2]->GetText(), "Test Dummy 2");
    EXPECT_FALSE(stats.boxes[3]->GetIsVisibleFlag());
    // One more seat moves the controls down by exactly one panel height.
    EXPECT_EQ(turnY(), twoSeatTurnY - seatHeight);
    RemoveSeat();
    EXPECT_FALSE(stats.boxes[2]->GetIsVisibleFlag());
    // Removing the seat must bring back the same offset, so nothing may add up over repeated
    // changes.
    EXPECT_EQ(turnY(), twoSeatTurnY);
}

// A selector puts the pane's owner first and the other seated players after him in seat order.
// Empty seats and seats whose id has no player record are left out.
TEST_F(SeatPanelsTest, PlayerSelectorsListTheSeatedPlayersAndChooseThePanesOwner)
{
    PlayerClass third;
    third.SetId(3);
    third.SetName("Cy");
    Game().GetPlayerList().AddOrUpdatePlayer(third);
    // The dummy sits in seat 4 with player id 2, so an entry that carried the player id in place
    // of the seat index would show up as a wrong number.
    SetSeats({kSeatAnn, -1, kStranger, 3, kSeatDummy});

    // The pane under the table shows the dummy, the right area's an owner who is not a player:
    // that one falls back to the local player.
    gState->SetZoneListOwnerId(kSeatDummy);
    // The owner set here also sits at the table, in seat 2, but without a player record he cannot
    // be listed. The selector therefore starts with Ann.
    gState->SetZoneListSelectedOwnerId(kStranger);
    RefreshPlayerSelectors();
    EXPECT_EQ(Entries(Selector(0)), (std::vector<std::string>{"Test Dummy@4", "Ann@0", "Cy@3"}));
    EXPECT_EQ(Entries(Selector(1)), (std::vector<std::string>{"Ann@0", "Cy@3", "Test Dummy@4"}));

    // A player who shares a name with another keeps one entry.
    Player(3)->SetName("Ann");
    // The argument counts the other way round from the viewers' index: 1 fills the selector of the
    // pane under the table, which is Selector(0), and 0 fills that of the right area. The entry
    // that is kept has the later seat, so "Ann" now stands for seat 3 and not seat 0.
    FillPlayerSelector(1);
    EXPECT_EQ(Entries(Selector(0)), (std::vector<std::string>{"Test Dummy@4", "Ann@3"}));

    // Only the seats in use count.
    Game().SetNumSeats(2);
    // Seats 3 and 4 still hold their ids but lie past the count of two. The second "Ann" is gone
    // with them, so the name leads back to seat 0.
    FillPlayerSelector(0);
    EXPECT_EQ(Entries(Selector(1)), (std::vector<std::string>{"Ann@0"}));
}

// Both panes start on Ann. Once she leaves seat 0 she is no longer listed, so both owners must
// move to the one player left, the dummy in seat 1; otherwise a pane would show one player while
// its selector names another.
TEST_F(SeatPanelsTest, SpectatingFreesTheSeatAndThePanesFollowTheirSelectors)
{
    gState->SetZoneListOwnerId(kSeatAnn);
    gState->SetZoneListSelectedOwnerId(kSeatAnn);
    Spectate();
    EXPECT_EQ(Game().GetSeatPlayerId(0), -1);
    EXPECT_TRUE(Widgets().panels.seatSitButtons[0]->GetIsVisibleFlag());
    EXPECT_FALSE(Widgets().stats.boxes[0]->GetIsSelected());
    EXPECT_EQ(Entries(Selector(0)), (std::vector<std::string>{"Test Dummy@1"}));
    EXPECT_EQ(gState->GetZoneListOwnerId(), kSeatDummy);
    EXPECT_EQ(gState->GetZoneListSelectedOwnerId(), kSeatDummy);
}

// The hit tests read the widgets' mouse-over flags, so the test sets these directly and sends no
// mouse events.
TEST_F(SeatPanelsTest, HitTestsFindTheSeatWidgetsUnderTheMouseAmongTheSeatsInUse)
{
    SetSeats({kSeatAnn, kSeatDummy, -1});
    StatsAreaWidgets& stats = Widgets().stats;
    EXPECT_FALSE(IsAnyStatButtonUnderMouse());
    EXPECT_FALSE(IsAnyZoneButtonUnderMouse());
    EXPECT_EQ(SeatOfZoneButtonUnderMouse(), -1);

    // The last button of the last stat row is used, so a search that stops one short would miss
    // it.
    stats.statButtons[1][NumStats() - 1][3]->SetIsMouseOver(true);
    EXPECT_TRUE(IsSeatStatButtonUnderMouse(1));
    EXPECT_FALSE(IsSeatStatButtonUnderMouse(0));
    // Seat numbers outside 0 to 9 must answer false and not be used as an index into the ten
    // panels.
    EXPECT_FALSE(IsSeatStatButtonUnderMouse(-1));
    EXPECT_FALSE(IsSeatStatButtonUnderMouse(10));
    EXPECT_TRUE(IsAnyStatButtonUnderMouse());
    // Only the count changes and no refresh follows, so the button's flag is still set. The answer
    // turns false purely because the search stops at the seats in use.
    Game().SetNumSeats(1);
    EXPECT_FALSE(IsAnyStatButtonUnderMouse()) << "seat 1 is not in use";

    Game().SetNumSeats(3);
    // Seat 2 is empty and its zone buttons are hidden, yet it is found: this search asks neither
    // who sits there nor whether the button shows.
    Widgets().seatZoneButtons[2][NumZones() - 1]->SetIsMouseOver(true);
    EXPECT_EQ(SeatOfZoneButtonUnderMouse(), 2);
    Widgets().seatZoneButtons[1][0]->SetIsMouseOver(true);
    EXPECT_EQ(SeatOfZoneButtonUnderMouse(), 1) << "the lower seat wins";
    EXPECT_TRUE(IsAnyZoneButtonUnderMouse());
    Game().SetNumSeats(1);
    EXPECT_FALSE(IsAnyZoneButtonUnderMouse());
}

// Which zone tab the cursor reports under the mouse: the panes' zone tabs first, then their
// shared-zone tabs, then the seat panels' tabs that show and take clicks.
TEST_F(SeatPanelsTest, ZoneButtonUnderMouseNamesTheFirstZoneTabThePointerIsOver)
{
    SetSeats({kSeatAnn, kSeatDummy});
    ZoneViewerControls* panes = Widgets().tableArea.viewers;
    // The cases index these tabs, so a plug-in with fewer zones has to stop the test here.
    ASSERT_GT(panes[0].numGameZoneTabs, 2);
    ASSERT_NE(panes[1].sharedZoneTabs[1], nullptr);
    TabClass* seatTab = Widgets().seatZoneButtons[1][3];
    // The flags stay set until they are cleared, so a tab left over from one case could answer for
    // the next.
    auto clear = [&] {
        for (ObjectClass* tab : std::vector<ObjectClass*>{panes[0].gameZoneTabs[2], panes[1].gameZoneTabs[1],
                                                          panes[1].sharedZoneTabs[1], seatTab})
            tab->SetIsMouseOver(false);
    };
    // The result is the tab's index plus one, and 0 means no tab: index 2 gives 3 and the seat
    // panel's index 3 gives 4. The third and fourth rows both expect 2, and only the shared flag
    // tells the game zone from the shared one. In the last two rows a pane's tab wins over the
    // seat panel's.
    const struct
    {
        std::vector<ObjectClass*> over;
        int expected;
        bool shared;
    } cases[] = {
        {{}, 0, false},
        {{panes[0].gameZoneTabs[2]}, 3, false},
        {{panes[1].gameZoneTabs[1]}, 2, false},
        {{panes[1].sharedZoneTabs[1]}, 2, true},
        {{seatTab}, 4, false},
        {{seatTab, panes[1].sharedZoneTabs[1]}, 2, true},
        {{seatTab, panes[0].gameZoneTabs[2]}, 3, false},
    };
    for (const auto& c : cases) {
        clear();
        for (ObjectClass* tab : c.over)
            tab->SetIsMouseOver(true);
        // The flag starts as the opposite of the expected value, so the function must write it
        // each time, also when it finds no tab.
        bool shared = !c.shared;
        EXPECT_EQ(ZoneButtonUnderMouse(shared), c.expected) << c.over.size();
        EXPECT_EQ(shared, c.shared) << c.expected;
    }
    clear();
    seatTab->SetIsMouseOver(true);
    bool shared = false;
    // From here one condition at a time is broken and then restored. The 4 at the end shows that
    // each 0 came from that one condition.
    seatTab->SetIsEnabled(false);
    EXPECT_EQ(ZoneButtonUnderMouse(shared), 0) << "a disabled seat tab";
    seatTab->SetIsEnabled(true);
    seatTab->SetIsVisible(false);
    EXPECT_EQ(ZoneButtonUnderMouse(shared), 0) << "a hidden seat tab";
    seatTab->SetIsVisible(true);
    gState->SetCurrentScreen(kDeckEditorView);
    EXPECT_EQ(ZoneButtonUnderMouse(shared), 0) << "only on the game screen";
    gState->SetCurrentScreen(kGameTableView);
    EXPECT_EQ(ZoneButtonUnderMouse(shared), 4);
}

// A click on a seat panel's zone tab: its left half shows that zone of the seat's player under
// the table, its right half in the right area; the pane's selector names the player.
TEST_F(SeatPanelsTest, ASeatTabsHalvesShowItsZoneInEitherPane)
{
    SetSeats({kSeatAnn, kSeatDummy});
    ZonePaneState& panes = gState->GetZonePaneState();
    // Left and right halves alternate, and the zones differ, so a click that changed the wrong
    // pane would be noticed.
    const struct
    {
        int seat;
        int zone;
        bool right;
    } cases[] = {{1, 2, false}, {1, 3, true}, {0, 1, false}, {0, 4, true}};
    for (const auto& c : cases) {
        TabClass* tab = Widgets().seatZoneButtons[c.seat][c.zone];
        // The press lands 2 in from the left or the right edge. On a tab 40 wide at x 100 that is
        // 102 or 138, well inside its half.
        const int x = tab->GetScreenX() + (c.right ? tab->GetWidth() - 2 : 2);
        const int y = tab->GetScreenY() + tab->GetHeight() / 2;
        // The motion goes before the press, as it does with a real pointer.
        tab->OnMouseMotion(x, y);
        tab->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), x, y);
        const int player = c.seat == 0 ? kSeatAnn : kSeatDummy;
        EXPECT_EQ(c.right ? panes.selectedOwnerId : panes.listOwnerId, player) << c.seat << " " << c.zone;
        EXPECT_EQ(c.right ? panes.selectedZone : panes.listZone, c.zone);
        EXPECT_STREQ(Selector(c.right ? 1 : 0)->GetEntryName(0), c.seat == 0 ? "Ann" : "Test Dummy");
    }
    // The last left-half click asked for zone 1 and the right-half click after it for zone 4, so
    // the pane under the table must still be on 1.
    EXPECT_EQ(panes.listZone, 1) << "the right half leaves the pane under the table alone";

    // An empty seat has no player whose zone could show.
    SetSeats({kSeatAnn, -1});
    // The refresh hid this button because the seat is empty. The call below asks for pane 0, seat
    // 1, zone 0, and the pane must stay on Ann's zone 1.
    Widgets().seatZoneButtons[1][0]->SetIsVisible(true);
    ShowSeatZoneInPane(0, 1, 0);
    EXPECT_EQ(panes.listOwnerId, kSeatAnn);
    EXPECT_EQ(panes.listZone, 1);
}

// A right press on each kind of zone tab opens its zone's menu on the tab's zone and owner, and
// leaves the tab's menu context for the menu's callbacks.
TEST_F(SeatPanelsTest, RightPressesOnZoneTabsOpenTheZoneMenusOnTheClickedZone)
{
    SetSeats({kSeatAnn, kSeatDummy});
    GiveEveryPopupKindAMenu();
    ZoneViewerControls* viewers = Widgets().tableArea.viewers;
    // The arguments are pane, seat and zone. The panes get different owners, so the cases can tell
    // whether a press takes its owner from the right pane.
    ShowSeatZoneInPane(0, 0, 1);
    ShowSeatZoneInPane(1, 1, 1);
    // The menu number depends on the kind of zone, 5 for shared and 3 for a player's, while the
    // context also says where the tab is: 5 and 6 for the panes' shared tabs, 3 and 4 for their
    // game zones, 7 for a seat panel. A shared tab reports the shared owner whichever player its
    // pane shows.
    const struct
    {
        TabClass* tab;
        int owner;
        int menu;
        int context;
    } cases[] = {{viewers[0].sharedZoneTabs[1], kSharedOwner, 5, 5}, {viewers[1].sharedZoneTabs[1], kSharedOwner, 5, 6},
                 {viewers[0].gameZoneTabs[1], kSeatAnn, 3, 3},        {viewers[1].gameZoneTabs[1], kSeatDummy, 3, 4},
                 {Widgets().seatZoneButtons[1][1], kSeatDummy, 3, 7}};
    for (const auto& c : cases) {
        ASSERT_NE(c.tab, nullptr) << "context " << c.context;
        // Every case expects zone 1, and several expect the same menu, so the values left by one
        // press would let the next pass without doing anything.
        gState->GetPopupState().lastPopupKind = 0;
        gState->SetClickedZoneIndex(-1);
        gState->SetClickedZoneOwner(-1);
        c.tab->SetIsVisible(true);
        // The right area is folded away at this window size: its tabs get room to be pressed.
        c.tab->SetWidth(std::max(c.tab->GetWidth(), 20));
        const int x = c.tab->GetScreenX() + 2;
        const int y = c.tab->GetScreenY() + 2;
        c.tab->OnMouseMotion(x, y);
        c.tab->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), x, y);
        EXPECT_EQ(gState->GetPopupState().lastPopupKind, c.menu) << "context " << c.context;
        EXPECT_EQ(gState->GetMenuContextKind(), c.context);
        EXPECT_EQ(gState->GetClickedZoneOwner(), c.owner) << "context " << c.context;
        EXPECT_EQ(gState->GetClickedZoneIndex(), 1) << "the tab's zone";
    }

    // A seat nobody sits in has no zone to act on: its press opens no menu and clears the context.
    SetSeats({kSeatAnn, -1});
    TabClass* empty = Widgets().seatZoneButtons[1][1];
    empty->SetIsVisible(true);
    gState->GetPopupState().lastPopupKind = 0;
    // The value -1 is neither a context from the cases nor the expected 0, so the check at the end
    // proves that the press itself cleared it.
    gState->SetMenuContextKind(-1);
    const int x = empty->GetScreenX() + 2;
    const int y = empty->GetScreenY() + 2;
    empty->OnMouseMotion(x, y);
    empty->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), x, y);
    EXPECT_EQ(gState->GetPopupState().lastPopupKind, 0);
    EXPECT_EQ(gState->GetMenuContextKind(), 0);
}

// Cards carried from Ann's Hand and let go over seat 1's Folio tab land in the test dummy's Folio.
TEST_F(SeatPanelsTest, ReleasingCarriedCardsOnASeatTabPutsThemInThatSeatsZone)
{
    // The test writes the state of a drag in progress by hand: the carried cards, the pick-up
    // point, and the owner and zone they come from. The release needs the source as well as the
    // target to move a card.
    SetSeats({kSeatAnn, kSeatDummy});
    AllDecksRecordClass& decks = Game().GetAllDecks();
    decks.AddCard(kSeatAnn, 0, AllDecksRecordClass::kBottom, MakeOwnedCard(501, 0, kSeatAnn));
    ItemRecordClass& carried = gState->GetSelectedItems();
    carried.Clear();
    // The carried card is taken from the zone itself after it was added, so the selection matches
    // what lies in Ann's Hand.
    carried.Add(decks.FindZone(kSeatAnn, 0)->ChildAt(0));
    gState->SetPickUpPosition(0, 0);
    gState->SetDragOwnerId(kSeatAnn);
    gState->SetDragZone(0);

    TabClass* folio = Widgets().seatZoneButtons[1][1];
    const int x = folio->GetScreenX() + 3;
    const int y = folio->GetScreenY() + 3;
    folio->OnMouseDrag(x, y);
    folio->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), x, y);
    // A zone may not be found, and the next line uses the pointer, so the test stops here if it is
    // null.
    ASSERT_NE(decks.FindZone(kSeatDummy, 1), nullptr);
    EXPECT_EQ(decks.FindZone(kSeatDummy, 1)->GetNumEntries(), 1);
    // The card must have left its old zone: a move, not a copy.
    EXPECT_EQ(decks.FindZone(kSeatAnn, 0)->GetNumEntries(), 0);
}

// The three refused clicks come first, since the accepted one changes who the local player is.
// After each of them the id must still be Ann's.
TEST_F(SeatPanelsTest, ClickingASeatsPictureAtTheOfflineTableTakesOverItsPlayer)
{
    StatsAreaWidgets& stats = Widgets().stats;
    SetSeats({kSeatAnn, kSeatDummy, -1});
    // A card in Ann's Hand, which both panes count.
    Game().GetAllDecks().AddCard(kSeatAnn, 0, AllDecksRecordClass::kBottom, MakeOwnedCard(501, 0, kSeatAnn));
    // The card was added to the decks directly, so the tabs are refreshed before their count is
    // read. The "Hand:1" below makes the later "Hand:0" a real change.
    RefreshZonePanels();
    ZoneViewerControls* panes = Widgets().tableArea.viewers;
    ASSERT_STREQ(panes[0].gameZoneTabs[0]->GetText(), "Hand:1");
    // The click handler takes no seat. It looks for the box under the mouse, so exactly one of the
    // ten boxes may carry the flag.
    auto click = [&](int seat) {
        for (int s = 0; s < 10; ++s)
            stats.boxes[s]->SetIsMouseOver(s == seat);
        AvatarClickFunction();
    };

    click(2);
    EXPECT_EQ(Game().GetYourIdOnNetwork(), kSeatAnn) << "an empty seat";

    // The button lies on seat 1's panel, so the box is under the mouse too. Changing a stat must
    // not also switch players.
    stats.statButtons[1][0][0]->SetIsMouseOver(true);
    click(1);
    EXPECT_EQ(Game().GetYourIdOnNetwork(), kSeatAnn) << "a stat button takes the click";
    stats.statButtons[1][0][0]->SetIsMouseOver(false);

    Game().SetIsOffline(false);
    click(1);
    EXPECT_EQ(Game().GetYourIdOnNetwork(), kSeatAnn) << "a network game";
    Game().SetIsOffline(true);

    click(1);
    EXPECT_EQ(Game().GetYourIdOnNetwork(), kSeatDummy);
    // Taking over changes only which player is local. Both players keep their seats, while the
    // selection and both panes move to the new one.
    EXPECT_EQ(Game().GetSeatPlayerId(1), kSeatDummy);
    EXPECT_EQ(Game().GetSeatPlayerId(0), kSeatAnn);
    EXPECT_TRUE(stats.boxes[1]->GetIsSelected());
    EXPECT_FALSE(stats.boxes[0]->GetIsSelected());
    EXPECT_EQ(gState->GetZoneListOwnerId(), kSeatDummy);
    EXPECT_EQ(gState->GetZoneListSelectedOwnerId(), kSeatDummy);
    EXPECT_STREQ(Selector(0)->GetEntryName(0), "Test Dummy");
    EXPECT_STREQ(Selector(1)->GetEntryName(0), "Test Dummy");
    EXPECT_STREQ(panes[0].gameZoneTabs[0]->GetText(), "Hand:0") << "the pane under the table still counts Ann's Hand";
    EXPECT_STREQ(panes[1].gameZoneTabs[0]->GetText(), "Hand:0") << "the right pane still counts Ann's Hand";
}

TEST_F(SeatPanelsTest, AStatChangeShowsInTheLabelOfItsSeatAndTheEqualsButtonSetsTheFieldsNumber)
{
    SetSeats({kSeatAnn, kSeatDummy});
    StatsAreaWidgets& stats = Widgets().stats;
    const std::string name = gState->GetPlugin()->GetPlayerStatName(0);
    // The test calls no refresh after the change, so the label has to follow the stat by itself.
    SetPlayerStatValue(kSeatAnn, kSeatDummy, 0, 12);
    EXPECT_EQ(stats.statLabels[1][0]->GetText(), name + ":12");

    stats.statInputs[1][0]->SetText("5");
    ButtonClass* equals = stats.statButtons[1][0][3];
    // The handler finds its button by the mouse-over flag, which is why the flag is set before the
    // call and cleared after it. Button 3 of a row takes the number from the text field, so the
    // value goes from 12 to 5 and is not added to.
    equals->SetIsMouseOver(true);
    PlayerStatButtonFunction();
    equals->SetIsMouseOver(false);
    EXPECT_EQ(Player(kSeatDummy)->GetStat(0), 5);
    EXPECT_EQ(stats.statLabels[1][0]->GetText(), name + ":5");
    EXPECT_EQ(stats.statLabels[0][0]->GetText(), name + ":" + std::to_string(Player(kSeatAnn)->GetStat(0)))
        << "the other seat's label stays";
}

// The row is worked out from the pointer's height inside the box. Each motion has to select one
// name label and deselect the row before it.
TEST_F(SeatPanelsTest, TheStatRowUnderTheMouseHasTheOnlySelectedNameLabel)
{
    StatsAreaWidgets& stats = Widgets().stats;
    BoxClass* box = stats.boxes[0];
    for (int j = 0; j < NumStats(); ++j) {
        const LabelClass* label = stats.statLabels[0][j];
        box->OnMouseMotion(box->GetScreenX() + 2, label->GetScreenY() + label->GetHeight() / 2);
        EXPECT_EQ(box->GetHoveredStatRow(), j);
        for (int k = 0; k < NumStats(); ++k)
            EXPECT_EQ(stats.statLabels[0][k]->GetIsSelected(), k == j) << "hovering row " << j;
    }
    // A point outside the box must clear the highlight altogether, not leave it on the last row.
    box->OnMouseMotion(box->GetScreenX() - 5, box->GetScreenY() - 5);
    for (int k = 0; k < NumStats(); ++k)
        EXPECT_FALSE(stats.statLabels[0][k]->GetIsSelected()) << "the mouse left the box";
}

// Both panels start with a highlighted row, but only box 0 has the mouse over it. The call must
// clear the row on panel 1 and leave panel 0 alone.
TEST_F(SeatPanelsTest, StatHighlightsLeaveThePanelsTheMouseHasLeft)
{
    StatsAreaWidgets& stats = Widgets().stats;
    stats.statLabels[0][1]->SetIsSelected(true);
    stats.statLabels[1][2]->SetIsSelected(true);
    stats.boxes[0]->SetIsMouseOver(true);
    UntoggleSeatZoneButtons();
    EXPECT_TRUE(stats.statLabels[0][1]->GetIsSelected());
    EXPECT_FALSE(stats.statLabels[1][2]->GetIsSelected());
}

// The markers are shown by hand first, so the new table has to hide them itself.
TEST_F(SeatPanelsTest, ANewTableHidesTheTurnMarkers)
{
    for (ObjectClass* marker : Widgets().turnMarkers)
        marker->SetIsVisible(true);
    StartSolitaireGame();
    for (const ObjectClass* marker : Widgets().turnMarkers)
        EXPECT_FALSE(marker->GetIsVisibleFlag());
}

TEST_F(SeatPanelsTest, TheGameTabShowsTheUnseenChatCountAndTheConnectionMarks)
{
    // A reference into the program state: writing to it sets the count that the refresh reads, and
    // reading it afterwards shows whether the refresh changed it.
    int& count = gState->GetProgramState().unseenGameChatCount;
    LabelClass* label = Widgets().mainMenuBar.gameUnseenLabel;
    struct Case
    {
        int count;
        const char* text;
        bool shown;
        int countAfter;
    };
    // Two digits are the limit: 99 is shown as it is, while 100 becomes "XX" with the count itself
    // kept at 100. Zero hides the label, and a negative count is also set back to 0.
    const Case cases[] = {
        {7, "7", true, 7}, {99, "99", true, 99}, {100, "XX", true, 100}, {0, "", false, 0}, {-3, "", false, 0}};
    for (const Case& c : cases) {
        count = c.count;
        RefreshUnseenGameChatCount();
        EXPECT_STREQ(label->GetText(), c.text) << c.count;
        EXPECT_EQ(label->GetIsVisibleFlag(), c.shown) << c.count;
        EXPECT_EQ(count, c.countAfter) << c.count;
    }

    const MainMenuWidgets& bar = Widgets().mainMenuBar;
    // Shown first and hidden after, so both directions are seen to change the two widgets
    // together.
    ShowGameConnectionWidgets(true);
    EXPECT_TRUE(bar.gameDisconnectButton->GetIsVisibleFlag());
    EXPECT_TRUE(bar.gameActivityMark->GetIsVisibleFlag());
    ShowGameConnectionWidgets(false);
    EXPECT_FALSE(bar.gameDisconnectButton->GetIsVisibleFlag());
    EXPECT_FALSE(bar.gameActivityMark->GetIsVisibleFlag());
}

}  // namespace
