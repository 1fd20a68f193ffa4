// Tests of the window set, the game view's layout rules, the view switch, the Tab rings and the
// stat fields' focus tests, on the sample plug-in at 800 x 600.
#include "core/MainViews.h"
#include "core/State.h"
#include "game/Game.h"
#include "plugin/Plugin.h"
#include "screens/gamewindow/GamePanels.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "screens/input/TabOrder.h"
#include "screens/tableview/TableCallbacks.h"
#include "screens/WindowLayout.h"
#include "server/Client.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/Button.h"
#include "ui/images/CardImage.h"
#include "ui/draw/Frame.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/MessageBox.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "support/MouseEvents.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Rect
{
    int x, y, width, height;
    bool operator==(const Rect&) const = default;
};

Rect RectOf(const ObjectClass* widget)
{
    return {widget->GetX(), widget->GetY(), widget->GetWidth(), widget->GetHeight()};
}

std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

class GameWindowLayoutTest : public WorkFolderTest
{
protected:
    GameWindowLayoutTest()
    {
        folder.CopyFixture("plugins/Quillmoor");
        folder.WriteFile("secure/Preferences.txt",
                         "PLUGINNAME0:Quillmoor\r\nMAINWINDOWWIDTH:800\r\n"
                         "MAINWINDOWHEIGHT:600\r\nISRIGHTAREACOLLAPSED:0\r\n"
                         "ZONELISTWIDTH:100\r\nZONEHEIGHT:100\r\nLOGHEIGHT:106\r\nISPHASESVERTICAL:1\r\n");
        gState->SetScreenWidth(800);
        gState->SetScreenHeight(600);
        ReloadPluginAndRebuildWindows();
        SetMainWindowView(kGameTableView);
        RefreshGameViewLayout();
    }
    ~GameWindowLayoutTest() override { HideMessageBox(); }

    static StateWidgets& Widgets() { return GetWidgets(); }
    static GamePanelWidgets& Panels() { return GetWidgets().panels; }
    // ZONELISTWIDTH 100 is narrower than the right area's row of three page tabs: the open area
    // takes the row's width.
    static int RightWidth() { return Panels().rightTabs[2]->GetRight(); }

    // Presses on a column bar and drags it dx to the right (left when negative).
    static void DragBar(ObjectClass* bar, int dx)
    {
        const int x = bar->GetScreenX() + 1;
        const int y = bar->GetScreenY() + 100;
        bar->OnMouseMotion(x, y);
        bar->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), x, y);
        bar->OnMouseDrag(x + dx, y);
    }

    // The phase buttons lie in rows of one height each, from x 5, 1 apart, each 16 under the one
    // before: rows in all, each button as wide as its caption with its margins and inside the
    // stats area.
    static void ExpectPhaseCaptionsWhole(int rows)
    {
        const int phases = gState->GetPlugin()->GetNumPhases();
        const ButtonClass* first = Widgets().phaseButtons[0];
        int row = 0;
        for (int i = 0; i < phases; ++i) {
            const ButtonClass* phase = Widgets().phaseButtons[i];
            const ButtonClass* before = i > 0 ? Widgets().phaseButtons[i - 1] : nullptr;
            if (before != nullptr && phase->GetY() != before->GetY()) {
                ++row;
                EXPECT_EQ(phase->GetX(), 5) << phase->GetText();
            } else if (before != nullptr) {
                EXPECT_EQ(phase->GetX(), before->GetRight() + 1) << phase->GetText();
            }
            EXPECT_EQ(phase->GetY(), first->GetY() - 16 * row) << phase->GetText();
            EXPECT_GE(phase->GetWidth(), phase->GetTextWidth() + 2 * phase->GetTextMarginX()) << phase->GetText();
            EXPECT_LE(phase->GetRight(), Panels().statsArea->GetWidth()) << phase->GetText();
        }
        EXPECT_EQ(row + 1, rows);
    }

    // The centre column's rules hold: the three panels and their gaps fill the view, the table
    // stands on the zone tabs panel, which stands on the chat panel, and the log shows whole lines.
    static void ExpectCentreColumnFits(int windowHeight)
    {
        const GamePanelWidgets& p = Panels();
        const int chat = p.chatPanel->GetHeight();
        const int zones = p.zoneTabsPane->GetHeight();
        const int table = p.tableAreaPane->GetHeight();
        EXPECT_EQ(chat + zones + table + 8 + 14, windowHeight);
        EXPECT_EQ(p.chatPanel->GetY(), 0);
        EXPECT_EQ(p.zoneTabsPane->GetY(), chat + 4);
        EXPECT_EQ(p.tableAreaPane->GetY(), chat + zones + 8);
        const TextFieldClass* log = Widgets().gameLogField;
        EXPECT_EQ(log->GetHeight() % log->GetLineHeight(), 0) << "whole lines";
        EXPECT_EQ(chat, log->GetHeight() + 32);
    }

    TestState state;
};

