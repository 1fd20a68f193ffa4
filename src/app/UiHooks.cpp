// The widget layer's hooks: the screens' program actions and table tool labels, the loaded
// plug-in and its functions.
#include "ui/UiHooks.h"

#include "app/ProgramHooks.h"
#include "plugin/PluginQueries.h"
#include "screens/HostJoinWindows.h"
#include "screens/PanelRefreshers.h"
#include "screens/ProgramActions.h"
#include "table/PluginFunctionActions.h"

void InstallUiHooks()
{
    gUiHooks.QuitProgram = QuitProgram;
    gUiHooks.ShowHostGameWindow = ShowHostGameWindow;
    gUiHooks.ShowJoinGameByIpWindow = ShowJoinGameByIpWindow;
    gUiHooks.ShowZoomLabelPercent = ShowZoomLabelPercent;
    gUiHooks.RefreshScaleLabel = RefreshScaleLabel;
    gUiHooks.RefreshTiltLabel = RefreshTiltLabel;

    gUiHooks.GetPluginNumPlayerStats = GetPluginNumPlayerStats;
    gUiHooks.GetPluginNumGameZones = GetPluginNumGameZones;
    gUiHooks.IsPluginCardIndex = IsPluginCardIndex;
    gUiHooks.GetPluginCardField = GetPluginCardField;
    gUiHooks.RequestPluginCardImage = RequestPluginCardImage;
    gUiHooks.GetPluginCardBackImageSlot = GetPluginCardBackImageSlot;
    gUiHooks.IsPluginImageSlot = IsPluginImageSlot;
    gUiHooks.GetPluginCardImageSlot = GetPluginCardImageSlot;
    gUiHooks.GetPluginNumCardImages = GetPluginNumCardImages;
    gUiHooks.ArePluginCardImagesLoaded = ArePluginCardImagesLoaded;
    gUiHooks.IsPluginCardImageLandscape = IsPluginCardImageLandscape;
    gUiHooks.GetPluginCounterImageSlot = GetPluginCounterImageSlot;
    gUiHooks.ReleasePluginCardTextures = ReleasePluginCardTextures;
    gUiHooks.RegeneratePluginCardTextures = RegeneratePluginCardTextures;
    gUiHooks.GetPluginBackVisibility = GetPluginBackVisibility;
    gUiHooks.GetPluginNumGeneralFunctions = GetPluginNumGeneralFunctions;
    gUiHooks.GetPluginNumCardFunctions = GetPluginNumCardFunctions;
    gUiHooks.RunBoundGeneralFunction = RunBoundGeneralFunction;
    gUiHooks.RunBoundCardFunction = RunBoundCardFunction;
    gUiHooks.ClearArrowsFunction = ClearArrowsFunction;
}
