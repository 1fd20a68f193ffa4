// Every hook table of the program.
#include "app/ProgramHooks.h"

void InstallProgramHooks()
{
    InstallCoreHooks();
    InstallUiHooks();
    InstallGameHooks();
    InstallTableHooks();
    InstallCommandHooks();
    InstallDeckHooks();
    InstallServerHooks();
}
