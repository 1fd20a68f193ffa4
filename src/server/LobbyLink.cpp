// The lobby as the game sees it: its connection, the local user's id, the creator of a listed
// game, the road of proxy game messages and the proxy-need test's outcome.
#include "server/LobbyLink.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "net/BitStream.h"
#include "net/ProgramMessage.h"
#include "server/LobbyActions.h"
#include "server/Server.h"
#include "ui/Redraw.h"

bool IsLobbyConnected()
{
    return gState->GetServer().IsActive();
}

int GetLobbyClientId()
{
    return gState->GetServer().GetYourClientId();
}

int GetLobbyGameCreatorId(int gameId)
{
    GameInfoRecordClass& games = gState->GetServer().GetGameList();
    const GameInfoClass* entry = games.GetEntry(games.GetIndexFromId(gameId));
    return entry != nullptr ? entry->GetCreatorServerId() : -1;
}

void SendToLobbyServer(const BitStream& message)
{
    NetClientServerClass& lobby = gState->GetServer().GetLobbyClient();
    lobby.SendBitStream(message, HIGH_PRIORITY, RELIABLE_ORDERED, 0, lobby.GetServerAddress(), false);
}

// Least form: the lobby's game entries keep no players yet; they arrive with the lobby's game list.
void UpdateLobbyGameAfterPlayerLeft(int gameId, int playerId) {}

void HostProxyTestSuccess()
{
    gState->SetProxyTestResultType(1);
    ShowProxyTestOutcome(true, true);
    // The test host closes once this pass of its messages is done.
    gState->GetGame().GetHost().SetDisconnectPending(true);
    gState->GetServer().SetProxyRelayFlag(false);
    StartSolitaireGame();
    WriteServerLog("The proxy need test completed and you can host normal games. You DON'T need to use the proxy "
                   "server to host. Hooray!");
    if (gLobbyActionHooks.SavePreferences != nullptr)
        gLobbyActionHooks.SavePreferences();
    SetNeedsRedraw();
}

void FinishProxyTest(bool succeeded, const char* how)
{
    ServerClass& server = gState->GetServer();
    GameInfoRecordClass& queue = server.GetProxyTestQueue();
    if (queue.GetNumEntries() > 0) {
        const int requester = queue.GetEntry(0)->GetCreatorServerId();
        const std::string name = server.GetClientList().GetNameById(requester);
        if (!succeeded)
            server.GetListener().ServerToClientsSendGeneric("", 1, GENERICSERVERTOCLIENTPROXYTESTFAILURENOTICE,
                                                            server.GetYourClientId(), requester, false);
        WriteServerLogString(std::string("----PROXT TEST ") + how +
                             (succeeded ? " and SUCCEEDED for " : " and FAILED for ") + name + ".");
        queue.RemoveAt(0);
    }
    if (queue.GetNumEntries() == 0)
        WriteServerLog("----PROXT TEST{ Queue empty. All tests done.");
    server.SetProxyRelayFlag(false);
}
