// The legacy program's Join and Host windows: smaller (200 x 250 and 260 x 250), keeping their top
// edge, and without tooltips.
#include "legacy/LegacyHostJoinWindows.h"

#include "core/State.h"
#include "net/PlayerEntry.h"
#include "screens/lobby/GameHostingActions.h"
#include "screens/lobby/HostJoinCallbacks.h"
#include "screens/lobby/HostJoinWindows.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/StateWidgets.h"
#include "server/StateLocalPlayer.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

namespace {

// The windows are of other sizes; each keeps its top edge.
void ResizeKeepingTop(ViewportClass* window, int width, int height)
{
    // The top is read before the height changes, because it depends on the height. A window at y
    // 100 and 300 high has its top at 400; made 250 high it moves to y 150, and its top is still
    // 400.
    window->SetY(window->GetTop() - height);
    window->SetWidth(width);
    window->SetHeight(height);
}

}  // namespace

// Fills the Join window from the top down. The resize has to come first, since the rows are
// counted from the new height. Controls that other code needs later are kept in the hostJoin
// widgets; the rest belong to the window alone.
void BuildLegacyJoinWindow(ViewportClass* window)
{
    ResizeKeepingTop(window, 200, 250);
    HostJoinWidgets& widgets = GetWidgets().hostJoin;
    const int height = window->GetHeight();
    const int a = HostJoinLineHeight();
    const int row = a + 10;
    AddWindowTitleBar(window, "Network Connection Menu: Join");
    AddLabel(window, 11, height - 2 * a - 18, "Connect to Host", 3);
    // The first row lies under the title bar and the heading. With a line height of 12, for
    // example, it starts at 250 - 36 - 36 = 178, and each further row is 22 lower.
    int y = height - 3 * a - 36;
    AddLabel(window, 8, y + 2, "Host's IP:");
    AddHostIpField(window, 63, y, 120, "");
    y -= row;
    widgets.joinCancelButton = AddBarButton(window, 8, y, "Cancel", CancelJoinByIpFunction, "");
    // Cancel is made first because Connect takes its x from Cancel's right edge.
    widgets.joinButton =
        AddBarButton(window, widgets.joinCancelButton->GetRight() + 2, y, "Connect", JoinGameByIPFunction, "");
    y -= row;
    LabelClass* recent = AddLabel(window, 8, y + 2, "Recent IP:");
    // The selector starts 16 past the measured text width, which leaves 8 between them as the
    // label itself stands at 8.
    AddRecentIpSelector(window, recent->GetTextPixelWidth() + 16, y, 100, "");
    y -= row;
    AddBarButton(window, 8, y, "Connect to Recent IP", ConnectToRecentIpFunction, "");
    y -= row;
    AddLabel(window, 8, y + 2, "Port:");
    widgets.joinPortField = AddGamePortField(window, 36, y, 40, "");
    y -= row;
    AddLabel(window, 8, y + 2, "Password:");
    widgets.joinPasswordField = AddGamePasswordField(window, 60, y, 90, "");
    // The key function is set apart from the field's creation. Only the Join window does this; the
    // Host window's password field stays as the helper makes it.
    widgets.joinPasswordField->SetKeyFunction(StoreJoinPasswordFunction);
    y -= row;
    AddLabel(window, 8, y + 2, "Name:");
    // The name is read once, from a copy of the local player's entry, and the field is not
    // editable, so it cannot be changed from this window.
    PlayerClass local;
    CopyLocalPlayerEntry(*gState, local);
    AddHostJoinField(window, 45, y, 120, local.GetName(), "")->SetIsEditable(false);
}

// Works like the Join window, resize first and then rows from the top down, but its row step comes
// from the bar height instead of the line height.
void BuildLegacyHostingWindow(ViewportClass* window)
{
    ResizeKeepingTop(window, 260, 250);
    HostJoinWidgets& widgets = GetWidgets().hostJoin;
    const int height = window->GetHeight();
    const int row = HostJoinBarHeight() + 5;
    AddWindowTitleBar(window, "Network Connection Menu: Host");
    AddLabel(window, 11, height - 2 * HostJoinBarHeight() - 12, "Host", 3);

    // With a bar height of b this is 250 - 2b - 12 - (b + 5) - 4, or 229 - 3b.
    int y = height - 2 * HostJoinBarHeight() - 12 - row - 4;
    AddLabel(window, 8, y + 2, "Your IP:");
    widgets.yourIpField = AddYourIpField(window, 51, y);
    widgets.refreshIpButton =
        AddBarButton(window, widgets.yourIpField->GetRight() + 4, y, "Refresh", GetWanAddressFunction, "");
    y -= row;
    AddLabel(window, 8, y + 2, "Port:");
    widgets.hostPortField = AddGamePortField(window, 38, y, 38, "");
    y -= row;
    LabelClass* advertise = AddLabel(window, 8, y + 2, "Advertise on Server?");
    widgets.advertiseToggle = AddNoToggle(window, advertise->GetRight() + 13, y, true, ToggleAdvertiseGameFunction, "");
    // Disabled as soon as it is built, and nothing in this function enables it again.
    widgets.advertiseToggle->SetIsEnabled(false);
    y -= row;
    LabelClass* proxy = AddLabel(window, 8, y + 2, "Use proxy server?");
    widgets.proxyToggle = AddNoToggle(window, proxy->GetRight() + 13, y, false, UseProxyToggleFunction, "");
    y -= row;
    LabelClass* need = AddLabel(window, 8, y + 2, "Do I Need Proxy to Host?");
    // No proxy-need test: the button stays without function.
    widgets.proxyTestButton = AddBarButton(window, need->GetRight() + 6, y, "Test It", nullptr, "");
    widgets.proxyTestNote = AddLabel(window, widgets.proxyTestButton->GetRight() + 6, y + 2, "Result:Not tested");
    y -= row;
    AddLabel(window, 8, y + 2, "Game name:");
    // The width follows the resized window: 260 - 74 = 186, so the field runs from 65 to 251 and
    // leaves 9 at the right.
    widgets.gameNameField = AddHostJoinField(window, 65, y, window->GetWidth() - 74, "My Cleverly Named Game", "");
    y -= row;
    AddLabel(window, 8, y + 2, "Password:                                               (optional)");
    y -= row;
    widgets.hostPasswordField = AddGamePasswordField(window, 65, y, 130, "");
    y -= row;
    AddLabel(window, 8, y + 2, "Number of seats:");
    widgets.seatsSelector = new PullDownSelectorClass();
    window->AddChild(widgets.seatsSelector);
    // Without a callback, choosing a number of seats runs nothing; the choice just stays in the
    // selector.
    widgets.seatsSelector->Setup(window, 120, y, 25, HostJoinBarHeight(), nullptr);
    AddSeatChoices(widgets.seatsSelector);

    // The two closing buttons stand at a fixed 10 above the window's bottom edge and do not follow
    // y, so a row added above does not push them down.
    widgets.hostCancelButton = AddBarButton(window, 8, 10, "Cancel", CancelHostGameFunction, "");
    widgets.hostButton =
        AddBarButton(window, widgets.hostCancelButton->GetRight() + 5, 10, "Host", HostGameFunction, "");
}