TEST_F(GameWindowLayoutTest, TheRootHoldsItsWindowsInDrawingOrder)
{
    const StateWidgets& w = Widgets();
    ViewportClass* root = w.mainWindow;
    ASSERT_EQ(root->GetNumChildren(), 21);
    EXPECT_EQ(RectOf(root), (Rect{0, 0, 800, 600}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(RectOf(root->GetChild(i)), (Rect{0, 0, 800, 586})) << "view " << i;
        EXPECT_EQ(root->GetChild(i)->GetIsVisibleFlag(), i == kGameTableView) << "view " << i;
    }
    EXPECT_EQ(root->GetChild(0), w.gameWindow);
    EXPECT_EQ(root->GetChild(5), w.gameHostingWindow);
    EXPECT_EQ(RectOf(w.gameHostingWindow), (Rect{0, 256, 370, 330}));
    EXPECT_EQ(root->GetChild(6), w.joinByIpWindow);
    EXPECT_EQ(RectOf(w.joinByIpWindow), (Rect{0, 406, 260, 180}));
    EXPECT_EQ(RectOf(root->GetChild(7)), (Rect{0, 0, 800, 600}));
    EXPECT_TRUE(root->GetChild(7)->GetIsVisibleFlag()) << "the main menu layer";
    EXPECT_EQ(root->GetChild(8), w.editNotesWindow);
    EXPECT_EQ(RectOf(w.editNotesWindow), (Rect{375, 400, 373, 53}));
    EXPECT_EQ(root->GetChild(9), w.fileBrowser.window);
    EXPECT_EQ(RectOf(w.fileBrowser.window), (Rect{208, 78, 620, 498})) << "moved past the left column";
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(root->GetChild(10 + i), w.revealWindows[i].window);
        // 800 is narrower than the left column + 670: the reveal windows start at x 70.
        EXPECT_EQ(RectOf(w.revealWindows[i].window), (Rect{70, 350, 610, 200}));
        EXPECT_TRUE(w.revealWindows[i].window->GetGameScreenOnly());
    }
    EXPECT_EQ(root->GetChild(20), w.messageBox.window);
    for (int i = 5; i < 21; ++i)
        EXPECT_EQ(root->GetChild(i)->GetIsVisibleFlag(), i == 7) << "window " << i;
    EXPECT_EQ(w.preferencesWindow, root->GetChild(kPreferencesView));
    EXPECT_EQ(w.pluginLogField->GetParent(), w.preferences.pages[0]);
    EXPECT_EQ(w.serverView.root->GetParent(), root->GetChild(kLobbyView));
    EXPECT_EQ(w.serverLogField->GetParent(), w.serverView.bottomPart);
    EXPECT_EQ(w.gameLogField->GetParent(), Panels().chatPanel);
}

