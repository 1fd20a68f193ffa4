// The lobby as the game sees it: its connection, the local user's id, the creator of a listed
// game, the road of proxy game messages and the proxy-need test's outcome.
#include "server/LobbyLink.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "game/PlayerRights.h"
#include "net/Addresses.h"
#include "net/BitStream.h"
#include "net/ProgramMessage.h"
#include "plugin/Plugin.h"
#include "server/LobbyActions.h"
#include "server/LobbyGames.h"
#include "server/LobbyLists.h"
#include "server/Server.h"
#include "server/ServerHooks.h"
#include "ui/draw/Redraw.h"

// Answers the game's questions about the lobby and carries its news there. Lookups go through the
// lobby's user and game lists and give -1 or an empty name when nothing matches. While this side
// hosts, AdvertiseHostedGame sends the first entry of a direct game, and UpdateLobbyGameListing
// rebuilds the listed entry from the game's player list after later changes. The proxy-need test
// ends in HostProxyTestSuccess on the host's side and in FinishProxyTest on the tester's side,
// which works from the front of a queue.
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

int GetLobbyUserId(const char* name)
{
    ClientRecordClass& users = gState->GetServer().GetClientList();
    const ClientClass* user = users.GetEntry(users.FindIndexByName(name != nullptr ? name : ""));
    return user != nullptr ? user->GetId() : -1;
}

std::string GetLobbyGameName(int gameId)
{
    GameInfoRecordClass& games = gState->GetServer().GetGameList();
    const GameInfoClass* entry = games.GetEntry(games.FindIndexById(gameId));
    return entry != nullptr ? entry->GetName() : "";
}

void UpdateLobbyGameListing()
{
    ServerClass& server = gState->GetServer();
    GameClass& game = gState->GetGame();
    if (!server.IsActive() || !game.GetIsHost())
        return;
    GameInfoRecordClass& games = server.GetGameList();
    GameInfoClass* listed = games.GetEntry(games.FindIndexById(game.GetCurrentGameIdOnGameServer()));
    if (listed == nullptr)
        return;
    // The changes are made to a copy, so the listed entry keeps its old values if the test for a
    // closing proxy game returns.
    GameInfoClass entry = *listed;
    const PlayerRecordClass& players = game.GetPlayerList();
    entry.SetNumNonSpectators(CountPlayersWhere(players, TakesPart));
    // The player ids are collected afresh from zero. Players with lobby ids 5, -1 and 7 leave 5
    // and 7 in the entry, because -1 has no lobby user behind it.
    entry.SetNumPlayers(0);
    for (int i = 0; i < players.GetNumEntries(); ++i)
        if (players.GetEntry(i)->GetServerId() >= 0)
            entry.AddPlayer(players.GetEntry(i)->GetServerId());
    entry.SetMaxPlayers(game.GetNumSeats());
    // A proxy game without players is closing; its removal, not an update, tells the lobby.
    if (game.GetNetworkMode() == 1 && entry.GetNumPlayers() == 0)
        return;
    *listed = entry;
    server.SendGameInfoUpdate(entry, server.GetYourClientId(), 0, true);
    RefreshGameListSpreadsheet();
}

void UpdateLobbyGameAfterPlayerLeft(int gameId, int playerId)
{
    // The update reads the game's player list, so the player who left has to be out of that list
    // before this runs.
    if (gameId == gState->GetGame().GetCurrentGameIdOnGameServer())
        UpdateLobbyGameListing();
}

