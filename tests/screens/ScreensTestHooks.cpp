// The hooks the screens' tests reach, installed before their tests: the state's objects, the
// stand-ins, and the screens' own functions (and the preferences' saving) where their tests see
// what those do.
#include "prefs/Preferences.h"
#include "screens/CardViewer.h"
#include "screens/GamePanels.h"
#include "screens/LobbyListPanels.h"
#include "screens/Overlays.h"
#include "screens/PanelRefreshers.h"
#include "screens/RevealWindows.h"
#include "screens/SeatPanels.h"
#include "screens/ServerLogPanel.h"
#include "screens/ServerView.h"
#include "screens/TableCallbacks.h"
#include "screens/WindowLayout.h"
#include "server/LobbyHooks.h"
#include "server/ServerHooks.h"
#include "table/TableWidgetCalls.h"
#include "support/DeckHookStandIns.h"
#include "support/LobbyAndDeckStateObjects.h"

#include <gtest/gtest.h>

namespace {

class ScreensTestHooks : public testing::Environment
{
public:
    void SetUp() override
    {
        InstallStateObjectsForTests<LobbyAndDeckStateObjects>();
        InstallEveryStandIn();
        InstallLobbyHooks();

        gCoreHooks.ShowCardInViewer = ShowCardInViewer;
        gUiHooks.RefreshTiltLabel = RefreshTiltLabel;
        gUiHooks.ChoosePhaseOrientation = ChoosePhaseOrientation;
        gUiHooks.KeepAllRevealWindowsOnScreen = KeepAllRevealWindowsOnScreen;
        gUiHooks.LayoutMainWindow = LayoutMainWindow;
        gUiHooks.SelectSeatZoneButton = SelectSeatZoneButton;
        gUiHooks.ShowSeatZoneInPane = ShowSeatZoneInPane;
        gGameHooks.RefreshSeats = RefreshSeats;
        gGameHooks.RefreshPlayerSelectors = RefreshPlayerSelectors;
        gGameHooks.LayoutSeatPanels = LayoutSeatPanels;
        gGameHooks.HideSeatStatusWidgets = HideSeatStatusWidgets;
        gTableHooks.SavePreferences = SavePreferences;
        gServerHooks.RefreshLobbyPlayerList = RefreshPlayerListRows;
        gServerHooks.RefreshGameListSpreadsheet = RefreshGameListRows;
        gServerHooks.RefreshGameListButtons = RefreshGameListButtonStates;
        gServerHooks.ShowLobbyGameButtons = ShowGameListButtons;
        gServerHooks.ClearSelectedLobbyPlayer = ClearSelectedLobbyPlayer;
        gServerHooks.ClearGameListSelection = ClearGameListSelection;
        gServerHooks.SwitchLobbyPanels = SwitchLobbyPanels;
        gServerHooks.ShowLobbyConnectionWidgets = ShowLobbyConnectionWidgets;
        gServerHooks.SpinServerActivityIndicator = SpinServerActivityIndicator;
        gServerHooks.ShowLobbyNotice = ShowLobbyNotice;
        gServerHooks.ShowServerUpdateButton = ShowServerUpdateButton;
        gServerHooks.RefreshWhisperWidgets = RefreshWhisperWidgets;
    }
};

const testing::Environment* const gScreensTestHooks = testing::AddGlobalTestEnvironment(new ScreensTestHooks);

}  // namespace
