// The hooks the screens' tests reach, installed before their tests: the state's objects, the
// stand-ins, and the screens' own functions (and the preferences' saving) where their tests see
// what those do.
#include "prefs/Preferences.h"
#include "screens/CardViewer.h"
#include "screens/GamePanels.h"
#include "screens/MainMenu.h"
#include "screens/PanelRefreshers.h"
#include "screens/SeatPanels.h"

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

        gCoreHooks.ShowCardInViewer = ShowCardInViewer;
        gCoreHooks.GetMainMenuFunction = GetMainMenuFunction;
        gUiHooks.RefreshTiltLabel = RefreshTiltLabel;
        gGameHooks.RefreshSeats = RefreshSeats;
        gGameHooks.RefreshPlayerSelectors = RefreshPlayerSelectors;
        gGameHooks.LayoutSeatPanels = LayoutSeatPanels;
        gGameHooks.HideSeatStatusWidgets = HideSeatStatusWidgets;
        gTableHooks.SavePreferences = SavePreferences;
    }
};

const testing::Environment* const gScreensTestHooks = testing::AddGlobalTestEnvironment(new ScreensTestHooks);

}  // namespace
