// The lobby as the game sees it: its connection, the local user's id, the creator of a listed
// game, the road of proxy game messages and the proxy-need test's outcome. The game reaches them
// through its hooks; the screens and the frame call them too.
#pragma once

#include <string>

class BitStream;

// True while the lobby connection is up.
bool IsLobbyConnected();
// The local user's client id on the lobby server; below 0 while it has none.
int GetLobbyClientId();
// The creator's lobby id of game gameId in the lobby's game list; -1 when the game is not listed.
int GetLobbyGameCreatorId(int gameId);
// Sends one encoded program message through the lobby connection.
void SendToLobbyServer(const BitStream& message);
// The host side of the proxy-need test: the lobby could reach this side's game host
// (HostProxyTestFailure, its other outcome, is server/LobbyActions.h's).
void HostProxyTestSuccess();
// The tester's side of a proxy-need test ended: the lines for the first queued test (how: the
// word after "----PROXT TEST "), the failure notice to its requester when it failed, and the queue
// moves on.
void FinishProxyTest(bool succeeded, const char* how);
// The host's lobby entry of game gameId loses playerId and takes its counts from the game's
// player list; the entry goes to the lobby server and the game list view is refreshed.
void UpdateLobbyGameAfterPlayerLeft(int gameId, int playerId);
// The lobby id of the member named name; -1 none.
int GetLobbyUserId(const char* name);
// The name of game gameId in the lobby's game list; "" when not listed.
std::string GetLobbyGameName(int gameId);
// While this side hosts a game the lobby lists: the entry takes the game's players (their lobby
// ids), non-spectators and seats and goes to the lobby server; a proxy game's entry without
// players is left to its removal.
void UpdateLobbyGameListing();
// The host's own admission into an advertised direct game makes its lobby entry (sent once, as
// the first game data); once listed, admissions update it.
void AdvertiseHostedGame(int newcomerLobbyId);
// The local user's own game gameId leaves the lobby: on the lobby server it is removed for
// everyone; elsewhere the local list loses it and the others are told (kind 5).
void CloseOwnLobbyGame(int gameId);
// The lobby's game list forgets its selection; its buttons follow.
void ClearLobbyGameSelection();
