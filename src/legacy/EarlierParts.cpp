/*
 * Puts the earlier program's parts in place by running their installers one after another, then
 * allows the earlier server list and binds two developer digit keys: 1 to the NAT traversal start
 * and 6 to the lobby purge.
 */
#include "legacy/EarlierParts.h"

#include "core/State.h"
#include "legacy/ConnectionPurges.h"
#include "legacy/EarlierCommands.h"
#include "legacy/EarlierGame.h"
#include "legacy/EarlierPlugins.h"
#include "legacy/EarlierPreferences.h"
#include "legacy/EarlierScreens.h"
#include "legacy/EarlierTable.h"
#include "legacy/EarlierWidgets.h"
#include "legacy/KeywordSavedGame.h"
#include "legacy/NatTraversal.h"
#include "legacy/ServerListFile.h"
#include "legacy/WebReader.h"
#include "screens/InputDispatch.h"

void InstallEarlierParts()
{
    // The game object keeps the ten peer slots from the start.
    GetEarlierGameParts();
    InstallEarlierCommands();
    InstallEarlierGame();
    InstallEarlierWidgets();
    InstallEarlierPlugins();
    InstallEarlierPreferences();
    InstallEarlierScreens();
    InstallEarlierTable();
    InstallKeywordSavedGames();
    InstallWebReader();
    InstallConnectionPurges();
    // Reads the server list through gState, so the state object must exist before
    // InstallEarlierParts is called.
    AllowEarlierServerList(gState->GetServerList());
    SetDeveloperDigitKeyFunction(1, NatTraversalStartUpFunction);
    SetDeveloperDigitKeyFunction(6, PurgeLobbyConnectionsFunction);
}
