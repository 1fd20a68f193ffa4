// The lobby state's hook table: what it asks of the screens above it (the Server tab's status
// line and its count of unseen chat lines). The program's wiring installs it
// (app/ServerHooks.cpp); tests install stand-ins.
#pragma once

#include "core/Hooks.h"

struct ServerHooks
{
    // Shows the server status line for numUsers lobby members (screens/StatusLines.h).
    void (*SetServerStatusLine)(int numUsers) = MissingHook<"SetServerStatusLine">;
    // Shows the count of lobby chat lines not yet seen on the Server tab (screens/PanelRefreshers.h).
    void (*RefreshUnseenServerChatCount)() = MissingHook<"RefreshUnseenServerChatCount">;

    // ---- The server view: the Connect to Server menu and the server log panel ----

    // ---- The lobby columns: player info, player list and game list ----

    // ---- Games joined and closed from the lobby ----
};

extern ServerHooks gServerHooks;
