// The command language's hook table: what the commands, and the libraries between them and a
// function's owner, ask of the subsystems above them. The program's wiring installs it
// (app/CommandHooks.cpp); tests install fakes.
#pragma once

#include "core/Hooks.h"

#include <string>

struct CommandHooks
{
    // ---- The lobby (server/Server.h) ----

    // "/netlog": the lobby listener's packet log on or off.
    void (*SetLobbyPacketLog)(bool on, const char* fileName) = MissingHook<"SetLobbyPacketLog">;
    // Lobby chat: whether the lobby client is connected, the local user's lobby id (-1 before the
    // login completed), whether this program runs the lobby server, the server log line of a
    // chat line, the server's chat log and the send itself (ServerClass::SendChat).
    bool (*IsLobbyConnected)() = MissingHook<"IsLobbyConnected">;
    int (*GetLobbyClientId)() = MissingHook<"GetLobbyClientId">;
    bool (*IsHostingLobby)() = MissingHook<"IsHostingLobby">;
    void (*ComposeLobbyChatLine)(const char* text, int speakerId, int addresseeId, char kind,
                                 std::string& out) = MissingHook<"ComposeLobbyChatLine">;
    void (*WriteLobbyChatLog)(const char* line) = MissingHook<"WriteLobbyChatLog">;
    void (*SendLobbyChat)(const char* text, char kind, int addresseeId) = MissingHook<"SendLobbyChat">;
    // "/serverconnect" and "/disconnectserver".
    void (*ConnectToLobbyServer)() = MissingHook<"ConnectToLobbyServer">;
    void (*DisconnectFromServer)() = MissingHook<"DisconnectFromServer">;
    // "/serveruserlog": the user log's interval in seconds (0 or less stops it); a running log
    // writes its next entry on the next pass.
    void (*SetServerUserLog)(int seconds) = MissingHook<"SetServerUserLog">;

    // ---- The screens (screens/ProgramActions.h, screens/WindowLayout.h, screens/preferences/PluginPage.h,
    // screens/lobby/HostJoinWindows.h) ----

    // "/loadzonemat IMAGEFILE".
    void (*LogCommandLoadZoneMat)(const char* command) = MissingHook<"LogCommandLoadZoneMat">;
    // "/loadplaymat": the state's playmat name becomes the table's background.
    void (*ApplyPlaymatImage)() = MissingHook<"ApplyPlaymatImage">;
    // "/fix": the game view's panels get heights that hold the log in whole lines.
    void (*FixPanelHeights)() = MissingHook<"FixPanelHeights">;
    // "/host" and "/join": the Game Hosting Menu and Join a Game by IP windows
    // (screens/lobby/HostJoinWindows.h).
    void (*ShowHostGameWindow)() = MissingHook<"ShowHostGameWindow">;
    void (*ShowJoinGameByIpWindow)() = MissingHook<"ShowJoinGameByIpWindow">;
    // The legacy program's "/update URL": the plug-in page's update from an update list's address.
    void (*UpdatePluginFromURL)(const char* url) = MissingHook<"UpdatePluginFromURL">;

    // ---- The main window's widgets (screens/gamewindow/LogFields.h, screens/deckeditor/DeckEditorPanels.h,
    // screens/Screens.h) ----

    // "/clear": the game log field empties.
    void (*ClearGameLogField)() = MissingHook<"ClearGameLogField">;
    // "/log": the game log field's lines go to the text file at path.
    void (*SaveGameLogField)(const char* path) = MissingHook<"SaveGameLogField">;
    // "/outputlanguage": the texts of the main window's widgets go to LanguageTranslation.txt.
    void (*WriteWindowLanguageFile)() = MissingHook<"WriteWindowLanguageFile">;
    // Whether the deck editor has a list for deck zone zone.
    bool (*HasDeckEditorZoneList)(int zone) = MissingHook<"HasDeckEditorZoneList">;

    // ---- The deck editor (screens/deckeditor/DeckSaveActions.h) ----

    // Puts the cards (indices into the plug-in's database) into the deck editor: in place of the
    // selected deck zone's list, or added to the card pool's list; then the deck is rebuilt from
    // the lists and the editor refreshed.
    void (*CopyCardsToDeckEditor)(const int* cards, int count, bool toCardPool) = MissingHook<"CopyCardsToDeckEditor">;
};

extern CommandHooks gCommandHooks;
