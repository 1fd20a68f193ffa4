// Short names for the state's running game and the local user's place in it.
#pragma once

#include "core/State.h"
#include "game/Game.h"

// The running game.
inline GameClass& Game()
{
    return gState->GetGame();
}

// The local user's id on the network.
inline int YourId()
{
    return Game().GetYourIdOnNetwork();
}

// Whether playerId is a player of the game's player list.
inline bool IsListed(int playerId)
{
    return playerId >= 0 && Game().GetPlayerList().FindIndexById(playerId) >= 0;
}
