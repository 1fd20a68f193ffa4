// The game's hooks: the notice of what changed, which the table and the game window's panels
// follow, and the lobby.
#include "game/GameHooks.h"

#include "app/ProgramHooks.h"
#include "prefs/BotPreferences.h"
#include "prefs/Preferences.h"
#include "screens/gamewindow/GameChangeFollower.h"
#include "screens/gamewindow/StatusLines.h"
#include "server/LobbyActions.h"
#include "server/LobbyHooks.h"
#include "table/TableChangeFollower.h"

namespace {

// A change the game applied: the table draws it and writes its lines, then the panels follow.
void FollowGameChangeEverywhere(const GameChange& change)
{
    FollowGameChangeOnTable(change);
    FollowGameChangeInPanels(change);
}

}  // namespace

void InstallGameHooks()
{
    gGameHooks.GameChanged = FollowGameChangeEverywhere;
    InstallLobbyHooks();
    gLobbyActionHooks.ReadBotSettings = ReadBotPreferences;
    gLobbyActionHooks.SavePreferences = SavePreferences;
    gLobbyActionHooks.SetServerStatusLine = SetServerStatusLine;
}
