// Every hook table of the program.
#include "app/ProgramHooks.h"

#include "plugin/PluginVersion.h"
#include "screens/PluginPage.h"

void InstallProgramHooks()
{
    InstallCoreHooks();
    InstallUiHooks();
    InstallGameHooks();
    InstallTableHooks();
    InstallCommandHooks();
    InstallDeckHooks();
    InstallServerHooks();
    gPluginVersionHooks.UpdatePluginNow = UpdatePluginNowFunction;
}