TEST_F(GameWindowLayoutTest, TheGameViewsColumnsAndPanelsAt800x600)
{
    const GamePanelWidgets& p = Panels();
    ASSERT_GT(RightWidth(), 100);
    EXPECT_EQ(RectOf(p.leftColumn), (Rect{0, 0, 200, 586}));
    EXPECT_EQ(RectOf(p.centreArea), (Rect{204, 0, 592 - RightWidth(), 586}));
    EXPECT_EQ(RectOf(p.rightArea), (Rect{800 - RightWidth(), 0, RightWidth(), 586}));
    EXPECT_EQ(RectOf(p.cardPreviewPane), (Rect{0, 306, 200, 280}));
    EXPECT_EQ(RectOf(p.statsArea), (Rect{0, 0, 200, 302}));
    EXPECT_EQ(Widgets().cardPreview->GetParent(), p.cardPreviewPane);
    // LOGHEIGHT 106 shows 6.5 lines of 11: the chat panel grows to 7 whole lines, the table keeps
    // its 372 and the zone tabs panel gives up the difference.
    EXPECT_EQ(p.chatPanel->GetHeight(), 7 * 11 + 32);
    EXPECT_EQ(p.tableAreaPane->GetHeight(), 372);
    EXPECT_EQ(p.zoneTabsPane->GetHeight(), 97);
    ExpectCentreColumnFits(600);
    // The header row follows the chat panel's new top.
    EXPECT_EQ(p.chatHeader->GetY(), p.chatPanel->GetHeight() - 14);
    EXPECT_EQ(Widgets().cannedMessageButtons[0]->GetY(), p.chatPanel->GetHeight() - 14);
    EXPECT_EQ(RectOf(Widgets().logInputField), (Rect{2, 2, 588 - RightWidth(), 14}));
    // The canned buttons spread over the panel: the last one ends 1 pixel short of its edge or
    // before it.
    const ButtonCannedMessageClass* last = Widgets().cannedMessageButtons[19];
    EXPECT_LE(last->GetRight(), p.chatPanel->GetWidth() - 1);
    EXPECT_GE(last->GetWidth(), 0);
    EXPECT_FALSE(gState->GetIsRightAreaCollapsed());
}

TEST_F(GameWindowLayoutTest, AResizeKeepsTheRules)
{
    const GamePanelWidgets& p = Panels();
    const int chatBefore = p.chatPanel->GetHeight();
    const int zonesBefore = p.zoneTabsPane->GetHeight();
    ResizeWindow(1024, 700);
    RefreshGameViewLayout();
    EXPECT_EQ(RectOf(p.leftColumn), (Rect{0, 0, 200, 686}));
    EXPECT_EQ(RectOf(p.centreArea), (Rect{204, 0, 816 - RightWidth(), 686}));
    EXPECT_EQ(RectOf(p.rightArea), (Rect{1024 - RightWidth(), 0, RightWidth(), 686}))
        << "the right area follows the right edge";
    EXPECT_EQ(p.chatPanel->GetHeight(), chatBefore);
    EXPECT_EQ(p.zoneTabsPane->GetHeight(), zonesBefore);
    EXPECT_EQ(p.tableAreaPane->GetHeight(), 472) << "the table takes the new height";
    EXPECT_EQ(p.chatPanel->GetWidth(), 816 - RightWidth());
    EXPECT_EQ(Widgets().logInputField->GetWidth(), 812 - RightWidth());
    ExpectCentreColumnFits(700);
    EXPECT_EQ(RectOf(p.cardPreviewPane), (Rect{0, 406, 200, 280})) << "the preview keeps to the top";
    EXPECT_EQ(Widgets().gameHostingWindow->GetY(), 356) << "against the menu bar";

    ResizeWindow(800, 600);
    RefreshGameViewLayout();
    EXPECT_EQ(RectOf(p.rightArea), (Rect{800 - RightWidth(), 0, RightWidth(), 586}));
    ExpectCentreColumnFits(600);
}

TEST_F(GameWindowLayoutTest, CannedButtonsSpreadOverTheChatPanel)
{
    // A chat panel 480 wide with the first button at x 40: buttons 1 to 19 are 22 wide, the
    // 20th starts at 477 and is 2 wide.
    Panels().chatPanel->SetWidth(480);
    Widgets().cannedMessageButtons[0]->SetX(40);
    LayoutMainWindow();
    const auto& buttons = Widgets().cannedMessageButtons;
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(buttons[i]->GetX(), 40 + i * 23) << i;
        EXPECT_EQ(buttons[i]->GetWidth(), 22) << i;
    }
    EXPECT_EQ(buttons[19]->GetX(), 477);
    EXPECT_EQ(buttons[19]->GetWidth(), 2);
}

