// The actions that put the table into a game and take it out again: joining a direct game, the
// steps after hosting started and after the connection was made, leaving, the offline table with
// its test dummies, and the proxy-need test's game side.
#pragma once

#include <functional>
#include <string>

class GameClass;
class PlayerClass;

// Joins the direct game at wanIp (then lanIp, then 127.0.0.1) on port with password: this side
// hosts nothing, the player lists empty and the game client starts its attempt.
void JoinGame(const char* password, const char* wanIp, const char* lanIp, int port);

// Hosting started: the offline flag clears, turn and phase start at 0, the zone views show the
// local player and the table shows.
void GameHostingStarted();

// The game client's connection was made: the table shows.
void GameConnectionEstablished();

// Leaves a running game: a host tells every player the game is closed (kind 22), a player that he
// leaves (kind 21); the connections close a moment later without holding the loop. Then the
// table goes back to the offline game.
void LeaveGameAndResetTable();

// The offline game: no lobby game, direct mode, "Game: offline", then StartSolitaireGame, both
// game connections closed and the file transfers of the game left forgotten.
void ResetToOfflineGame();

// The offline table: fresh shared zones, the game hosts itself offline with two players, the
// local player (id 1, seat 0) and "Test Dummy" (id 2, avatar "bot", colour 0, seat 1), each with
// his zones, in two seats; the status line reads "Game: solitaire". The table is empty, no cards
// are revealed, and turn and phase are 0.
void StartSolitaireGame();

// Offline table only: one more test dummy ("Test Dummy N", id N + 1 for N players so far, at most
// 10 players) in the first empty seat, the seats following the players.
void AddTestDummy();
// Offline table only: the dummy in the last occupied seat leaves (at least 2 players stay).
void RemoveTestDummy();

// A game the lobby granted: its id, whether it is a direct (0) or proxy (1) game, its seats and
// password.
struct LobbyGameGrant
{
    int gameId = -1;
    int networkMode = 0;
    int seats = 2;
    std::string password;
};

// The table enters a game the lobby granted: the game and its password are set, the player lists
// hold own alone, in seat 0, and the connection counts as made; listInLobby puts the game in the
// lobby's list, then it is announced (LobbyGameJoined).
void EnterGrantedLobbyGame(GameClass& game, const LobbyGameGrant& grant, const PlayerClass& own,
                           const std::function<void()>& listInLobby);
// The table enters the proxy game this side just created in the lobby: the connection counts as
// made, and own is listed in seat 0 (announced: ProxyGameEntered).
void EnterOwnProxyGame(GameClass& game, const PlayerClass& own);
// The table waits to join a proxy game: not its host unless it created it, a proxy game of no
// lobby id yet with seats seats (2 unless 2 to 10; announced), no players, the game at its start.
void AskToJoinProxyGame(GameClass& game, bool creator, int seats);

// Points the game client at the tested addresses and port with the password, marks it as a
// proxy-need test connection and connects it.
void StartProxyTest(const char* password, const char* wanIp, const char* lanIp, int port);
