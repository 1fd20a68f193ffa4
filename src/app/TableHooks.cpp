// The table's hooks: the preferences.
#include "table/TableHooks.h"

#include "app/ProgramHooks.h"
#include "prefs/Preferences.h"

void InstallTableHooks()
{
    gTableHooks.SavePreferences = SavePreferences;
}
