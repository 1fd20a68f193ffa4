// Chat in the game log: chat lines, "/say", whispers to a seat and the canned-message buttons.
#pragma once

#include <string>

// Turns a typed chat text into a game-log line, a chat sound and the messages that carry it.
// text is trimmed in place; with a speaker (player id 0 or more) the line starts with the
// speaker's name and ": ", and a sound file named in the text is played, recorded among the
// recent outgoing sounds and sent to the others instead of the chat (no line is written when
// nothing but the sound name was typed). Returns the trimmed text's length; 0 when it is empty.
int SendChatLine(char* text, int playerId, int cardId, int cardNamePos);

// Writes text as a chat line of speakerId (-1: a line without a speaker name, as announcements
// are composed in full) and sends it to the table (SendChatLine); then a redraw.
void SendChat(const char* text, int speakerId);
void SendChatString(const std::string& text, int speakerId);

// "/say TEXT": TEXT as the local player's chat line.
void LogCommandSay(const char* command);
// "/s TEXT" runs as "/say TEXT".
void LogCommandS(const char* command);
// "/whisper S M": M to the player in seat S ("0" also names seat 1, "10" seat 10) alone; the
// local log shows "<you> (to <them>): M", the addressee's "<you> (to you): M".
void LogCommandWhisper(const char* command);
// "/w ..." and "/t ..." run as "/whisper ..."; "/tell ..." too.
void LogCommandW(const char* command);
void LogCommandTell(const char* command);

// Sends a canned message's text as its button does: a "!label!rest" runs rest as a command chain,
// a "/" text runs as one, any other text is chat; an empty text does nothing.
void SendCannedMessage(const std::string& text);

// Lobby chat to the whole room (addresseeId -1, kind 'C') or to one member ('P'): the line goes
// to the server log (and the server's chat log when this program runs the lobby), the text, cut
// to 250 characters, to the lobby while it is connected.
void SendServerChat(const char* text, int addresseeId);
