// The table's hooks: the preferences and the table area's buttons.
#include "table/TableHooks.h"

#include "app/ProgramHooks.h"
#include "prefs/Preferences.h"
#include "screens/TableCallbacks.h"

void InstallTableHooks()
{
    gTableHooks.SavePreferences = SavePreferences;
    gTableHooks.RefreshEraseMarksButton = RefreshEraseMarksButton;
    gTableHooks.RefreshZoneFanButton = RefreshZoneFanButton;
}
