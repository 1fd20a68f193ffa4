// The server log panel: the running log of lobby chat and server messages, the chat input under
// it, and the server's own commands typed there.
#pragma once

#include <string>

class ViewportClass;

// Builds the panel's widgets in panel (the server view's bottom part).
void BuildServerLogPanel(ViewportClass* panel);
// Places the log field and the input row for a panel this high.
void FitServerLogPanel(int height);

// Enter in the chat input: a server command, a whisper to the chosen member, or room chat.
void ServerChatEnterFunction();
// Runs text typed into the chat input (not empty) as ServerChatEnterFunction does.
void RunServerChatLine(const std::string& text);

// The chat input's keys: "/w name" and its kin choose the whisper partner.
void ServerChatKeyFunction();
// The "x" button: whispering ends.
void StopWhisperingFunction();
// The "x" button and the whisper label follow the lobby's whisper partner.
void RefreshWhisperWidgets();

// A click on the log gives the keyboard focus to the chat input.
void ServerLogClickFunction();
// Writes the whole log to secure/ServerChatLogDump.txt, then says so in the log.
void SaveServerLogFunction();
void ClearServerLogFunction();
void ToggleServerChatLogFunction();
void ScrollServerLogFunction(int* total, int* position, int* visible);

// While this program runs the lobby server: the notice shows in the game list and goes to every
// member.
void BroadcastServerNotice(const char* text);
// Room chat to everybody in the lobby.
void SendServerChatToAll(const char* text);

// The dump file of SaveServerLogFunction.
inline constexpr const char* kServerLogDumpPath = "secure/ServerChatLogDump.txt";
