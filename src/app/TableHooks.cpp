// The table's hooks: the views the screens hold, the preferences, the table area's buttons, the game window's widgets the
// table reads, the mouse cursor and what the table's menus run above the table.
#include "table/TableHooks.h"

#include "app/ProgramHooks.h"
#include "commands/PlayCommands.h"
#include "prefs/Preferences.h"
#include "screens/CustomCursors.h"
#include "screens/EditNotesWindow.h"
#include "screens/KeyBindingsPage.h"
#include "screens/PanelRefreshers.h"
#include "screens/SeatMenus.h"
#include "screens/SeatPanels.h"
#include "screens/StatCallbacks.h"
#include "screens/TableCallbacks.h"
#include "screens/TableViews.h"
#include "screens/TurnAndPhaseLabels.h"

void InstallTableHooks()
{
    gTableHooks.TableView = TableViewWidget;
    gTableHooks.ZoneViewer = ZoneViewerWidget;
    gTableHooks.RightZoneViewer = RightZoneViewerWidget;
    gTableHooks.RevealedView = RevealedViewWidget;
    gTableHooks.SavePreferences = SavePreferences;
    gTableHooks.RefreshEraseMarksButton = RefreshEraseMarksButton;
    gTableHooks.RefreshZoneFanButton = RefreshZoneFanButton;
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
    gTableHooks.SetCustomCursor = SetCustomCursor;
    gTableHooks.DrawCardsCommand = DrawCardsCommand;
    gTableHooks.LoadRecentDeckForSeat = LoadRecentDeckForSeatFunction;
    gTableHooks.ShowSeatPlayerProfile = ShowSeatPlayerProfile;
}
