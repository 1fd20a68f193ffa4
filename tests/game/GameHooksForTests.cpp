// The game's hooks as the game's own tests want them.
#include "GameHooksForTests.h"

#include "core/State.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "net/PlayerEntry.h"

// Overwrites entries of the global hook table in place; mSaved's initialiser has already copied
// the old table before this body runs, so the destructor can restore it.
QuietGameHooks::QuietGameHooks()
{
    GameHooks& hooks = gGameHooks;


    hooks.GameChanged = [](const GameChange&) {};

    hooks.IsLobbyConnected = [] { return false; };
    hooks.GetLobbyClientId = [] { return -1; };
    // With -1 for each game, no player id matches as creator; a test that needs one replaces this
    // hook after construction.
    hooks.GetLobbyGameCreatorId = [](int) { return -1; };
    hooks.SendToLobbyServer = [](const BitStream&) {};
    hooks.HostProxyTestSuccess = [] {};
    hooks.HostProxyTestFailure = [] {};
    hooks.FinishProxyTest = [](bool, const char*) {};
    hooks.UpdateLobbyGameAfterPlayerLeft = [](int, int) {};
    hooks.GetLobbyUserId = [](const char*) { return -1; };
    hooks.GetLobbyGameName = [](int) { return std::string(); };
    hooks.UpdateLobbyGameListing = [] {};
    hooks.AdvertiseHostedGame = [](int) {};
    hooks.CloseOwnLobbyGame = [](int) {};
    hooks.ClearLobbyGameSelection = [] {};
    hooks.WhisperToLobbyMember = [](int, const char*) {};
    // Reads gState when called, not when installed, so gState must be set by then.
    hooks.CopyLocalPlayerEntry = [](PlayerClass& entry) { entry.CopyFrom(gState->GetLocalPlayer()); };
}
