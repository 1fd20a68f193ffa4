// The program's default ports (a game host listens on the game port, the lobby server on the
// lobby port) and the reading of the port fields.
#pragma once

#include <string>

inline constexpr int kDefaultGamePort = 25710;
inline constexpr int kDefaultLobbyPort = 25711;

// What a port field says when it holds a number no port can have.
inline constexpr char kPortOutOfRangeText[] = "The port must be a number from 1 to 65535.";

// The port a field's text names: fallback when the text is no number (empty, letters), -1 when it
// is a whole number outside 1-65535.
inline int ReadPortText(const std::string& text, int fallback)
{
    const size_t sign = text.size() > 0 && text[0] == '-' ? 1 : 0;
    if (text.size() == sign || text.find_first_not_of("0123456789", sign) != std::string::npos)
        return fallback;
    const size_t first = text.find_first_not_of('0', sign);
    if (sign == 1 || first == std::string::npos || text.size() - first > 5)
        return -1;
    const int port = std::stoi(text.substr(first));
    return port <= 65535 ? port : -1;
}
