// The lobby's functions in the game's hook table.
#include "server/LobbyHooks.h"

#include "core/State.h"
#include "game/GameHooks.h"
#include "server/LobbyActions.h"
#include "server/LobbyLink.h"
#include "server/Server.h"
#include "server/StateLocalPlayer.h"

// Fills the game's hook table with the lobby's functions, so that game code reaches the lobby
// connection, its game list and the proxy-need test through gGameHooks.
void InstallLobbyHooks()
{
    gGameHooks.IsLobbyConnected = IsLobbyConnected;
    gGameHooks.GetLobbyClientId = GetLobbyClientId;
    gGameHooks.GetLobbyGameCreatorId = GetLobbyGameCreatorId;
    gGameHooks.SendToLobbyServer = SendToLobbyServer;
    gGameHooks.HostProxyTestSuccess = HostProxyTestSuccess;
    gGameHooks.HostProxyTestFailure = HostProxyTestFailure;
    gGameHooks.FinishProxyTest = FinishProxyTest;
    gGameHooks.UpdateLobbyGameAfterPlayerLeft = UpdateLobbyGameAfterPlayerLeft;
    gGameHooks.GetLobbyUserId = GetLobbyUserId;
    gGameHooks.GetLobbyGameName = GetLobbyGameName;
    gGameHooks.UpdateLobbyGameListing = UpdateLobbyGameListing;
    gGameHooks.AdvertiseHostedGame = AdvertiseHostedGame;
    gGameHooks.CloseOwnLobbyGame = CloseOwnLobbyGame;
    gGameHooks.ClearLobbyGameSelection = ClearLobbyGameSelection;
    // The hook takes an id and a text, so this lambda supplies the chat letter. It reads gState
    // when it is called, not when it is installed, and so does the one below.
    gGameHooks.WhisperToLobbyMember = [](int lobbyId, const char* text) {
        gState->GetServer().SendChat(text, 'P', lobbyId);
    };
    gGameHooks.CopyLocalPlayerEntry = [](PlayerClass& entry) { CopyLocalPlayerEntry(*gState, entry); };
}
