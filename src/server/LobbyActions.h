// The user-side actions of the lobby: starting this program as the lobby server, connecting the
// lobby client, leaving the lobby, booting and banning users, handing the ban list to the
// listener, the whisper partner, ignoring users and the host side of a failed proxy-need test.
#pragma once

#include "core/Hooks.h"

#include <string>

class GameClass;

// What the lobby's actions need of the subsystems above the lobby; the program's wiring installs
// it (app/), tests install their own.
struct LobbyActionHooks
{
    // Reads secure/BotRecordPrefs.txt into the lobby state's bot settings.
    void (*ReadBotSettings)() = MissingHook<"ReadBotSettings">;
    // Saves the preferences (the recent server addresses).
    void (*SavePreferences)() = MissingHook<"SavePreferences">;
    // The server status line for that many lobby users ("Server: disconnected" while out).
    void (*SetServerStatusLine)(int numUsers) = MissingHook<"SetServerStatusLine">;
};
extern LobbyActionHooks gLobbyActionHooks;

// The port the lobby uses when the "Port:" field holds no number.
inline constexpr int kLobbyFallbackPort = 25711;

// Starts the lobby server on port: the bot settings, the accounts (and the bots when the load test
// is on) are read, the lobby state hosts, the listener listens for up to 500 connections, "You
// are hosting at %s:%i..." goes to the server log and the server view shows. The operator's own
// lobby client logs in once the listener is up. Where logins are sealed, the server's login key is
// had first: without it nothing of this happens, and the server log says why in one line.
void StartHostingServer(int port);

// Points the lobby client at the two addresses and the port (the loopback address not used) and
// connects it.
void ConnectLobbyClient(const char* wanIp, const char* lanIp, int port);

// The connect actions of the lobby view: by the address typed (it goes to the front of the recent
// server addresses; portText without a number gives 25711), and to a listed server. While the
// lobby client is active, only "You are already ..." in the server log.
void ConnectToServerByIP(const char* address, const char* portText);
void ConnectToListedServer(const char* wanIp, const char* lanIp, int port);

// Leaves the lobby: a connected proxy game is left first; on the lobby server the server closes
// (CloseLobbyServer), elsewhere the server hears that this user leaves and the lobby client
// disconnects. The notices go before the connections close, without holding up the main loop.
void DisconnectFromProxyGame();

// Closes this program's lobby server: every client is told that it closes, the listener shuts
// down (its port freed, "Closed server" in the activity log), this program no longer hosts and
// leaves the lobby. Without a running listener only the last two.
void CloseLobbyServer();

// The lobby server's own player was lost (his connection, not his leave): every client is told
// that the server closes and this side leaves the lobby, while the listener runs on for the relaunch
// watchdog, which starts a new server once the lobby has been silent long enough.
void LoseOwnLobbyPlayer();

// DisconnectFromProxyGame, for buttons and time-outs.
void DisconnectFromProxyGameAction();

// Closes the lobby side: the lobby client disconnects, the lobby's lists empty and the server log
// says so.
void LeaveLobby();

// Empties the lobby's lists (listener clients, members, games) and refreshes their views.
void ClearLobbyState();

// While hosting the lobby, hands the whole ban list to the listener's peer ("Updating the ban
// list..."): the peer's list is cleared and every banned IP added.
void SendBanListToPeer();

// Records a ban of bannedId (name, IP text) by bannerId for days (1, 7; anything else for ever).
// On the lobby server the ban is written to the ban list and the activity log and the IP is
// refused at once; on a client the request goes to the server, which carries it out and logs it.
void IssueBan(int bannerId, int bannedId, const char* ip, int days, const char* name);
// Bans the user with that id (by the IP of the user's connection on the server) and boots him.
void BanUser(int clientId, int days);
// Removes a user from the lobby: on the server the others are told and his connection closes;
// on a client the server is asked; one's own id leaves the lobby.
void BootUser(int clientId);

// The user chosen in the lobby's player list, whom the boot, ban, whisper and ignore actions act
// on; -1 none.
void SelectLobbyUser(int clientId);
int GetSelectedLobbyUser();
// The lobby's buttons on the selected user.
void BanSelectedUser(int days);
void BanForOneDayFunction();
void BanForSevenDaysFunction();
void BanPermanentlyFunction();
void BootSelectedUserFunction();
void WhisperToSelectedUserFunction();
// Puts the selected user on the ignore list or takes him off it.
void ToggleIgnoreSelectedUserFunction();
// The index of name in the lobby's ignore list (compared without regard to case), -1 when it is
// not ignored.
int FindIgnoredNameIndex(const char* name);

// The whisper partner of the lobby chat: a member's id, or -1 with an empty label.
void SetWhisperTarget(int clientId);
void ClearWhisperTarget();
int GetWhisperTarget();
// "(to <name>): " while a partner is chosen, else empty.
const std::string& GetWhisperLabelText();
// Turns a typed "/whisper ", "/tell ", "/w " or "/t " followed by a member's exact name into the
// whisper partner; returns true when the input is to be emptied (a partner was set or already
// was), false when it keeps its text.
bool ApplyWhisperCommand(const std::string& typed);

// The host side of a failed proxy-need test: the stored result becomes 2, the hosting window's
// proxy switch comes on with the result in its note, and the server log says that hosting needs
// the proxy server; the test no longer runs.
void HostProxyTestFailure();

// The three game log lines of a proxy game that this side had to leave.
void WriteProxyGameLeftLines();
// True while the game is a connected proxy game.
bool IsConnectedProxyGame(GameClass& game);
