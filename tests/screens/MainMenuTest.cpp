// Tests of the main menu bar and its function table: what the entries do, the bar's widgets and
// their places, and the tabs.
#include "screens/MainMenu.h"

#include "core/Files.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/Game.h"
#include "plugin/Plugin.h"
#include "prefs/Preferences.h"
#include "screens/Screens.h"
#include "screens/gamewindow/StatusLines.h"
#include "server/Client.h"
#include "ui/widgets/Button.h"
#include "ui/lists/FileBrowserView.h"
#include "ui/widgets/Label.h"
#include "ui/menus/Menu.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/Viewport.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// A fresh state object with a plug-in loaded and its windows built.
class MainMenuTest : public WorkFolderTest
{
protected:
    // The members are constructed before this body runs, so the state is already there. The
    // plug-in's name and loaded flag are set before the windows are built, because the build reads
    // the plug-in, as the test of the disabled deck editor tab shows.
    MainMenuTest()
    {
        gState->GetPlugin()->SetName("Testgame");
        gState->SetIsPluginLoaded(true);
        BuildAllWindows();
    }

    // Runs the entry the menu shows under label; false when there is none.
    static bool Run(const std::string& label)
    {
        std::string shown;
        // Each call writes the entry's label into shown and returns its action. The null action
        // past the last entry ends the loop, so the search needs no count.
        for (int i = 0; MainMenuFunction action = GetMainMenuFunction(i, shown); ++i) {
            if (shown == label) {
                action();
                return true;
            }
        }
        return false;
    }

    static TextFieldClass& GameLog() { return *GetWidgets().gameLogField; }
    static MainMenuWidgets& Bar() { return GetWidgets().mainMenuBar; }

    static std::string LastLogLine()
    {
        const int n = GameLog().GetNumEntries();
        // The check for an empty log keeps the index from becoming -1. An empty log reads as an
        // empty string, which the callers can compare like any other line.
        return n > 0 ? GameLog().GetLineText(n - 1) : "";
    }

    // As a member of the derived class it is built after the base fixture and destroyed before it.
    TestState state;
};

// Each case checks that its result is absent, runs the entry by its label and checks that the
// result is there. The first check matters: without it a result that already held would pass for
// the entry's work.
TEST_F(MainMenuTest, EntriesDoWhatTheirLabelsSay)
{
    struct Case
    {
        const char* label;
        // Makes isDone false where the starting state might already satisfy it. For example, the
        // player list is emptied before the disconnect, which must then bring it back to two
        // entries.
        std::function<void()> prepare;
        std::function<bool()> isDone;
    };
    // The cases share one state and one work folder, so their order counts: the game is saved
    // before the entry that loads it. The log checks read only the last line, so they must run
    // right after their own entry.
    const Case cases[] = {
        {"Save Preferences", [] {}, [] { return FileExists(kPreferencesPath); }},
        {"Take Screenshot", [] {}, [] { return gState->GetIsScreenshotRequested(); }},
        {"Edit Preferences...", [] {}, [] { return gState->GetCurrentScreen() == kPreferencesView; }},
        {"Clear Log", [] { GameLog().AddLine("old news"); },
         [] { return GameLog().GetNumEntries() == 1 && LastLogLine() == "Cleared Log."; }},
        {"Disconnect from Game", [] { gState->GetGame().GetPlayerList().Clear(); },
         [] { return gState->GetGame().GetIsOffline() && gState->GetGame().GetPlayerList().GetNumEntries() == 2; }},
        {"Save Game", [] {},
         [] {
             // The file and the log line are both required. Only the end of the line is compared,
             // since its beginning is not fixed by this test.
             return FileExists("plugins/Testgame/saved/SavedGame.txt") &&
                    LastLogLine().ends_with(" saves the game as plugins/Testgame/saved/SavedGame.txt.");
         }},
        {"Load Saved Game", [] {},
         [] { return LastLogLine().ends_with(" loads a saved game from plugins/Testgame/saved/SavedGame.txt"); }},
    };
    for (const Case& c : cases) {
        c.prepare();
        ASSERT_FALSE(c.isDone()) << c.label;
        ASSERT_TRUE(Run(c.label)) << c.label;
        EXPECT_TRUE(c.isDone()) << c.label;
    }
}