TEST_F(GameWindowLayoutTest, FixingThePanelHeights)
{
    GamePanelWidgets& p = Panels();
    TextFieldClass* log = Widgets().gameLogField;
    struct Case
    {
        const char* what;
        int logHeight;
        int tableHeight;
        int expectedChat;
        int expectedTable;
    };
    // Log lines are 11 high; a chat panel of n lines is 11n + 32. The column holds 578 besides
    // the gaps.
    const Case cases[] = {
        {"3 pixels over 5 lines shrinks to 5", 5 * 11 + 2 + 3, 300, 5 * 11 + 32, 300},
        {"6 pixels over 5 lines rounds up to 6", 5 * 11 + 2 + 6, 300, 6 * 11 + 32, 300},
        {"no line fits: 2 lines", 0, 300, 2 * 11 + 32, 300},
        // The log's bar dragged up to squeeze the zone tabs panel: rounding up would push it out.
        {"20.5 lines where 20 fit under the table: 20, the table takes the 8 left", 20 * 11 + 8, 318, 20 * 11 + 32,
         326},
        {"19.5 lines where 19 fit: 19, the zone tabs panel squeezed to nothing", 19 * 11 + 8, 337, 19 * 11 + 32, 337},
        {"the table leaves no line: it gives up what the log needs", 77, 560, 7 * 11 + 32, 578 - 7 * 11 - 32},
    };
    for (const Case& c : cases) {
        log->SetHeight(c.logHeight);
        p.tableAreaPane->SetHeight(c.tableHeight);
        FixPanelHeights();
        EXPECT_EQ(p.chatPanel->GetHeight(), c.expectedChat) << c.what;
        EXPECT_EQ(p.tableAreaPane->GetHeight(), c.expectedTable) << c.what;
        EXPECT_EQ(p.zoneTabsPane->GetHeight(), 578 - c.expectedTable - c.expectedChat) << c.what;
        ExpectCentreColumnFits(600);
    }

    // A column too low for one line of log: the table takes it whole.
    p.centreArea->SetHeight(40);
    FixPanelHeights();
    EXPECT_EQ(p.chatPanel->GetHeight(), 0);
    EXPECT_EQ(p.zoneTabsPane->GetHeight(), 0);
    EXPECT_EQ(p.tableAreaPane->GetHeight(), 32);
    EXPECT_EQ(p.tableAreaPane->GetY(), 8);
}

TEST_F(GameWindowLayoutTest, CollapsingTheRightArea)
{
    Panels().rightArea->SetWidth(0);
    LayoutMainWindow();
    EXPECT_TRUE(gState->GetIsRightAreaCollapsed());
    EXPECT_EQ(RectOf(Panels().centreArea), (Rect{204, 0, 592, 586})) << "the centre takes the room";
    EXPECT_EQ(gState->GetZoneListWidth(), 100) << "the width setting stays";
}

TEST_F(GameWindowLayoutTest, TheRightAreaToggleCollapsesAndRestoresAtTheSameWidth)
{
    const Rect centre = RectOf(Panels().centreArea);
    const Rect right = RectOf(Panels().rightArea);
    ToggleRightAreaFunction();
    EXPECT_TRUE(gState->GetIsRightAreaCollapsed());
    EXPECT_EQ(Panels().rightArea->GetWidth(), 0);
    EXPECT_EQ(RectOf(Panels().centreArea), (Rect{204, 0, 592, 586}));
    EXPECT_EQ(Widgets().rightAreaToggle->GetImageIndex(), 0);
    ToggleRightAreaFunction();
    EXPECT_FALSE(gState->GetIsRightAreaCollapsed());
    EXPECT_EQ(RectOf(Panels().centreArea), centre);
    EXPECT_EQ(RectOf(Panels().rightArea), right);
    EXPECT_EQ(gState->GetZoneListWidth(), 100) << "the area's own width, not its tab row's";
    EXPECT_EQ(Widgets().rightAreaToggle->GetImageIndex(), 2);
}