void AdvertiseHostedGame(int newcomerLobbyId)
{
    ServerClass& server = gState->GetServer();
    GameClass& game = gState->GetGame();
    const HostedGameListing& listing = GetHostedGameListing();
    if (!server.IsActive() || !listing.isAdvertised || game.GetNetworkMode() != 0)
        return;
    GameInfoRecordClass& games = server.GetGameList();
    // Once the game is listed, each further admission ends here as an update, whoever the newcomer
    // is.
    if (games.FindIndexById(game.GetCurrentGameIdOnGameServer()) >= 0) {
        UpdateLobbyGameListing();
        return;
    }
    // The first entry goes once, with the host's own admission; the lobby's answer lists it.
    if (newcomerLobbyId != server.GetYourClientId())
        return;
    GameInfoClass entry;
    entry.SetName(listing.name);
    entry.SetPassword(listing.password.c_str());
    entry.SetPluginName(gState->GetPluginNameText());
    entry.SetCreatorServerId(server.GetYourClientId());
    entry.AddPlayer(server.GetYourClientId());
    entry.SetNumNonSpectators(1);
    entry.SetSpectatorsAllowed(game.GetIsAllowingSpectators());
    entry.SetCreatorPluginCheckSum(gState->GetPlugin()->GetChecksum());
    entry.SetMaxPlayers(listing.maxPlayers);
    entry.SetWanIp(game.GetClient().GetWanIp());
    std::string lanIp;
    // A true result means that no local address was found, and the entry then goes out with an
    // empty LAN address.
    if (GetLocalIpAddressString(lanIp))
        lanIp.clear();
    entry.SetLanIp(lanIp.c_str());
    entry.SetPort(game.GetPort());
    entry.SetType(0);
    std::string text;
    entry.Serialise(text);
    server.SendMessageToServer(text, ID_NETWORK_FIRST_GAME_DATA);
}

void CloseOwnLobbyGame(int gameId)
{
    ServerClass& server = gState->GetServer();
    if (server.IsHosting()) {
        server.GetListener().RemoveGame(gameId);
    } else {
        // The broadcast below leaves out its addressee, which is this side's own id, so no notice
        // comes back and the local list has to drop the game itself.
        RemoveGameOfCreator(server.GetYourClientId());
        const int own = server.GetYourClientId();
        server.SendGenericToServer(std::to_string(gameId), GENERICSERVERREMOVEGAME, own, own, true);
    }
    RefreshGameListButtons();
}

void ClearLobbyGameSelection()
{
    SelectLobbyGame(-1);
    gServerHooks.ClearGameListSelection();
    RefreshGameListButtons();
}

void HostProxyTestSuccess()
{
    gState->SetProxyTestResultType(1);
    gServerHooks.ShowProxyTestOutcome(true, true);
    // The test host closes once this pass of its messages is done.
    gState->GetGame().GetHost().SetDisconnectPending(true);
    gState->GetServer().SetProxyRelayFlag(false);
    StartSolitaireGame();
    WriteServerLog("The proxy need test completed and you can host normal games. You DON'T need to use the proxy "
                   "server to host. Hooray!");
    gLobbyActionHooks.SavePreferences();
    SetNeedsRedraw();
}

void FinishProxyTest(bool succeeded, const char* how)
{
    ServerClass& server = gState->GetServer();
    GameInfoRecordClass& queue = server.GetProxyTestQueue();
    if (queue.GetNumEntries() > 0) {
        // The requester's id and name are taken before RemoveAt drops the entry, since the notice
        // and the log line need them.
        const int requester = queue.GetEntry(0)->GetCreatorServerId();
        const std::string name = server.GetClientList().GetNameById(requester);
        if (!succeeded)
            server.GetListener().ServerToClientsSendGeneric("", 1, GENERICSERVERTOCLIENTPROXYTESTFAILURENOTICE,
                                                            server.GetYourClientId(), requester, false);
        WriteServerLogString(std::string("----PROXT TEST ") + how +
                             (succeeded ? " and SUCCEEDED for " : " and FAILED for ") + name + ".");
        // The next request moves to the front. With two queued, one is left and the line about the
        // empty queue is not written.
        queue.RemoveAt(0);
    }
    if (queue.GetNumEntries() == 0)
        WriteServerLog("----PROXT TEST{ Queue empty. All tests done.");
    // The flag is dropped even when requests are still waiting.
    server.SetProxyRelayFlag(false);
}
