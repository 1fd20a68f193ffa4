// The hooks the screens' tests reach, installed before their tests: the state's objects, the
// stand-ins, and the screens' own functions (and the preferences' saving) where their tests see
// what those do.
#include "game/GameChange.h"
#include "prefs/Preferences.h"
#include "screens/Overlays.h"
#include "screens/StateWidgets.h"
#include "screens/WindowLayout.h"
#include "screens/gamewindow/GameChangeFollower.h"
#include "screens/gamewindow/GamePanels.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/gamewindow/SeatPanels.h"
#include "screens/gamewindow/StatCallbacks.h"
#include "screens/gamewindow/TurnAndPhaseLabels.h"
#include "screens/lobby/ServerView.h"
#include "screens/preferences/KeyBindingsPage.h"
#include "screens/preferences/PluginPage.h"
#include "screens/tableview/CardViewer.h"
#include "screens/tableview/EditNotesWindow.h"
#include "screens/tableview/RevealWindows.h"
#include "screens/tableview/TableCallbacks.h"
#include "screens/tableview/TableViews.h"
#include "server/LobbyActions.h"
#include "server/LobbyHooks.h"
#include "support/DeckHookStandIns.h"
#include "support/LobbyAndDeckStateObjects.h"
#include "support/QuietHook.h"
#include "support/ScreensWidgetSlots.h"
#include "table/TableChangeFollower.h"

#include <gtest/gtest.h>

namespace {

// The table's follower of the game's changes, then the panels', as the program's wiring has them.
void FollowWithPanels(const GameChange& change)
{
    FollowGameChangeOnTable(change);
    FollowGameChangeInPanels(change);
}

// The screens' widget pointers are cleared with every state made, as the program's wiring does.
struct ScreensStateObjects : LobbyAndDeckStateObjects
{
    static void Make(StateObjects& objects)
    {
        ResetWindowPointers();
        LobbyAndDeckStateObjects::Make(objects);
    }
};

class ScreensTestHooks : public testing::Environment
{
public:
    void SetUp() override
    {
        InstallStateObjectsForTests<ScreensStateObjects>();
        InstallEveryStandIn();
        gWidgetSlots = ScreensWidgetSlots;
        InstallLobbyHooks();
        gLobbyActionHooks.ReadBotSettings = QuietHook;
        gLobbyActionHooks.SavePreferences = QuietHook;
        gLobbyActionHooks.SetServerStatusLine = QuietHook;

        gCoreHooks.ShowCardInViewer = ShowCardInViewer;
        gUiHooks.LayoutResizedWindow = LayoutResizedWindow;
        gGameHooks.GameChanged = FollowWithPanels;
        InstallGameWindowTableHooks();
        gPluginHooks.RefreshPluginPageButtons = RefreshPluginPageButtons;
        InstallServerViewHooks();
    }
};

const testing::Environment* const gScreensTestHooks = testing::AddGlobalTestEnvironment(new ScreensTestHooks);

}  // namespace