// The column bars dragged by hand: the left one leaves the right area's own width (100) in the
// settings, however wide its tabs lay it out; the right one makes the width it is dragged to the
// area's own, shown whole where it is wider than the tabs.
TEST_F(GameWindowLayoutTest, DraggingTheColumnBarsKeepsTheRightAreasOwnWidthInTheSettings)
{
    ObjectClass* leftBar = Panels().columnBars[0];
    ObjectClass* rightBar = Panels().columnBars[1];
    struct Step
    {
        ObjectClass* bar;
        int dx;
        int shown;
        int stored;
    };
    const Step steps[] = {
        {leftBar, 20, RightWidth(), 100},
        {rightBar, -19, RightWidth() + 19, RightWidth() + 19},
        {rightBar, 30, RightWidth(), RightWidth() - 11},
    };
    for (const Step& step : steps) {
        DragBar(step.bar, step.dx);
        EXPECT_EQ(Panels().rightArea->GetWidth(), step.shown) << "dragged by " << step.dx;
        EXPECT_EQ(Panels().rightArea->GetRight(), 800);
        EXPECT_EQ(gState->GetZoneListWidth(), step.stored) << "dragged by " << step.dx;
    }
}

TEST_F(GameWindowLayoutTest, TheStatsAreaAndItsSeatPanels)
{
    const StatsAreaWidgets& stats = Widgets().stats;
    const PluginClass& plugin = *gState->GetPlugin();
    // Three player stats of 17 and the five zone tabs in one row of three-letter labels in 200
    // pixels: 68 + 18 + 4.
    const int seatHeight = Panels().seatPanelHeight;
    EXPECT_EQ(seatHeight, 90);
    for (int seat = 0; seat < 10; ++seat) {
        ASSERT_NE(stats.boxes[seat], nullptr);
        EXPECT_EQ(stats.boxes[seat]->GetIdentifier(), 11 + seat);
        // The window's table has two empty seats: the seats' refresh names them, the panels not in
        // use keep the builder's text.
        EXPECT_STREQ(Widgets().seatLabels[seat]->GetText(), seat < 2 ? "empty seat" : "empty");
        for (int j = 0; j < plugin.GetNumPlayerStats(); ++j)
            EXPECT_NE(stats.statInputs[seat][j], nullptr);
        EXPECT_EQ(stats.statInputs[seat][plugin.GetNumPlayerStats()], nullptr);
        for (int z = 0; z < plugin.GetNumGameZones(); ++z)
            EXPECT_NE(Widgets().seatZoneButtons[seat][z], nullptr);
    }
    // The zone tabs carry the plug-in's short labels ("Hand" cut to three letters) in one row.
    const TabClass* hand = Widgets().seatZoneButtons[0][0];
    const TabClass* folio = Widgets().seatZoneButtons[0][1];
    EXPECT_EQ(std::string(hand->GetText()).substr(0, 4), "Han:");
    EXPECT_EQ(std::string(folio->GetText()).substr(0, 4), "Fol:");
    const TabClass* last = Widgets().seatZoneButtons[0][plugin.GetNumGameZones() - 1];
    EXPECT_EQ(last->GetY(), hand->GetY());
    EXPECT_EQ(folio->GetX(), hand->GetRight() + 1);
    EXPECT_LE(last->GetRight(), stats.boxes[0]->GetWidth());
    EXPECT_EQ(stats.boxes[1]->GetTop(), stats.boxes[0]->GetY()) << "stacked downward";
    EXPECT_NE(stats.statLabels[10][1], nullptr);
    EXPECT_EQ(stats.statLabels[10][2], nullptr) << "two global stats";
    EXPECT_FALSE(stats.boxes[0]->GetIsSelected()) << "the builder's mark goes: seat 0 is not the local player's";
    ASSERT_NE(Widgets().phaseButtons[0], nullptr);
    EXPECT_TRUE(Widgets().phaseButtons[0]->GetIsSelected());
    // Two seats in use: the turn buttons stand 20 under seat 1's box, the phase buttons under them.
    const ButtonClass* turnBack = Panels().turnButtons[0];
    EXPECT_EQ(turnBack->GetY(), stats.boxes[0]->GetY() - seatHeight - 20);
    EXPECT_EQ(Panels().phaseStepButtons[0]->GetY(), turnBack->GetY() - 16);
    EXPECT_EQ(Widgets().phaseButtons[0]->GetY(), turnBack->GetY() - 32);
    // A column of them would run below the window's bottom edge: they lie in a row instead.
    EXPECT_FALSE(gState->GetDisplaySettings().isPhasesVertical);
    EXPECT_EQ(Widgets().phaseButtons[1]->GetY(), Widgets().phaseButtons[0]->GetY());
    EXPECT_EQ(Widgets().phaseButtons[1]->GetX(), Widgets().phaseButtons[0]->GetRight() + 1);
    EXPECT_EQ(Widgets().phaseButtons[plugin.GetNumPhases()], nullptr);
    // The row's equal share is narrower than "Inscribe": each button is as wide as its caption, no
    // caption cut, and the row keeps inside the area.
    ExpectPhaseCaptionsWhole(1);
}