TEST_F(MainMenuTest, BrowseScreenshotsOpensTheFileBrowserOnThePluginsScreenshots)
{
    folder.WriteFile("plugins/Testgame/screenshots/shot1.png", "x");
    // A file in the same folder that is not a screenshot. The browser must leave it out, which is
    // why one entry is expected below and not two.
    folder.WriteFile("plugins/Testgame/screenshots/index.html", "x");
    const FileBrowserWidgets& browser = GetWidgets().fileBrowser;
    ASSERT_FALSE(browser.window->GetIsVisibleFlag());
    ASSERT_TRUE(Run("Browse Screenshots..."));
    EXPECT_TRUE(browser.window->GetIsVisibleFlag());
    EXPECT_STREQ(browser.folderLabel->GetText(), "plugins/Testgame/screenshots/");
    ASSERT_EQ(browser.view->GetNumEntries(), 1);
    EXPECT_EQ(browser.view->GetEntry(0).GetName(), "shot1.png");
    EXPECT_TRUE(browser.galleryButton->GetIsVisibleFlag());
}

// Plain TEST without the fixture: the table of labels and actions is read here without building
// any windows.
TEST(MainMenuFunctionsTest, TheMenusEntriesHaveDistinctLabelsAndAnActionEach)
{
    std::set<std::string> labels;
    for (int i = 0; i < kNumMainMenuEntries; ++i) {
        std::string label;
        EXPECT_NE(GetMainMenuFunction(i, label), nullptr) << i;
        EXPECT_FALSE(label.empty()) << i;
        // insert reports false in second when the label is already in the set. Labels have to be
        // distinct because Run takes the first match, so a second entry with the same label could
        // not be reached.
        EXPECT_TRUE(labels.insert(label).second) << label;
    }
    std::string label;
    GetMainMenuFunction(0, label);
    EXPECT_EQ(label, "Main Menu>");
    // A fixed index pins the order of the table: an entry added or removed before "Quit" shifts it
    // and fails here.
    GetMainMenuFunction(22, label);
    EXPECT_EQ(label, "Quit");
}

TEST(MainMenuFunctionsTest, IndexOutsideTheMenuHasNoAction)
{
    // The indexes just below and just above the valid range, and one far beyond it. The null at
    // kNumMainMenuEntries is what stops loops that walk the table, such as the one in Run.
    for (int index : {-1, kNumMainMenuEntries, 1000}) {
        // Starts with text in it to show that a miss also empties the label and does not leave the
        // previous one standing.
        std::string label = "old";
        EXPECT_EQ(GetMainMenuFunction(index, label), nullptr) << index;
        EXPECT_EQ(label, "");
    }
}

TEST_F(MainMenuTest, ThePullDownHoldsTheTableAtTheTopLeftOfTheWindow)
{
    auto* menu = static_cast<MenuClass*>(Bar().pullDown);
    ASSERT_NE(menu, nullptr);
    // Both pointers must name the same object, or input would be routed to a different menu from
    // the one in the bar.
    EXPECT_EQ(GetWidgets().mainMenu, menu) << "the input routing sees the open menu";
    ASSERT_EQ(menu->GetNumEntries(), kNumMainMenuEntries);
    for (int i = 0; i < kNumMainMenuEntries; ++i) {
        std::string label;
        GetMainMenuFunction(i, label);
        EXPECT_STREQ(menu->GetEntryName(i), label.c_str()) << i;
    }
    const int height = gState->GetScreenHeight();
    EXPECT_EQ(menu->GetScreenX(), 0);
    // Screen y grows upwards, so a menu 14 high at height - 14 touches the top edge. In a window
    // 600 high it would cover 586 to 600.
    EXPECT_EQ(menu->GetScreenY(), height - 14);
    EXPECT_EQ(menu->GetHeight(), 14);
    EXPECT_GT(menu->GetWidth(), 6);

    // "Main Menu>" only closes the menu.
    menu->SetIsOpen(true);
    // Taken before the call, so that an entry which logs something would show up as a changed
    // count.
    const int lines = GameLog().GetNumEntries();
    menu->CallEntryFunction(0);
    EXPECT_FALSE(menu->GetIsOpen());
    EXPECT_EQ(GameLog().GetNumEntries(), lines);
    EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView);
}

