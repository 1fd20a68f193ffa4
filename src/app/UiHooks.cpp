// The widget layer's hooks: the screens' program actions and table tool labels, the game's seats
// and reveal windows, table play, the deck editor, the lobby and the screens' layout, and the
// loaded plug-in.
#include "ui/UiHooks.h"

#include "app/ProgramHooks.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameQueries.h"
#include "screens/DeckEditorSelections.h"
#include "screens/RevealWindows.h"
#include "plugin/PluginQueries.h"
#include "screens/CardViewer.h"
#include "screens/GamePanels.h"
#include "screens/HostJoinWindows.h"
#include "screens/Overlays.h"
#include "screens/PanelRefreshers.h"
#include "screens/ProgramActions.h"
#include "screens/StateWidgets.h"
#include "screens/TableCallbacks.h"
#include "screens/TiledCards.h"
#include "screens/WindowLayout.h"
#include "table/Screenshots.h"
#include "table/ZoneMenus.h"
#include "ui/Viewport.h"

void InstallUiHooks()
{
    gUiHooks.QuitProgram = QuitProgram;
    gUiHooks.ShowHostGameWindow = ShowHostGameWindow;
    gUiHooks.ShowJoinGameByIpWindow = ShowJoinGameByIpWindow;
    gUiHooks.ShowZoomLabelPercent = ShowZoomLabelPercent;
    gUiHooks.RefreshScaleLabel = RefreshScaleLabel;
    gUiHooks.RefreshTiltLabel = RefreshTiltLabel;
    InstallGameQueryHooks(gUiHooks);
    gUiHooks.LabelPlayerZoneRevealToMenu = LabelPlayerZoneRevealToMenu;
    gUiHooks.LabelSharedZoneRevealToMenu = LabelSharedZoneRevealToMenu;
    gUiHooks.FindRevealWindowAt = FindRevealWindowAt;
    gUiHooks.RevealWindow = [](int slot) -> ObjectClass* { return GetWidgets().revealWindows[slot].window; };
    gUiHooks.ArrangeRevealWindows = ArrangeRevealWindows;
    gUiHooks.KeepAllRevealWindowsOnScreen = KeepAllRevealWindowsOnScreen;
    gUiHooks.SelectSeatZoneButton = SelectSeatZoneButton;
    gUiHooks.SaveScreenshot = [](const void* unused, bool quiet, std::string& name) {
        SaveScreenshot(unused, quiet, name);
        // Players who asked for a screenshot get the one this frame saved.
        if (!name.empty())
            gState->GetGame().SendRequestedScreenshot(std::string("plugins/") + gState->GetPluginNameText() +
                                                      "/screenshots/" + name);
    };
    gUiHooks.ClearDeckEditorSelections = ClearDeckEditorSelections;
    gUiHooks.FitTiledCardZoom = FitTiledCardZoom;
    gUiHooks.StatFieldKeyFunction = StatFieldKeyFunction;
    gUiHooks.ChoosePhaseOrientation = ChoosePhaseOrientation;
    gUiHooks.LayoutMainWindow = LayoutMainWindow;
    gUiHooks.PlaceRightAreaToggle = PlaceRightAreaToggle;
    gUiHooks.ShowSeatZoneInPane = ShowSeatZoneInPane;
    RegisterPluginCardTextures();
}
