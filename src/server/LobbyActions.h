// The user-side actions of the lobby: starting this program as the lobby server, connecting the
// lobby client, leaving the lobby, handing the ban list to the listener and the host side of a
// failed proxy-need test. So far the listener starts and the lobby client connects; logging in,
// users and bans arrive with the lobby server.
#pragma once

// Starts the lobby server on port: the lobby state hosts, the listener listens for up to 500
// connections, "You are hosting at %s:%i..." goes to the server log and the server view shows.
void StartHostingServer(int port);
// True while this program hosts the lobby server.
bool IsHostingLobbyServer();

// Points the lobby client at the two addresses and the port and connects it.
void ConnectLobbyClient(const char* wanIp, const char* lanIp, int port);

// Leaves the lobby: a connected proxy game is left first; on the lobby server the clients are
// told that it closes, elsewhere the server that this user leaves; then, after 500 ms, the lobby
// client disconnects.
void DisconnectFromProxyGame();

// DisconnectFromProxyGame, for buttons and time-outs.
void DisconnectFromProxyGameAction();

// Closes the lobby side: the lobby client disconnects, the lobby's lists empty and the server log
// says so.
void LeaveLobby();

// While hosting the lobby, hands the whole ban list to the listener ("Updating the ban list...").
void SendBanListToPeer();

// Records a ban of bannedId (name, IP text) by bannerId for days (1, 7; anything else for ever).
// On the lobby server the ban is written to the ban list and the activity log and the IP is
// refused at once; on a client the request goes to the server, which carries it out and logs it.
void IssueBan(int bannerId, int bannedId, const char* ip, int days, const char* name);

// The host side of a failed proxy-need test: the stored result becomes 2, the hosting window's
// proxy switch comes on with the result in its note, and the server log says that hosting needs
// the proxy server; the test no longer runs.
void HostProxyTestFailure();

// The end of a proxy-need test on the hosting window: the proxy switch off after a success and on
// after a failure, the note, "Host a game!" enabled again, and the test button enabled as given.
void ShowProxyTestOutcome(bool succeeded, bool isTestButtonEnabled);
