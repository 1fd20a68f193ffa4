// The command language's hooks: the lobby's packet log and the zone mat command.
#include "commands/CommandHooks.h"

#include "app/ProgramHooks.h"
#include "screens/ProgramActions.h"
#include "server/Server.h"

void InstallCommandHooks()
{
    gCommandHooks.SetLobbyPacketLog = SetLobbyPacketLog;
    gCommandHooks.LogCommandLoadZoneMat = LogCommandLoadZoneMat;
}
