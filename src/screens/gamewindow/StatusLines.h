// The status lines of the game and of the lobby, shown as the Game and Server tabs' captions.
#pragma once

#include <string>

// "Game: offline" for 0 players; "Game: hosting " and the number when this side hosts; else
// "Game, players: " and the number.
std::string FormatGameStatusLine(int numPlayers, bool isHost);
// "Server: disconnected" when the lobby connection is not up; else "Server:" and the number
// (" no" for 0), then " hosted" when this side runs the lobby server or " people" otherwise.
std::string FormatServerStatusLine(int numUsers, bool isActive, bool isHost);

// Shows the game status line for numPlayers players and asks for a redraw.
void SetGameStatusLine(int numPlayers);
// Shows text as the game status line.
void SetGameStatusText(const char* text);
// The game status line last shown.
const std::string& GetGameStatusText();
// Shows the server status line for numUsers users of the lobby.
void SetServerStatusLine(int numUsers);
