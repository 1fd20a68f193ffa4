// The lobby state's hook table: what it asks of the screens above it (the Server tab's status
// line and its count of unseen chat lines, the lobby's lists, the hosting window's proxy
// controls). The program's wiring installs it (app/ServerHooks.cpp); tests install stand-ins.
#pragma once

#include "core/Hooks.h"

struct ServerHooks
{
    // Shows the server status line for numUsers lobby members (screens/gamewindow/StatusLines.h).
    void (*SetServerStatusLine)(int numUsers) = MissingHook<"SetServerStatusLine">;
    // Shows the count of lobby chat lines not yet seen on the Server tab (screens/gamewindow/PanelRefreshers.h).
    void (*RefreshUnseenServerChatCount)() = MissingHook<"RefreshUnseenServerChatCount">;

    // ---- The server view: the Connect to Server menu and the server log panel ----
    // Shows the Connect to Server menu (connect true) or the lobby columns (screens/lobby/ServerView.h).
    void (*SwitchLobbyPanels)(bool connect) = MissingHook<"SwitchLobbyPanels">;
    // The Server tab's disconnect button and activity mark, shown while the lobby is connected.
    void (*ShowLobbyConnectionWidgets)(bool connected) = MissingHook<"ShowLobbyConnectionWidgets">;
    // Turns the Server tab's activity mark one step (screens/gamewindow/PanelRefreshers.h).
    void (*SpinServerActivityIndicator)() = MissingHook<"SpinServerActivityIndicator">;
    // The game list's notice label shows a broadcast.
    void (*ShowLobbyNotice)(const char* text) = MissingHook<"ShowLobbyNotice">;
    // Shows the menu's "Your Tavvikard is not the latest. Update here..." button.
    void (*ShowServerUpdateButton)() = MissingHook<"ShowServerUpdateButton">;
    // The chat input's whisper "x" and label follow the lobby's whisper partner.
    void (*RefreshWhisperWidgets)() = MissingHook<"RefreshWhisperWidgets">;

    // ---- The hosting window's proxy controls (screens/lobby/HostJoinWindows.h) ----

    // Enables or disables the proxy switch and the proxy-need test button.
    void (*EnableProxyControls)(bool toggle, bool testButton) = MissingHook<"EnableProxyControls">;
    // The end of a proxy-need test: the proxy switch off after a success and on after a failure,
    // the result in the note, "Host a game!" enabled again, and the test button enabled as given.
    void (*ShowProxyTestOutcome)(bool succeeded, bool isTestButtonEnabled) = MissingHook<"ShowProxyTestOutcome">;

    // ---- The lobby columns: player info, player list and game list ----

    // Refill the player list and the game list from the lobby's lists (screens/lobby/LobbyListPanels.h).
    void (*RefreshLobbyPlayerList)() = MissingHook<"RefreshLobbyPlayerList">;
    void (*RefreshGameListSpreadsheet)() = MissingHook<"RefreshGameListSpreadsheet">;
    // Enables the game list's buttons for the selected game.
    void (*RefreshGameListButtons)() = MissingHook<"RefreshGameListButtons">;
    // Shows or hides the game list's host, join, spectate and close buttons.
    void (*ShowLobbyGameButtons)(bool shown) = MissingHook<"ShowLobbyGameButtons">;
    // The player info shows the user's own entry again, with no member selected.
    void (*ClearSelectedLobbyPlayer)() = MissingHook<"ClearSelectedLobbyPlayer">;
    // The game list shows no game selected.
    void (*ClearGameListSelection)() = MissingHook<"ClearGameListSelection">;

    // ---- Games joined and closed from the lobby ----
};

extern ServerHooks gServerHooks;
