// The hooks the screens' tests reach, installed before their tests: the state's objects, and in
// every hook table the screens' own functions and those of the libraries between them and the
// table's owner, as the program's wiring installs them.
#include "commands/Chat.h"
#include "commands/CommandHooks.h"
#include "core/CoreHooks.h"
#include "deck/DeckHooks.h"
#include "game/GameHooks.h"
#include "prefs/PlayerProfile.h"
#include "prefs/Preferences.h"
#include "prefs/RecentDecks.h"
#include "screens/CardViewer.h"
#include "screens/GamePanels.h"
#include "screens/HostJoinWindows.h"
#include "screens/MainMenu.h"
#include "screens/PanelRefreshers.h"
#include "screens/ProgramActions.h"
#include "screens/RevealWindows.h"
#include "screens/Screens.h"
#include "screens/SeatPanels.h"
#include "screens/StatusLines.h"
#include "screens/TableCallbacks.h"
#include "server/Server.h"
#include "table/TableHooks.h"
#include "ui/UiHooks.h"

#include "support/LobbyAndDeckStateObjects.h"

#include <gtest/gtest.h>

namespace {

class ScreensTestHooks : public testing::Environment
{
public:
    void SetUp() override
    {
        InstallStateObjectsForTests<LobbyAndDeckStateObjects>();
        gCoreHooks.ShowCardInViewer = ShowCardInViewer;
        gCoreHooks.SetMainWindowView = SetMainWindowView;
        gCoreHooks.GetMainMenuFunction = GetMainMenuFunction;
        gCoreHooks.SendChatLine = SendChatLine;

        gUiHooks.QuitProgram = QuitProgram;
        gUiHooks.ShowHostGameWindow = ShowHostGameWindow;
        gUiHooks.ShowJoinGameByIpWindow = ShowJoinGameByIpWindow;
        gUiHooks.ShowZoomLabelPercent = ShowZoomLabelPercent;
        gUiHooks.RefreshScaleLabel = RefreshScaleLabel;
        gUiHooks.RefreshTiltLabel = RefreshTiltLabel;
        gUiHooks.ArrangeRevealWindows = ArrangeRevealWindows;
        gUiHooks.FindRevealWindowAt = FindRevealWindowAt;

        gGameHooks.RefreshDeckCountLabels = RefreshDeckCountLabels;
        gGameHooks.RefreshZonePanels = RefreshZonePanels;
        gGameHooks.RefreshZoneViewers = RefreshZoneViewers;
        gGameHooks.RefreshZoneVisibilityButtons = RefreshZoneVisibilityButtons;
        gGameHooks.RefreshSeats = RefreshSeats;
        gGameHooks.RefreshPlayerSelectors = RefreshPlayerSelectors;
        gGameHooks.HideSeatStatusWidgets = HideSeatStatusWidgets;
        gGameHooks.LayoutSeatPanels = LayoutSeatPanels;
        gGameHooks.RefreshPlayerPanels = RefreshPlayerPanels;
        gGameHooks.SetGameStatusLine = SetGameStatusLine;
        gGameHooks.SetGameStatusText = SetGameStatusText;
        gGameHooks.ShowGameConnectionWidgets = ShowGameConnectionWidgets;
        gGameHooks.RefreshUnseenGameChatCount = RefreshUnseenGameChatCount;
        gGameHooks.SpinGameActivityIndicator = SpinGameActivityIndicator;
        gGameHooks.ShowRevealWindow = ShowRevealWindow;
        gGameHooks.PlaceRevealWindows = PlaceRevealWindows;
        gGameHooks.SetupRevealWindow = SetupRevealWindow;

        gTableHooks.SavePreferences = SavePreferences;
        gTableHooks.RefreshEraseMarksButton = RefreshEraseMarksButton;
        gTableHooks.RefreshZoneFanButton = RefreshZoneFanButton;

        gCommandHooks.SetLobbyPacketLog = SetLobbyPacketLog;
        gCommandHooks.LogCommandLoadZoneMat = LogCommandLoadZoneMat;

        gDeckHooks.GetProfileEmailAddress = GetProfileEmailAddress;
        gDeckHooks.StoreRecentDeck = StoreRecentDeck;
    }
};

const testing::Environment* const gScreensTestHooks = testing::AddGlobalTestEnvironment(new ScreensTestHooks);

}  // namespace
