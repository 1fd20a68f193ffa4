// The hosting and joining actions of the Game Hosting Menu's "Host a game!" button and of the
// join window's "Connect to game host by IP!" button, with the fields they read, and the
// requester's side of the proxy-need test.
#pragma once

#include <string>

// The longest game password, the same for the host's field and the joiner's: a longer one is
// refused, never cut, since a cut password would silently differ from the one the other side typed.
inline constexpr int kMaxGamePasswordLength = 13;

// True, after telling the user in a message box, when password is longer than
// kMaxGamePasswordLength.
bool RefuseOverlongPassword(const std::string& password);

// What the Game Hosting Menu holds.
struct GameHostingFields
{
    std::string name;
    std::string password;
    // The seat pull-down's choice, "2" to "10".
    std::string seats = "2";
    // The port field; 25710 when it holds no number.
    std::string port;
    bool isAdvertised = false;
    bool isAdvertiseEnabled = false;
    bool isUsingProxy = false;
};

// What the join window holds.
struct JoinGameFields
{
    std::string address;
    std::string port;
    std::string password;
};

// The fields as the two windows' controls hold them now; a control that is not built reads as
// empty (the seats as "2", the switches as off).
GameHostingFields ReadGameHostingFields();
JoinGameFields ReadJoinGameFields();

// The port a port field names: the default game port 25710 when it holds no number, -1 when its
// number lies outside 1-65535.
int ReadGamePortField(const std::string& text);
// True, with a message box that says so, when the port field's number lies outside 1-65535.
bool RefuseImpossiblePort(const std::string& text);
// The seat count the seat pull-down names: 2 to 10, else 2.
int ReadSeatChoice(const std::string& text);

// "Run Proxy Need Test": refused (with a message) without the lobby, with a game connection or
// within 90 seconds of the last test; otherwise the game host starts in test mode on the hosting
// window's port, and the lobby server tries to reach it.
void RunProxyNeedTestFunction();
// The host and join actions of the Game Hosting Menu and Join a Game by IP windows.
void HostGameFunction();
// Hosting with "Use proxy server?" on while in the lobby: the hosting window closes and, when the
// game is to be advertised, the lobby server is asked for a proxy game (refused with a line while
// this program is outdated). The server's grant puts this side into the game.
void RequestProxyGame(const GameHostingFields& fields);
void JoinGameByIPFunction();
