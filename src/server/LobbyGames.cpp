// Games of the lobby's game list: joining one as a player or a spectator, joining a proxy game,
// closing one, and the listing of a game hosted here.
#include "server/LobbyGames.h"

#include "core/LogWriters.h"
#include "core/PayloadLines.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "game/NewGame.h"
#include "net/ProgramMessage.h"
#include "server/Server.h"
#include "server/StateLocalPlayer.h"
#include "ui/draw/Redraw.h"

namespace {

// Acts on the games in the lobby's list, looking each one up by its id. The chosen id and the
// typed password wait in variables here until a join or close button uses them. A join then splits
// by the entry's type: type 0 goes straight to JoinGame with the listed addresses and port, type 1
// goes to JoinProxyGame, which sends a request through the lobby server. A refusal comes back to
// ReceiveLobbyJoinRefusal. When the id is no longer listed, joining and closing stop before they
// send anything.
int gSelectedGameId = -1;
std::string gJoinPassword;
HostedGameListing gHostedListing;

const GameInfoClass* FindListedGame(int gameId)
{
    GameInfoRecordClass& games = gState->GetServer().GetGameList();
    return games.GetEntry(games.FindIndexById(gameId));
}

}  // namespace

void SelectLobbyGame(int gameId)
{
    gSelectedGameId = gameId;
}

int GetSelectedLobbyGame()
{
    return gSelectedGameId;
}

void SetLobbyJoinPassword(const std::string& password)
{
    gJoinPassword = password;
}

const std::string& GetLobbyJoinPassword()
{
    return gJoinPassword;
}

void JoinSelectedLobbyGame(bool asSpectator)
{
    // JoinGame below is given no spectator argument, so the choice goes into the state before
    // either way of joining is taken.
    gState->SetIsJoiningAsSpectator(asSpectator);
    GameClass& game = gState->GetGame();
    game.GetClient().SetConnectMode(1);
    ServerClass& server = gState->GetServer();
    const GameInfoClass* listed = FindListedGame(gSelectedGameId);
    // The proxy branch uses the own client entry without a null test, so an own index below 0 has
    // to end the join here.
    if (listed == nullptr || server.GetYourClientIndex() < 0)
        return;
    // With 2 of 2 players present a player is refused, with 1 of 2 he goes on. A spectator skips
    // the test.
    if (!asSpectator && listed->GetNumPlayers() >= listed->GetMaxPlayers()) {
        WriteServerLog("You can't join this game because the maximum number of players is already there.");
    } else if (listed->GetType() == 0) {
        JoinGame(gJoinPassword.c_str(), listed->GetWanIp(), listed->GetLanIp(), listed->GetPort());
    } else if (listed->GetType() == 1) {
        const ClientClass* own = server.GetClientList().GetEntry(server.GetYourClientIndex());
        JoinProxyGame(own->GetName(), gJoinPassword.c_str(), listed->GetId(), asSpectator);
    }
    SelectLobbyGame(-1);
    RefreshGameListButtons();
    SetNeedsRedraw();
}

void JoinLobbyGameFunction()
{
    JoinSelectedLobbyGame(false);
}

void JoinLobbyGameAsSpectatorFunction()
{
    JoinSelectedLobbyGame(true);
}

void JoinProxyGame(const char* name, const char* password, int gameId, bool asSpectator)
{
    ServerClass& server = gState->GetServer();
    GameClass& game = gState->GetGame();
    const GameInfoClass* listed = FindListedGame(gameId);
    // Nobody to ask for a game the lobby does not list.
    if (listed == nullptr)
        return;
    const int ownId = server.GetYourClientId();
    const int creatorId = listed->GetCreatorServerId();
    // The creator is exempt, so his own request goes on and AskToJoinProxyGame is told that it
    // comes from the creator.
    if (game.GetNetworkMode() == 1 && game.GetIsConnected() && game.GetCurrentGameIdOnGameServer() == gameId &&
        creatorId != ownId) {
        WriteServerLog("You are already in the game.");
        return;
    }
    // The password is not compared here: clients see only its marker, and the lobby server
    // checks what was typed before the request reaches the game's creator.
    const int maxPlayers = listed->GetMaxPlayers();
    PlayerClass entry;
    CopyLocalPlayerEntry(*gState, entry);
    entry.SetName(name != nullptr ? name : "");
    entry.SetId(ownId);
    entry.SetServerId(ownId);
    entry.SetIsHidden(false);
    entry.SetIsSpectator(asSpectator);
    // The seats and the creator's id were read from the listed entry before this call, and nothing
    // after it uses that entry again.
    AskToJoinProxyGame(game, creatorId == ownId, maxPlayers);
    std::string text;
    entry.Serialise(text);
    // The typed password is the request's last line; the lobby server takes it off.
    AppendTextLine(text, password != nullptr ? password : "");
    // The request is addressed to the creator, and the server finds the proxy game by that id in
    // RelayProxyJoinRequest.
    server.SendGenericToServer(text, GENERICPROXYGAMEADDPLAYER, ownId, creatorId, false);
}

void ReceiveLobbyJoinRefusal(const Packet* packet)
{
    std::string reason;
    if (!DecodeProgramMessageText(packet, reason))
        return;
    // Cuts the text at its first NUL. The server sends the 48 characters of its wrong-password
    // line with a length of 49, the terminator included.
    reason.resize(std::char_traits<char>::length(reason.c_str()));
    WriteServerLogString(reason);
    ResetToOfflineGame();
    SetNeedsRedraw();
}

void CloseLobbyGame(int gameId)
{
    ServerClass& server = gState->GetServer();
    const GameInfoClass* listed = FindListedGame(gameId);
    if (listed == nullptr)
        return;
    if (server.IsHosting() && server.GetYourClientIndex() >= 0) {
        server.GetListener().RemoveGame(gameId);
        return;
    }
    GameClass& game = gState->GetGame();
    if (listed->GetCreatorServerId() == server.GetYourClientId() && game.GetIsHost() &&
        game.GetCurrentGameIdOnGameServer() == gameId) {
        LeaveGameAndResetTable();
        return;
    }
    std::string text;
    AppendIntLine(text, gameId);
    // The server's HandleGameRemoval grants this to the game's creator or a moderator and drops it
    // for others.
    server.SendMessageToServer(text, ID_SERVER_GAME_REMOVE_TO_HOST);
}

void CloseSelectedLobbyGameFunction()
{
    CloseLobbyGame(gSelectedGameId);
    SetNeedsRedraw();
}

void SetHostedGameListing(const HostedGameListing& listing)
{
    gHostedListing = listing;
}

const HostedGameListing& GetHostedGameListing()
{
    return gHostedListing;
}
