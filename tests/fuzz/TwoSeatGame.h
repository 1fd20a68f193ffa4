// The game the message and command fuzz targets feed: a fresh state whose plug-in has three game
// zones, a shared zone, four phases and two statistics of each kind, and two seated players,
// P1 (this side) and P2, online. Standard output goes to /dev/null: developer lines would drown
// the fuzzer's report, which goes to standard error.
#pragma once

#include "FuzzCheck.h"
#include "app/ProgramHooks.h"
#include "core/State.h"
#include "game/Game.h"
#include "plugin/Plugin.h"

#include <cstdio>
#include <string>

inline StateClass& MakeTwoSeatState()
{
    Check(std::freopen("/dev/null", "w", stdout) != nullptr);
    InstallProgramHooks();
    gState = new StateClass();
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetNumGameZones(3);
    plugin.SetNumSharedZones(1);
    plugin.SetNumPhases(4);
    plugin.SetNumGlobalStats(2);
    plugin.SetNumPlayerStats(2);
    return *gState;
}

inline void SeatTwoPlayers(GameClass& game)
{
    for (int id : {1, 2}) {
        PlayerClass player;
        player.SetId(id);
        player.SetName("P" + std::to_string(id));
        game.GetPlayerList().AddOrUpdatePlayer(player);
        game.SitPlayerInSeat(id, id - 1);
        game.GetAllDecks().AddCompleteDeck(id);
    }
    game.SetPlayerListOwnId(1);
    game.SetIsOffline(false);
}