// The view constants serve as indexes into the tab array. Each status call replaces the whole text
// of its tab, and a count of 0 for the server reads as disconnected.
TEST_F(MainMenuTest, TheGameAndServerTabsCarryTheStatusLines)
{
    TabClass* const* tabs = Bar().viewTabs;
    SetGameStatusText("Game: solitaire");
    EXPECT_STREQ(tabs[kGameTableView]->GetText(), "Game: solitaire");
    SetGameStatusLine(3);
    EXPECT_STREQ(tabs[kGameTableView]->GetText(), "Game, players: 3");
    SetServerStatusLine(0);
    EXPECT_STREQ(tabs[kLobbyView]->GetText(), "Server: disconnected");
    EXPECT_EQ(tabs[kGameTableView]->GetWidth(), 127) << "the tab keeps its width";
}

// The places are checked as a chain, each from the right edge of its neighbour: 10 pixels after
// the pull-down, then 2 between tabs. A pull-down ending at 80 puts the game tab at 90. A change
// in one width therefore moves everything to its right.
TEST_F(MainMenuTest, TheTabsStandInARowWithTheirHiddenMarks)
{
    TabClass* const* tabs = Bar().viewTabs;
    for (int i = 0; i < MainMenuWidgets::kNumViewTabs; ++i) {
        ASSERT_NE(tabs[i], nullptr) << i;
        EXPECT_EQ(tabs[i]->GetGroupSize(), MainMenuWidgets::kNumViewTabs) << i;
        EXPECT_EQ(tabs[i]->GetScreenY(), gState->GetScreenHeight() - 14) << i;
    }
    // The trailing spaces are part of the text and are compared too.
    EXPECT_STREQ(tabs[kGameTableView]->GetText(), "Game: connected     ");
    EXPECT_EQ(tabs[kGameTableView]->GetX(), Bar().pullDown->GetRight() + 10);
    EXPECT_EQ(tabs[kGameTableView]->GetWidth(), 127);
    EXPECT_EQ(tabs[kDeckEditorView]->GetX(), tabs[kGameTableView]->GetRight() + 2);
    EXPECT_EQ(tabs[kLobbyView]->GetX(), tabs[kDeckEditorView]->GetRight() + 2);
    // The plug-in creator's tab is never shown: Preferences stands directly right of Server.
    EXPECT_FALSE(tabs[3]->GetIsVisibleFlag());
    EXPECT_FALSE(tabs[3]->GetIsEnabled());
    // Measured from the Server tab and not from tabs[3], so the hidden tab leaves no gap in the
    // row although it keeps its slot in the array.
    EXPECT_EQ(tabs[kPreferencesView]->GetX(), tabs[kLobbyView]->GetRight() + 2);
    EXPECT_EQ(GetWidgets().preferencesTab, tabs[kPreferencesView]);

    // The casts give the different widget types one common base, which the braced list needs in
    // order to have a single element type.
    for (const ObjectClass* hidden : {static_cast<const ObjectClass*>(Bar().gameDisconnectButton),
                                      static_cast<const ObjectClass*>(Bar().serverDisconnectButton),
                                      static_cast<const ObjectClass*>(Bar().gameUnseenLabel),
                                      static_cast<const ObjectClass*>(Bar().serverUnseenLabel),
                                      static_cast<const ObjectClass*>(Bar().gameActivityMark),
                                      static_cast<const ObjectClass*>(Bar().serverActivityMark),
                                      static_cast<const ObjectClass*>(GetWidgets().downloadStopButton)}) {
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->GetIsVisibleFlag());
    }
    // Each disconnect button sits at its tab's right end, inside the tab.
    EXPECT_EQ(Bar().gameDisconnectButton->GetRight(), tabs[kGameTableView]->GetRight() - 3);
    EXPECT_EQ(Bar().serverDisconnectButton->GetRight(), tabs[kLobbyView]->GetRight() - 3);
    EXPECT_EQ(GetWidgets().downloadStopButton->GetX(), tabs[kPreferencesView]->GetRight() + 2);

    const ButtonClass* toggle = GetWidgets().rightAreaToggle;
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->GetRight(), gState->GetScreenWidth());
    EXPECT_EQ(toggle->GetWidth(), 14);
}

