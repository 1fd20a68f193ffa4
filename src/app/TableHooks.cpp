// The table's hooks: the preferences, the table area's buttons, the mouse cursor and what the
// table's menus run above the table.
#include "table/TableHooks.h"

#include "app/ProgramHooks.h"
#include "commands/PlayCommands.h"
#include "prefs/Preferences.h"
#include "screens/CustomCursors.h"
#include "screens/SeatMenus.h"
#include "screens/TableCallbacks.h"

void InstallTableHooks()
{
    gTableHooks.SavePreferences = SavePreferences;
    gTableHooks.RefreshEraseMarksButton = RefreshEraseMarksButton;
    gTableHooks.RefreshZoneFanButton = RefreshZoneFanButton;
    gTableHooks.SetCustomCursor = SetCustomCursor;
    gTableHooks.DrawCardsCommand = DrawCardsCommand;
    gTableHooks.LoadRecentDeckForSeat = LoadRecentDeckForSeatFunction;
    gTableHooks.ShowSeatPlayerProfile = ShowSeatPlayerProfile;
}