// A stats area too narrow for the captions side by side: the phase buttons wrap into rows under
// one another, each caption whole.
TEST_F(GameWindowLayoutTest, PhaseButtonsTooWideForOneRowWrapIntoRows)
{
    // The left column's bar dragged 100 to the left, and the seats laid out again.
    DragBar(Panels().columnBars[0], -100);
    LayoutTurnAndPhaseControls(2);
    ASSERT_EQ(Panels().statsArea->GetWidth(), 100);
    ASSERT_FALSE(gState->GetDisplaySettings().isPhasesVertical);
    ExpectPhaseCaptionsWhole(3);
}

TEST(SeatPanelHeight, FollowsTheStatsAndTabRows)
{
    TestState state;
    struct Case
    {
        int playerStats, rows, expected;
    };
    // a = 14, b = 17.
    const Case cases[] = {
        {0, 0, 54}, {0, 1, 16 + 54}, {1, 2, 2 * 16 + 54}, {2, 1, 3 * 17 + 18 + 4}, {3, 2, 68 + 36 + 4}};
    for (const Case& c : cases) {
        gState->GetPlugin()->SetNumPlayerStats(c.playerStats);
        EXPECT_EQ(GetSeatPanelHeight(14, 17, c.rows), c.expected) << c.playerStats << " stats, " << c.rows << " rows";
    }
}

TEST_F(GameWindowLayoutTest, ShowingAViewAgainRunsNoRefreshAndAsksNoRedraw)
{
    ViewportClass* root = Widgets().mainWindow;
    Widgets().editNotesWindow->SetIsVisible(true);
    root->GetChild(kGameTableView)->SetIsVisible(false);
    ClearNeedsRedraw();
    SetMainWindowView(kGameTableView);
    EXPECT_TRUE(root->GetChild(kGameTableView)->GetIsVisibleFlag()) << "re-shown";
    EXPECT_FALSE(GetNeedsRedraw());
    EXPECT_TRUE(Widgets().editNotesWindow->GetIsVisibleFlag());

    Widgets().revealWindows[0].window->SetIsVisible(true);
    Widgets().gameHostingWindow->SetIsVisible(true);
    SetMainWindowView(kDeckEditorView);
    EXPECT_TRUE(GetNeedsRedraw());
    EXPECT_EQ(gState->GetCurrentScreen(), kDeckEditorView);
    EXPECT_TRUE(root->GetChild(kDeckEditorView)->GetIsVisibleFlag());
    EXPECT_FALSE(root->GetChild(kGameTableView)->GetIsVisibleFlag());
    EXPECT_FALSE(Widgets().editNotesWindow->GetIsVisibleFlag()) << "hidden on leaving the table";
    EXPECT_FALSE(Widgets().gameHostingWindow->GetIsVisibleFlag());
    EXPECT_FALSE(Widgets().revealWindows[0].window->IsVisible()) << "the table's only";

    SetMainWindowView(kGameTableView);
    EXPECT_TRUE(Widgets().revealWindows[0].window->IsVisible()) << "back by itself";
    EXPECT_FALSE(Widgets().editNotesWindow->GetIsVisibleFlag()) << "but not the notes";
}

