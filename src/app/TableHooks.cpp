// The table's hooks: the views the screens hold, the preferences, the table area's buttons, the game window's widgets the
// table reads, the mouse cursor and what the table's menus run above the table.
#include "table/TableHooks.h"

#include "app/ProgramHooks.h"
#include "commands/PlayCommands.h"
#include "screens/input/CustomCursors.h"
#include "screens/gamewindow/SeatMenus.h"
#include "screens/tableview/TableCallbacks.h"
#include "screens/tableview/TableViews.h"

void InstallTableHooks()
{
    InstallGameWindowTableHooks();
    gTableHooks.RefreshEraseMarksButton = RefreshEraseMarksButton;
    gTableHooks.RefreshZoneFanButton = RefreshZoneFanButton;
    gTableHooks.SetCustomCursor = SetCustomCursor;
    gTableHooks.DrawCardsCommand = DrawCardsCommand;
    gTableHooks.LoadRecentDeckForSeat = LoadRecentDeckForSeatFunction;
    gTableHooks.ShowSeatPlayerProfile = ShowSeatPlayerProfile;
}