TEST_F(MainMenuTest, ALeftClickOnATabShowsItsViewAndSelectsOnlyIt)
{
    gState->GetLocalClient().SetName("Ilse");  // the server view asks for a name first
    TabClass* const* tabs = Bar().viewTabs;
    // Hands the press straight to the tab, without the SDL event queue. The point is given in
    // screen coordinates, counted from the tab's own corner.
    auto click = [](TabClass* tab) {
        SDL_MouseButtonEvent press = {};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button = SDL_BUTTON_LEFT;
        tab->OnMouseButton(press, tab->GetScreenX() + 20, tab->GetScreenY() + 5);
    };
    // The table is the view shown at the start, so it comes last and each click really changes the
    // view.
    for (int view : {kLobbyView, kPreferencesView, kGameTableView}) {
        click(tabs[view]);
        EXPECT_EQ(gState->GetCurrentScreen(), view);
        EXPECT_EQ(Bar().selectedViewTab, view);
        for (int i = 0; i < MainMenuWidgets::kNumViewTabs; ++i)
            EXPECT_EQ(tabs[i]->GetIsSelected(), i == view) << view << " " << i;
    }
}

TEST_F(MainMenuTest, TheTabsFollowTheViewShownHoweverItWasChosen)
{
    TabClass* const* tabs = Bar().viewTabs;
    // Checks the stored index and each tab's own flag, since the two could drift apart.
    const auto onlySelected = [&](int view) {
        EXPECT_EQ(Bar().selectedViewTab, view);
        for (int i = 0; i < MainMenuWidgets::kNumViewTabs; ++i)
            EXPECT_EQ(tabs[i]->GetIsSelected(), i == view) << "view " << view << ", tab " << i;
    };
    // A deck loaded into the game shows the table from the deck editor.
    SetMainWindowView(kDeckEditorView);
    onlySelected(kDeckEditorView);
    SetMainWindowView(kGameTableView);
    onlySelected(kGameTableView);

    // The Server tab of a player without a name shows the Player Profile page: the Preferences
    // tab is the one chosen.
    gState->GetLocalClient().SetName("SetYourName");
    SDL_MouseButtonEvent press = {};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button = SDL_BUTTON_LEFT;
    tabs[kLobbyView]->OnMouseButton(press, tabs[kLobbyView]->GetScreenX() + 20, tabs[kLobbyView]->GetScreenY() + 5);
    EXPECT_EQ(gState->GetCurrentScreen(), kPreferencesView);
    // The selection follows the view that is shown, not the tab that was clicked, so the Server
    // tab must not stay selected.
    onlySelected(kPreferencesView);
}

TEST_F(MainMenuTest, APluginWithoutTheDeckEditorLeavesItsTabDisabled)
{
    EXPECT_TRUE(Bar().viewTabs[kDeckEditorView]->GetIsEnabled());
    gState->GetPlugin()->SetEnableDeckEditor(false);
    // The tab's enabled state is settled when the windows are built, so a changed plug-in setting
    // needs a rebuild to show. The tab is then looked up again through Bar().
    BuildAllWindows();
    EXPECT_FALSE(Bar().viewTabs[kDeckEditorView]->GetIsEnabled());
}

}  // namespace