TEST_F(GameWindowLayoutTest, TheServerViewWantsAName)
{
    gState->GetLocalClient().SetName("SetYourName");
    SetMainWindowView(kLobbyView);
    EXPECT_EQ(gState->GetCurrentScreen(), kPreferencesView);
    EXPECT_EQ(gState->GetProgramState().preferencesPage, 1) << "the Player Profile page";
    EXPECT_TRUE(Widgets().mainWindow->GetChild(kPreferencesView)->GetIsVisibleFlag());

    gState->GetLocalClient().SetName("Ilse");
    SetMainWindowView(kLobbyView);
    EXPECT_EQ(gState->GetCurrentScreen(), kLobbyView);
    EXPECT_TRUE(Widgets().mainWindow->GetChild(kLobbyView)->GetIsVisibleFlag());
}

TEST_F(GameWindowLayoutTest, ADisconnectButtonOverTheTabKeepsTheView)
{
    auto* disconnect = new ButtonClass();
    Widgets().mainWindow->AddChild(disconnect);
    Widgets().mainMenuBar.serverDisconnectButton = disconnect;
    gState->GetLocalClient().SetName("Ilse");
    disconnect->SetIsMouseOver(true);
    SetMainWindowView(kLobbyView);
    EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView);
    EXPECT_FALSE(disconnect->GetIsMouseOver());
}

TEST(WindowSetWithoutPlugin, ShowsOnlyThePreferences)
{
    TestFolder folder;
    TestState state;
    gState->SetScreenWidth(800);
    gState->SetScreenHeight(600);
    ReloadPluginAndRebuildWindows();
    ViewportClass* root = GetWidgets().mainWindow;
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(gState->GetCurrentScreen(), kPreferencesView);
    for (int view : {kGameTableView, kDeckEditorView, kLobbyView}) {
        SetMainWindowView(view);
        EXPECT_EQ(gState->GetCurrentScreen(), kPreferencesView) << view;
        EXPECT_TRUE(root->GetChild(kPreferencesView)->GetIsVisibleFlag());
        EXPECT_FALSE(root->GetChild(view)->GetIsVisibleFlag()) << view;
    }
    HideMessageBox();
}

