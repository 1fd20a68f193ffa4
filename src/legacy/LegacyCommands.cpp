/*
 * Swaps in another set of log commands by handing a table and three switches to
 * SetLogCommandLegacyOverrides. A row ties one or two command words to a way of matching and a
 * handler. Handlers receive the command text and cut out their own argument; most are shared
 * functions, with short lambdas where the signature differs, and two are defined here. Nothing
 * takes effect until InstallLegacyCommands runs.
 */
#include "legacy/LegacyCommands.h"

#include "commands/Chat.h"
#include "commands/CommandHooks.h"
#include "commands/FileCommands.h"
#include "commands/GameCommands.h"
#include "commands/LogCommandTable.h"
#include "commands/LogCommandText.h"
#include "commands/LogCommands.h"
#include "commands/PlayCommands.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "plugin/PluginInstall.h"
#include "table/Dice.h"
#include "ui/draw/Redraw.h"

#include <iterator>
#include <string>

namespace {

// "/checksum PATH": the sum of whatever the path names, 0 when nothing can be read.
void LegacyChecksum(const char* command)
{
    // 9 is the length of "/checksum", so the argument starts right after the word; a renamed
    // command needs a new number.
    const std::string path = CommandArgument(command, 9);
    WriteGameLogString("CheckSum=" + std::to_string(GetFileChecksum(path.c_str())) + " for " + path + ".");
    SetNeedsRedraw();
}

// "/delete PATH" (the path may also follow the word at once): says it deleted, whether or not there
// was anything.
void LegacyDelete(const char* command)
{
    const std::string path = CommandArgument(command, 7);
    // Only a path that passes the check is deleted, while the log line below is written in either
    // case.
    if (IsLocalPathAllowed(path))
        DeleteFileAtPath(path.c_str());
    WriteGameLogString("You have successfully deleted " + path + ".");
}

// Longer words stand before shorter ones that begin them: /getdeck before /get, /updateallimages
// before /update, /random before /rand, and /r and /d after the words starting with them. A prefix
// row can match the longer word too, so keep this order when adding rows.
const CommandRow kLegacyCommandRows[] = {
    {{"/ping"}, Match::kPrefix, LogCommandPing},
    {{"/reportpluginchecksum"}, Match::kWhole, [](const char*) { gState->GetPlugin()->ReportChecksum(); }},
    {{"/dcmonitor"}, Match::kWhole, ToggleDisconnectMonitor},
    {{"/dcalarm"}, Match::kWhole, ToggleDisconnectAlarm},
    {{"/beep"}, Match::kPrefix, LogCommandBeep},
    {{"/secret"}, Match::kPrefix, SetSecretMessage},
    {{"/reveal"}, Match::kPrefix, [](const char*) { RevealSecretMessage(); }},
    {{"/send"}, Match::kPrefix, [](const char* command) { LogCommandSend(command, false); }},
    {{"/getdeck"}, Match::kPrefix, LogCommandGetDeck},
    {{"/get"}, Match::kPrefix, LogCommandGetFile},
    {{"/checksum"}, Match::kPrefix, LegacyChecksum},
    {{"/updateallimages"}, Match::kPrefix, LogCommandUpdateAllImages},
    {{"/mkdir"}, Match::kPrefix, LogCommandMkdir},
    {{"/delete"}, Match::kPrefix, LegacyDelete},
    {{"/update"}, Match::kPrefix, LogCommandUpdate},
    {{"/mkupdate"}, Match::kPrefix, [](const char* c) { MakeUpdateList(CommandArgument(c, 9, true).c_str()); }},
    {{"/zoomsync", "/zs"}, Match::kPrefix, LogCommandZoomSync},
    {{"/playerchoose", "/pc"}, Match::kPrefix, [](const char*) { ChooseRandomPlayer(); }},
    {{"/draw"}, Match::kPrefix, DrawCardsCommand},
    {{"/random"}, Match::kPrefix, LogCommandRandom},
    {{"/rand"}, Match::kPrefix, LogCommandRand},
    {{"/d"}, Match::kPrefix, LogCommandD},
    {{"/roll"}, Match::kPrefix, LogCommandRoll},
    {{"/r"}, Match::kPrefix, LogCommandR},
    {{"/flip"}, Match::kPrefix, LogCommandFlip},
    {{"/clear"}, Match::kWhole, [](const char*) { ClearGameLog(); }},
    {{"/fix"}, Match::kWhole, [](const char*) { gCommandHooks.FixPanelHeights(); }},
    {{"/vorrel"}, Match::kExact, ToggleDeveloper},
    {{"/save"}, Match::kPrefix, LogCommandSave},
    {{"/load"}, Match::kPrefix, LogCommandLoad},
};
// Counts rows, not words, so "/zoomsync" and "/zs" count as one. Adding or removing a row means
// changing this number.
static_assert(std::size(kLegacyCommandRows) == 30, "the legacy dispatcher carries every row of its table");

}  // namespace

void InstallLegacyCommands()
{
    // The table has static lifetime, so it outlives this local object.
    LogCommandLegacyOverrides overrides;
    overrides.rows = kLegacyCommandRows;
    overrides.chains = false;
    overrides.spectatorsRunCommands = true;
    overrides.runsStartUpFiles = false;
    SetLogCommandLegacyOverrides(overrides);
}
