// Log lines to the other players: a line of the local game log that every seat writes too.
#pragma once

#include <string>

// The game client sends text as a log line (game message kind 61) from the own id to the own id,
// broadcast.
void SendLogLineToPeers(const std::string& text);

// SendLogLineToPeers for a C text.
void SendLogTextToPeers(const char* text);
