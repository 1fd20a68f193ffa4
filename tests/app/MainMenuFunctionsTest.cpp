#include "core/MainMenuServices.h"

#include "core/MainViews.h"
#include "core/State.h"
#include "net/GameActions.h"
#include "net/LobbyActions.h"
#include "prefs/Preferences.h"
#include "screens/Screens.h"
#include "table/TablePlay.h"
#include "ui/FileBrowser.h"
#include "ui/Frame.h"
#include "ui/InputServices.h"
#include "ui/WidgetTree.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MainMenuFunctionsTest, EachEntryHasItsLabelAndAction)
{
    struct Entry {
        const char* label;
        MainMenuFunction action;  // null: checked by running it below
    };
    const Entry entries[] = {
        {"Main Menu>", CloseAllOpenWidgets},
        {"Start Hosting a Game...", ShowHostGameWindow},
        {"Join a Game by IP...", ShowJoinGameByIpWindow},
        {"Disconnect from Server", DisconnectFromProxyGame},
        {"Disconnect from Game", LeaveGameAndResetTable},
        {"New Game", NewGame},
        {"Save Game", SaveGameDialog},
        {"Load Saved Game", LoadGameDialog},
        {"Revert to AutoSave 1", RevertToAutoSave1Function},
        {"Revert to AutoSave 2", RevertToAutoSave2Function},
        {"Toggle Full Screen", ToggleFullScreen},
        {"Clear Log", ClearGameLog},
        {"Clear Table", ClearTable},
        {"Toggle Hidden Play Mode", ToggleHiddenPlayMode},
        {"Edit Preferences...", nullptr},
        {"Save Preferences", SavePreferences},
        {"Take Screenshot", RequestScreenshot},
        {"Browse Screenshots...", BrowseScreenshotsFunction},
        {"Get up from seat and spectate", Spectate},
        {"Add Seat", AddSeat},
        {"Remove Seat", RemoveSeat},
        {"Reload recent deck", ReloadRecentDeckFunction},
        {"Quit", QuitProgram},
    };
    for (int i = 0; i < 23; ++i)
    {
        std::string label;
        MainMenuFunction action = GetMainMenuFunction(i, label);
        EXPECT_EQ(label, entries[i].label) << i;
        ASSERT_NE(action, nullptr) << i;
        if (entries[i].action != nullptr) {
            EXPECT_EQ(action, entries[i].action) << i;
        }
    }
}

TEST(MainMenuFunctionsTest, EditPreferencesShowsThePreferencesView)
{
    gState = new StateClass();
    std::string label;
    GetMainMenuFunction(14, label)();
    EXPECT_EQ(gState->GetCurrentScreen(), kPreferencesView);
    delete gState;
    gState = nullptr;
}

TEST(MainMenuFunctionsTest, IndexOutsideTheMenuHasNoAction)
{
    for (int index : {-1, 23, 1000})
    {
        std::string label = "old";
        EXPECT_EQ(GetMainMenuFunction(index, label), nullptr) << index;
        EXPECT_EQ(label, "");
    }
}

}  // namespace
