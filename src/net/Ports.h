// The program's default ports: a game host listens on the game port, the lobby server on the
// lobby port.
#pragma once

inline constexpr int kDefaultGamePort = 25710;
inline constexpr int kDefaultLobbyPort = 25711;
