// The actions that put the table into a game and take it out again, and the proxy-need test's
// game side. So far leaving a game, the offline table with its test dummy and the test connection;
// hosting and joining arrive with the network layer's game actions.
#pragma once

// Leaves a running game: the game host or the game client disconnects and, when one was
// connected, the program waits 500 ms; then the table goes back to the offline game.
void LeaveGameAndResetTable();

// The offline game: game id and network mode reset, both game connections closed, then
// StartSolitaireGame.
void ResetToOfflineGame();

// The offline table: the game hosts itself offline with two players, the local player (id 1, seat
// 0) and "Test Dummy" (id 2, avatar "bot", colour 0, seat 1), in two seats.
void StartSolitaireGame();

// Points the game client at the tested addresses and port with the password, marks it as a
// proxy-need test connection and connects it.
void StartProxyTest(const char* password, const char* wanIp, const char* lanIp, int port);
