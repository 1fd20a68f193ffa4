/*
 * Puts the legacy program's parts in place at start-up. InstallLegacyParts first creates the game
 * parts, then runs the override installers, and after them adds saved games, web reading,
 * connection purges and two developer keys. It reads the server list through gState, so the state
 * object must exist before the call.
 */
#include "legacy/LegacyParts.h"

#include "core/State.h"
#include "legacy/ConnectionPurges.h"
#include "legacy/KeywordSavedGame.h"
#include "legacy/LegacyCommands.h"
#include "legacy/LegacyDecks.h"
#include "legacy/LegacyGame.h"
#include "legacy/LegacyLobby.h"
#include "legacy/LegacyPlugins.h"
#include "legacy/LegacyPreferences.h"
#include "legacy/LegacyScreens.h"
#include "legacy/LegacyTable.h"
#include "legacy/LegacyWidgets.h"
#include "legacy/NatTraversal.h"
#include "legacy/ServerListFile.h"
#include "legacy/WebReader.h"
#include "screens/input/InputDispatch.h"

void InstallLegacyOverrides()
{
    InstallLegacyCommands();
    InstallLegacyDecks();
    InstallLegacyGame();
    InstallLegacyWidgets();
    InstallLegacyPlugins();
    InstallLegacyPreferences();
    InstallLegacyScreens();
    InstallLegacyTable();
    InstallLegacyServer();
}

void InstallLegacyParts()
{
    // The ten peer slots stand from the start.
    GetLegacyGameParts();
    // The overrides stand in a function of their own, so they can also be installed without the
    // parts that follow.
    InstallLegacyOverrides();
    InstallKeywordSavedGames();
    InstallWebReader();
    InstallConnectionPurges();
    AllowLegacyServerList(gState->GetServerList());
    SetDeveloperDigitKeyFunction(1, NatTraversalStartUpFunction);
    SetDeveloperDigitKeyFunction(6, PurgeLobbyConnectionsFunction);
}