TEST_F(GameWindowLayoutTest, RightAreaTabs)
{
    const GamePanelWidgets& p = Panels();
    EXPECT_STREQ(p.rightTabs[0]->GetText(), "Zones");
    EXPECT_STREQ(p.rightTabs[2]->GetText(), "SoundShare");
    EXPECT_EQ(p.rightTabs[1]->GetIsVisibleFlag(), gState->GetPlugin()->HasTokens());
    const int soundShareX = gState->GetPlugin()->HasTokens() ? p.rightTabs[1]->GetRight() + 2 : p.rightTabs[1]->GetX();
    EXPECT_EQ(p.rightTabs[2]->GetX(), soundShareX);
    EXPECT_TRUE(p.rightPages[0]->GetIsVisibleFlag());

    ClearNeedsRedraw();
    SelectRightAreaTabFunction(2);
    EXPECT_EQ(gState->GetRightAreaTab(), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(p.rightPages[i]->GetIsVisibleFlag(), i == 2) << i;
    EXPECT_TRUE(GetNeedsRedraw());

    ClearNeedsRedraw();
    p.rightPages[0]->SetIsVisible(true);
    SelectRightAreaTabFunction(2);
    EXPECT_FALSE(GetNeedsRedraw()) << "the tab shown already changes nothing";
    EXPECT_TRUE(p.rightPages[0]->GetIsVisibleFlag());
}

TEST_F(GameWindowLayoutTest, OnlyThePluginsStatFieldsCountForTheFocus)
{
    StatsAreaWidgets& stats = Widgets().stats;
    EXPECT_FALSE(IsGlobalStatFieldActive());
    EXPECT_FALSE(IsPlayerStatFieldActive());
    stats.statInputs[10][1]->SetHasFocus(true);
    EXPECT_TRUE(IsGlobalStatFieldActive());
    EXPECT_FALSE(IsPlayerStatFieldActive());
    stats.statInputs[10][1]->SetHasFocus(false);
    stats.statInputs[9][2]->SetHasFocus(true);
    EXPECT_TRUE(IsPlayerStatFieldActive());
    EXPECT_FALSE(IsGlobalStatFieldActive());
    stats.statInputs[9][2]->SetHasFocus(false);

    // Fields past the plug-in's stats are not looked at.
    auto* extraGlobal = new TextInputClass();
    auto* extraPlayer = new TextInputClass();
    Panels().statsArea->AddChild(extraGlobal);
    Panels().statsArea->AddChild(extraPlayer);
    stats.statInputs[10][2] = extraGlobal;
    stats.statInputs[0][3] = extraPlayer;
    extraGlobal->SetHasFocus(true);
    extraPlayer->SetHasFocus(true);
    EXPECT_FALSE(IsGlobalStatFieldActive());
    EXPECT_FALSE(IsPlayerStatFieldActive());
}

SDL_KeyboardEvent TabKey(bool shift)
{
    SDL_KeyboardEvent event = {};
    event.type = SDL_KEYDOWN;
    event.keysym.sym = SDLK_TAB;
    event.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    return event;
}

TEST(TabRings, CloseAndSkipMissingFields)
{
    TestState state;
    auto* page = new ViewportClass();
    GetWidgets().mainWindow = page;
    DialogFieldWidgets& fields = GetWidgets().dialogFields;
    std::vector<TextInputClass*> canned;
    for (TextInputClass*& field : fields.cannedMessages) {
        field = new TextInputClass();
        page->AddChild(field);
        canned.push_back(field);
    }
    LinkChatAndMacrosTabOrder();
    for (size_t i = 0; i < canned.size(); ++i) {
        EXPECT_EQ(canned[i]->GetNextInput(), canned[(i + 1) % canned.size()]) << i;
        EXPECT_EQ(canned[i]->GetPreviousInput(), canned[(i + canned.size() - 1) % canned.size()]) << i;
    }
    // Each press moves the focus once: the event pump counts the presses.
    canned.back()->SetHasFocus(true);
    canned.back()->OnKeyDown(TabKey(false), 0, 0);
    EXPECT_TRUE(canned.front()->GetHasFocus()) << "Tab in the last goes to the first";
    EXPECT_FALSE(canned.back()->GetHasFocus());
    gState->GetInputState().tabCount = 0;
    canned.front()->OnKeyDown(TabKey(true), 0, 0);
    EXPECT_TRUE(canned.back()->GetHasFocus()) << "Shift+Tab in the first goes to the last";

    // The Plugin page's two fields; then the profile's ring without its hidden avatar file field.
    for (TextInputClass** slot :
         {&GetWidgets().pluginNameField, &GetWidgets().updateURLField, &fields.profileName,
          &fields.profileEmail, &fields.profileNote, &fields.profileAvatarUrl}) {
        *slot = new TextInputClass();
        page->AddChild(*slot);
    }
    LinkPluginPageTabOrder();
    EXPECT_EQ(GetWidgets().updateURLField->GetNextInput(), GetWidgets().pluginNameField);
    LinkPlayerProfileTabOrder();
    EXPECT_EQ(fields.profileNote->GetNextInput(), fields.profileAvatarUrl);
    EXPECT_EQ(fields.profileAvatarUrl->GetNextInput(), fields.profileName);
    EXPECT_EQ(fields.profileName->GetPreviousInput(), fields.profileAvatarUrl);
}

}  // namespace
