// What the log writers' callers ask beyond the logs themselves: log lines and chat to the other
// players, the speaker prefix of lobby chat lines and the log fields' button callbacks. They call
// the game, the lobby and the sounds, so the program's wiring defines them
// (app/LogWriterActions.cpp).
#pragma once

#include <string>

// Button callback: empties the plug-in log, writes "Plugin log cleared." and requests a redraw.
void ClearPluginLogFunction();

// ---- Lines to the other players ----

// The game client sends text as a log line (game message kind 61) from the own id to the own id,
// broadcast.
void SendLogLineToPeers(const std::string& text);

// SendLogLineToPeers for a C text.
void SendLogTextToPeers(const char* text);

// ---- Chat ----

// Turns a typed chat text into a game-log line, a chat sound and the messages that carry it.
// text is trimmed in place; with a speaker (player id 0 or more) the line starts with the
// speaker's name and ": ", and a sound file named in the text is played, recorded among the
// recent outgoing sounds and sent to the others instead of the chat (no line is written when
// nothing but the sound name was typed). Returns the trimmed text's length; 0 when it is empty.
int SendChatLine(char* text, int playerId, int cardId, int cardNamePos);

// ---- Lobby chat prefixes ----

// The outgoing lobby chat line in out (emptied first, cut to 250 characters): kind 'C' gives the
// speaker's name, ": " and the text; kind 'P' (only while this program has a lobby client id) the
// speaker's name, " (to ", "you" or the addressee's name, "): " and the text; any other kind the
// text alone. Names come from the lobby member list.
void ComposeServerChatPrefix(const char* text, int speakerId, int addresseeId, char kind, std::string& out);

// As ComposeServerChatPrefix for a received line, except that kind 'P' gives the speaker's name,
// " (on server):" and the text directly after the colon.
void ComposeServerChatPrefixReceived(const char* text, int speakerId, int addresseeId, char kind, std::string& out);
