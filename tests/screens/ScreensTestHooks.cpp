// The hooks the screens' tests reach, installed before their tests: the state's objects, the
// stand-ins, and the screens' own functions (and the preferences' saving) where their tests see
// what those do.
#include "game/GameChange.h"
#include "prefs/Preferences.h"
#include "screens/tableview/CardViewer.h"
#include "screens/tableview/EditNotesWindow.h"
#include "screens/gamewindow/GameChangeFollower.h"
#include "screens/gamewindow/GamePanels.h"
#include "screens/preferences/KeyBindingsPage.h"
#include "screens/Overlays.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/preferences/PluginPage.h"
#include "screens/tableview/RevealWindows.h"
#include "screens/StateWidgets.h"
#include "screens/gamewindow/SeatPanels.h"
#include "screens/lobby/ServerView.h"
#include "screens/gamewindow/StatCallbacks.h"
#include "screens/tableview/TableCallbacks.h"
#include "screens/tableview/TableViews.h"
#include "screens/gamewindow/TurnAndPhaseLabels.h"
#include "screens/WindowLayout.h"
#include "server/LobbyActions.h"
#include "server/LobbyHooks.h"
#include "table/TableChangeFollower.h"
#include "support/DeckHookStandIns.h"
#include "support/LobbyAndDeckStateObjects.h"
#include "support/QuietHook.h"
#include "support/ScreensWidgetSlots.h"

#include <gtest/gtest.h>

namespace {

// The table's follower of the game's changes, and the seats, the seat panels, the player
// selectors and the turn and phase labels follow what changed in them; the other panels stay.
void FollowWithSeatPanels(const GameChange& change)
{
    FollowGameChangeOnTable(change);
    switch (change.kind) {
    case GameChangeKind::kSeatsChanged:
    case GameChangeKind::kSeatCountChanged:
    case GameChangeKind::kPlayerListChanged:
    case GameChangeKind::kTurnOrPhaseChanged:
    case GameChangeKind::kTurnSet:
    case GameChangeKind::kPhaseSet:
    case GameChangeKind::kNewTable:
        FollowGameChangeInPanels(change);
        break;
    default:
        break;
    }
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
        gGameHooks.GameChanged = FollowWithSeatPanels;
        InstallGameWindowTableHooks();
        gPluginHooks.RefreshPluginPageButtons = RefreshPluginPageButtons;
        InstallServerViewHooks();
    }
};

const testing::Environment* const gScreensTestHooks = testing::AddGlobalTestEnvironment(new ScreensTestHooks);

}  // namespace
