// Every hook table of the program.
#include "app/ProgramHooks.h"

#include "commands/CommandHooks.h"
#include "core/CoreHooks.h"
#include "core/HookCheck.h"
#include "deck/DeckHooks.h"
#include "game/GameHooks.h"
#include "plugin/PluginHooks.h"
#include "plugin/PluginVersion.h"
#include "screens/preferences/PluginPage.h"
#include "server/LobbyActions.h"
#include "server/ServerHooks.h"
#include "table/TableHooks.h"
#include "ui/UiHooks.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Reports each hook of table that was never installed; true when there was none.
template <typename Table>
bool ReportMissingHooks(const char* name, const Table& table)
{
    const std::vector<std::string> missing = FindMissingHooks(table);
    for (const std::string& hook : missing)
        std::fprintf(stderr, "hook %s of %s was never installed\n", hook.c_str(), name);
    // An empty list counts as complete, and CheckProgramHooks collects this result for each table.
    return missing.empty();
}

}  // namespace

// Only fills in function pointers, so StartProgram can run it before the state object exists. Code
// that calls through a hook must come later.
void InstallProgramHooks()
{
    InstallCoreHooks();
    InstallUiHooks();
    InstallGameHooks();
    InstallTableHooks();
    InstallCommandHooks();
    InstallDeckHooks();
    InstallServerHooks();
    // The plug-in tables have no install function of their own among those called here; their
    // hooks are assigned directly.
    gPluginVersionHooks.UpdatePluginNow = UpdatePluginNowFunction;
    gPluginHooks.RefreshPluginPageButtons = RefreshPluginPageButtons;
}

// StartProgram calls this after gInstallLegacyParts, so hooks set by that step count as installed.
// A new hook table needs its own line in the array, or its gaps go unreported.
void CheckProgramHooks()
{
    // Every table is reported before the program stops.
    const bool complete[] = {
        ReportMissingHooks("CoreHooks", gCoreHooks),
        ReportMissingHooks("UiHooks", gUiHooks),
        ReportMissingHooks("PluginVersionHooks", gPluginVersionHooks),
        ReportMissingHooks("PluginHooks", gPluginHooks),
        ReportMissingHooks("GameHooks", gGameHooks),
        ReportMissingHooks("TableHooks", gTableHooks),
        ReportMissingHooks("CommandHooks", gCommandHooks),
        ReportMissingHooks("DeckHooks", gDeckHooks),
        ReportMissingHooks("ServerHooks", gServerHooks),
        ReportMissingHooks("LobbyActionHooks", gLobbyActionHooks),
    };
    // The array is fully built before this loop starts, so with gaps in both UiHooks and
    // DeckHooks, both are printed before the first false value ends the run. Joining the calls
    // with && would stop at UiHooks.
    for (bool tableComplete : complete) {
        if (!tableComplete) {
            // abort need not flush open streams, so the report is pushed out first in case
            // standard error is buffered.
            std::fflush(stderr);
            std::abort();
        }
    }
}
