// Games of the lobby's game list: choosing one, joining it as a player or a spectator, joining a
// proxy game, closing one, and the listing of a game hosted here.
#pragma once

#include <string>

struct Packet;

// The game chosen in the lobby's game list, which the join and close buttons act on; -1 none.
void SelectLobbyGame(int gameId);
int GetSelectedLobbyGame();
// The game list's password field: what the user typed to join a game that has a password.
void SetLobbyJoinPassword(const std::string& password);
const std::string& GetLobbyJoinPassword();

// Joins the selected game: a standard game by its addresses, a proxy game through the lobby. A
// player (not a spectator) is refused with a server log line when the game is full. Then the
// selection clears.
void JoinSelectedLobbyGame(bool asSpectator);
// The game list's "Join selected game" and "Spectate game" buttons.
void JoinLobbyGameFunction();
void JoinLobbyGameAsSpectatorFunction();

// Asks the creator of proxy game gameId, through the lobby server, to admit the local user under
// name; password travels with the request and is checked by the lobby server. "You are already
// in the game." in the server log when this side is in it already.
void JoinProxyGame(const char* name, const char* password, int gameId, bool asSpectator);

// The lobby server refused a join request (a wrong game password): its text goes to the server
// log and the table goes back to the offline game.
void ReceiveLobbyJoinRefusal(const Packet* packet);

// Closes game gameId of the lobby's list: on the lobby server it is removed; the creator hosting
// it leaves it; anyone else asks the server to remove it. Nothing for a game not listed.
void CloseLobbyGame(int gameId);
// The game list's "Close game" button.
void CloseSelectedLobbyGameFunction();

// What the hosting window chose for the lobby's entry of a game hosted here.
struct HostedGameListing
{
    std::string name;
    std::string password;
    int maxPlayers = 2;
    // The "Advertise your game on the server?" switch was enabled and on.
    bool isAdvertised = false;
};
void SetHostedGameListing(const HostedGameListing& listing);
const HostedGameListing& GetHostedGameListing();
