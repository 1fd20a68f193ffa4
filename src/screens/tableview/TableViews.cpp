// The table's views that the screens hold.
#include "screens/tableview/TableViews.h"

#include "core/State.h"
#include "screens/StateWidgets.h"
#include "prefs/Preferences.h"
#include "screens/tableview/EditNotesWindow.h"
#include "screens/preferences/KeyBindingsPage.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/tableview/PopupMenuWidgets.h"
#include "screens/tableview/RevealWindows.h"
#include "screens/gamewindow/SeatPanels.h"
#include "screens/gamewindow/StatCallbacks.h"
#include "screens/tableview/TableCallbacks.h"
#include "screens/gamewindow/TurnAndPhaseLabels.h"
#include "table/TableHooks.h"

// Answers the table's requests for the game window's widgets and fills gTableHooks, through which
// the table reaches the screens. The lookups read GetWidgets() on every call and keep no pointer
// of their own, so a view built or replaced later is found without installing the hooks again.
// InstallGameWindowTableHooks has to run before the table relies on these hooks; it stores the
// functions and calls none of them.
TableViewportClass* TableViewWidget()
{
    return GetWidgets().tableView;
}

ZoneViewportClass* ZoneViewerWidget()
{
    return GetWidgets().zoneViewer;
}

ZoneViewportClass* RightZoneViewerWidget()
{
    return GetWidgets().rightZoneViewer;
}

RevealedViewportClass* RevealedViewWidget(int i)
{
    // The range test comes before the array is read, so a caller may pass an index it has not
    // checked: -1 and kNumRevealWindows both give null, and kNumRevealWindows - 1 is the last
    // window.
    if (i < 0 || i >= StateWidgets::kNumRevealWindows)
        return nullptr;
    return GetWidgets().revealWindows[i].view;
}

void InstallGameWindowTableHooks()
{
    // Plain assignments, so a second call leaves the same hooks in place, and a different function
    // set earlier in one of these hooks is replaced.
    gTableHooks.TableView = TableViewWidget;
    gTableHooks.ZoneViewer = ZoneViewerWidget;
    gTableHooks.RightZoneViewer = RightZoneViewerWidget;
    gTableHooks.RevealedView = RevealedViewWidget;
    gTableHooks.ClearPopupMenus = ClearPopupMenuWidgets;
    gTableHooks.ShowPopupMenu = ShowPopupMenuWidget;
    gTableHooks.SavePreferences = SavePreferences;
    gTableHooks.RefreshMarkButton = RefreshMarkButton;
    gTableHooks.RefreshStandButton = RefreshStandButton;
    gTableHooks.UntoggleToolButtons = UntoggleToolButtons;
    gTableHooks.UntoggleTableToolButtons = UntoggleTableToolButtons;
    gTableHooks.ToggleCardFunctionButtonUnderMouse = ToggleCardFunctionButtonUnderMouse;
    gTableHooks.ToggleEditNotesWindow = ToggleEditNotesWindow;
    gTableHooks.RefreshSideTextSwitch = RefreshSideTextSwitch;
    gTableHooks.DeselectPhaseButton = DeselectPhaseButton;
    gTableHooks.ShowGlobalStatLabel = ShowGlobalStatLabel;
    gTableHooks.ShowSeatStatLabel = ShowSeatStatLabel;
    gTableHooks.EditNotesText = EditNotesText;
    gTableHooks.SeatOfZoneTabUnderMouse = SeatOfZoneTabUnderMouse;
    gTableHooks.GameZoneTabUnderMouse = GameZoneTabUnderMouse;
    gTableHooks.IsKeyBindingsPageShown = IsKeyBindingsPageShown;
    gTableHooks.ShowZoomLabelPercent = ShowZoomLabelPercent;
    gTableHooks.RefreshScaleLabel = RefreshScaleLabel;
    gTableHooks.RefreshTiltLabel = RefreshTiltLabel;
    gTableHooks.ArrangeRevealWindows = ArrangeRevealWindows;
}
