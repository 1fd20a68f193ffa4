// The widget layer's hooks: the screens' program actions and table tool labels.
#include "ui/UiHooks.h"

#include "app/ProgramHooks.h"
#include "screens/HostJoinWindows.h"
#include "screens/PanelRefreshers.h"
#include "screens/ProgramActions.h"
#include "screens/RevealWindows.h"

void InstallUiHooks()
{
    gUiHooks.QuitProgram = QuitProgram;
    gUiHooks.ShowHostGameWindow = ShowHostGameWindow;
    gUiHooks.ShowJoinGameByIpWindow = ShowJoinGameByIpWindow;
    gUiHooks.ShowZoomLabelPercent = ShowZoomLabelPercent;
    gUiHooks.RefreshScaleLabel = RefreshScaleLabel;
    gUiHooks.RefreshTiltLabel = RefreshTiltLabel;
    gUiHooks.ArrangeRevealWindows = ArrangeRevealWindows;
    gUiHooks.FindRevealWindowAt = FindRevealWindowAt;
}
