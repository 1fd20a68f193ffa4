// The program installs every member of every hook table, and the start-up check stops a program
// that left one out, naming the table and the member.
#include "app/ProgramHooks.h"
#include "server/LobbyActions.h"

#include <gtest/gtest.h>

TEST(ProgramHooksDeathTest, EveryHookIsInstalledAndAMissingOneStopsTheStart)
{
    InstallProgramHooks();
    CheckProgramHooks();

    gLobbyActionHooks.SavePreferences = LobbyActionHooks{}.SavePreferences;
    EXPECT_DEATH(CheckProgramHooks(), "hook SavePreferences of LobbyActionHooks was never installed");
    InstallProgramHooks();
}
