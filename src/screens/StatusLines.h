// The status lines of the game and of the lobby, shown on the main window.
#pragma once

#include <string>

// "Game: offline" for 0 players; "Game: hosting " and the number when this side hosts; else
// "Game, players: " and the number.
std::string FormatGameStatusLine(int numPlayers, bool isHost);
// "Server: disconnected" when the lobby connection is not up; else "Server:" and the number
// (" no" for 0), then " hosted" when this side runs the lobby server or " people" otherwise.
std::string FormatServerStatusLine(int numUsers, bool isActive, bool isHost);

// SetGameStatusLine and SetGameStatusText, which the game calls, are declared with the game's
// services. The game status line last shown.
const std::string& GetGameStatusText();
// Shows the server status line for numUsers users of the lobby.
void SetServerStatusLine(int numUsers);
