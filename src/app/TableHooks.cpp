// The table's hooks: the preferences, the table area's buttons and what the table's menus run
// above the table.
#include "table/TableHooks.h"

#include "app/ProgramHooks.h"
#include "commands/PlayCommands.h"
#include "prefs/Preferences.h"
#include "screens/SeatMenus.h"
#include "screens/TableCallbacks.h"

void InstallTableHooks()
{
    gTableHooks.SavePreferences = SavePreferences;
    gTableHooks.RefreshEraseMarksButton = RefreshEraseMarksButton;
    gTableHooks.RefreshZoneFanButton = RefreshZoneFanButton;
    gTableHooks.DrawCardsCommand = DrawCardsCommand;
    gTableHooks.LoadRecentDeckForSeat = LoadRecentDeckForSeatFunction;
    gTableHooks.ShowSeatPlayerProfile = ShowSeatPlayerProfile;
}
