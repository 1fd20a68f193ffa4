// The table actions of the main menu.
#include "table/TablePlay.h"

#include "core/State.h"
#include "game/Game.h"
#include "plugin/Plugin.h"

void RequestScreenshot()
{
    gState->SetIsScreenshotRequested(true);
}

void ResetPlayerStats(int playerId)
{
    PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    PlayerClass* player = players.GetEntry(players.FindIndexById(playerId));
    const PluginClass& plugin = *gState->GetPlugin();
    // The null test sits in the loop condition, so an id whose lookup yields no entry changes
    // nothing. The plug-in, however, must be loaded before this is called.
    for (int i = 0; player != nullptr && i < plugin.GetNumPlayerStats(); ++i)
        player->SetStat(i, plugin.GetPlayerStatInitialValue(i));
}
