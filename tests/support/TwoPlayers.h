// Two players for tests and benchmarks of a game in one process: Ann (id 1, this program's own
// player) and Bob (id 2) in the game's player list.
#pragma once

#include "game/Game.h"
#include "net/PlayerEntry.h"

inline void AddAnnAndBob(GameClass& game)
{
    for (int id : {1, 2}) {
        PlayerClass player;
        player.SetId(id);
        player.SetName(id == 1 ? "Ann" : "Bob");
        game.GetPlayerList().AddOrUpdatePlayer(player);
    }
    game.SetPlayerListOwnId(1);
}
