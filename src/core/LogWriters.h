// The writers that add lines to the program's three logs (game, plug-in and server log). What
// reaches beyond the logs belongs to its owner: chat lines to the commands (commands/Chat.h), log
// lines to the other players to the game (game/PeerLogLines.h).
//
// The logs live on the main thread. A writer called from another thread (the download worker)
// queues its line; the main loop hands the queued lines to the logs once a pass through
// FlushPendingLogLines, and every writer on the main thread flushes the queue before its own line
// so the order is kept.
#pragma once

#include <string>

// Longest game-log line and composed lobby chat line; longer texts keep their first characters.
inline constexpr size_t kMaxLogLineLength = 250;

// Where the writers hand their lines: the log fields belong to the screens, which install these
// (ConnectLogFields of screens/gamewindow/LogFields.h). Until then, and for a target left null, a line is
// dropped and no redraw is requested.
struct LogTargets
{
    // Adds a line (already cut) to the game log field when it exists.
    void (*addGameLogLine)(const char* text, int playerId, int cardId, int cardNamePos);
    // Adds a line to the plug-in log field when it exists.
    void (*addPluginLogLine)(const char* text);
    // Adds a line to the server log field when it exists and, while server chat logging is on and
    // this program does not host the lobby server, to secure/ServerChatLog.txt.
    void (*addServerLogLine)(const char* text);
    // Asks for a frame.
    void (*requestRedraw)();
};

// Installs the targets of every writer.
void SetLogTargets(const LogTargets& targets);
// The targets installed now (a test driver passes the lines on after copying them).
LogTargets GetLogTargets();

// ---- Game log ----

// Adds a line to the game log: text cut to its first 250 characters, the speaker's player id
// (-1 for a system line), a card id (-1 for none) and where in the text the card's name goes.
// Requests a redraw. Nothing is added while the game-log field does not exist.
void WriteGameLogLine(const char* text, int playerId, int cardId, int cardNamePos);

// WriteGameLogLine with no speaker and no card.
void WriteGameLog(const char* text);

// WriteGameLog for a standard string.
void WriteGameLogString(const std::string& text);

// WriteGameLogLine with the speaker's player id and no card.
void WriteGameLogForPlayer(const char* text, int playerId);

// ---- Plug-in log ----

// Adds a line to the plug-in log when its field exists; no redraw.
void WritePluginLog(const char* text);

// Adds a line to the plug-in log when its field exists; always requests a redraw.
void WritePluginLogString(const std::string& text);

// ---- Server log ----

// Adds a line to the server log when its field exists. While server chat logging is on and this
// program does not host the lobby server, also appends it to secure/ServerChatLog.txt. Requests a
// redraw.
void WriteServerLog(const char* text);

// WriteServerLog for a standard string.
void WriteServerLogString(const std::string& text);

// ---- Lines from other threads ----

// Adds the lines that other threads queued, in their order, to their logs. Main thread only; the
// main loop calls it once a pass.
void FlushPendingLogLines();
