// The writers that add lines to the program's logs.
#pragma once

#include <string>

// Adds a line to the game log: text cut to its first 250 characters, the speaker's player id
// (-1 for a system line), a card id (-1 for none) and where in the text the card's name goes.
void WriteGameLogLine(const char* text, int playerId, int cardId, int cardNamePos);

// WriteGameLogLine with no speaker and no card.
void WriteGameLog(const char* text);

// WriteGameLog for a standard string.
void WriteGameLogString(const std::string& text);

// Adds a line to the server log (the lobby's log panel).
void WriteServerLog(const char* text);

// WriteServerLog for a standard string.
void WriteServerLogString(const std::string& text);

// Adds a line to the plug-in log.
void WritePluginLog(const char* text);

// WritePluginLog for a standard string.
void WritePluginLogString(const std::string& text);
