// Tests of the legacy program's main menu bar: its own pull-down list, no right-area toggle and
// no tooltips, and the two entries only it has.
#include "core/MainViews.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "plugin/Downloads.h"
#include "plugin/PluginInstall.h"
#include "screens/MainMenu.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "ui/menus/Menu.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LegacyMainMenu : public WorkFolderTest
{
protected:
    LegacyMainMenu() { BuildAllWindows(); }

    TestState state;
};

TEST_F(LegacyMainMenu, ThePullDownHoldsTheLegacyListWithoutTooltipsOrRightAreaToggle)
{
    const char* const labels[] = {"Main Menu>",
                                  "Start Hosting Game...",
                                  "Join Network Game...",
                                  "Start Solitaire Game",
                                  "Disconnect",
                                  "New Game",
                                  "Save Game",
                                  "Load Saved Game",
                                  "Revert to AutoSave 1",
                                  "Revert to AutoSave 2",
                                  "Toggle Full Screen",
                                  "Clear Log",
                                  "Clear Table",
                                  "Edit Preferences...",
                                  "Save Preferences",
                                  "Check for updates",
                                  "Add Seat",
                                  "Remove Seat",
                                  "Quit"};
    const MainMenuWidgets& bar = GetWidgets().mainMenuBar;
    auto* menu = static_cast<MenuClass*>(bar.pullDown);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetNumEntries(), static_cast<int>(std::size(labels)));
    for (int i = 0; i < menu->GetNumEntries(); ++i)
        EXPECT_STREQ(menu->GetEntryName(i), labels[i]) << i;
    EXPECT_STREQ(menu->GetName(), "");
    for (const TabClass* tab : bar.viewTabs) {
        ASSERT_NE(tab, nullptr);
        EXPECT_STREQ(tab->GetName(), "") << tab->GetText();
    }
    EXPECT_EQ(GetWidgets().rightAreaToggle, nullptr);
}

// The rows of the pull-down that the tests choose.
constexpr int kStartSolitaireRow = 3;
constexpr int kCheckForUpdatesRow = 15;

MenuClass& PullDown()
{
    return *static_cast<MenuClass*>(GetWidgets().mainMenuBar.pullDown);
}

TEST_F(LegacyMainMenu, StartSolitaireGameSetsUpTheFreshOfflineTable)
{
    GameClass& game = gState->GetGame();
    // Twice: the second time from a table with a third player.
    for (int round = 0; round < 2; ++round) {
        PullDown().CallEntryFunction(kStartSolitaireRow);
        EXPECT_TRUE(game.GetIsOffline());
        EXPECT_EQ(game.GetNumSeats(), 2);
        EXPECT_EQ(game.GetPlayerList().GetNumEntries(), 2);
        EXPECT_EQ(game.GetSeatPlayerId(0), 1);
        EXPECT_EQ(game.GetSeatPlayerId(1), 2);
        AddTestDummy();
        ASSERT_EQ(game.GetPlayerList().GetNumEntries(), 3);
    }
}

// "Check for updates" updates from the update list in use: the Plugin page shows with that list in
// its address field, and the list's download is queued; without a list nothing is fetched.
TEST_F(LegacyMainMenu, CheckForUpdatesFetchesTheUpdateListInUseOnThePluginPage)
{
    const struct
    {
        const char* list;
        bool fetched;
    } cases[] = {
        {"http://127.0.0.1:9/pebblewick/updatelist.txt", true},
        {"", false},
    };
    for (const auto& c : cases) {
        SetMainWindowView(kGameTableView);
        gState->GetDownloadQueue()->Clear();
        gState->SetUpdateURL(c.list);

        PullDown().CallEntryFunction(kCheckForUpdatesRow);
        EXPECT_EQ(gState->GetCurrentScreen(), kPreferencesView) << c.list;
        const TextInputClass* field = GetWidgets().updateURLField;
        ASSERT_NE(field, nullptr);
        EXPECT_STREQ(field->GetText(), c.list);
        EXPECT_EQ(gState->GetDownloadQueue()->FindByPath(kUpdateListPath) >= 0, c.fetched) << c.list;
    }
}

}  // namespace
