// The command language's hooks: the lobby's packet log, the zone mat command, "/fix" and the
// copies of a game zone into the deck editor.
#include "commands/CommandHooks.h"

#include "app/ProgramHooks.h"
#include "screens/DeckSaveActions.h"
#include "screens/ProgramActions.h"
#include "screens/WindowLayout.h"
#include "server/Server.h"

void InstallCommandHooks()
{
    gCommandHooks.SetLobbyPacketLog = SetLobbyPacketLog;
    gCommandHooks.LogCommandLoadZoneMat = LogCommandLoadZoneMat;
    gCommandHooks.FixPanelHeights = FixPanelHeights;
    gCommandHooks.CopyCardsToDeckEditor = CopyCardsToDeckEditor;
}
