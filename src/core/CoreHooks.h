// The core's hook table: what the core, and the libraries between it and a function's owner, ask
// of the subsystems above them. The program's wiring installs it (app/CoreHooks.cpp); the core's
// tests install fakes.
#pragma once

#include "core/Hooks.h"

class StateClass;

struct CoreHooks
{
    // ---- The state object's objects of the subsystems above the core ----

    // Makes the objects the state holds from its construction on (the local player and lobby
    // entries, the game, the lobby, the grid colour, the plug-in finder list, the deck being
    // edited, the carried cards and the server list); run by the constructor.
    void (*MakeStateObjects)(StateClass& state) = MissingHook<"MakeStateObjects">;
    // Frees the heap objects the state holds and makes them anew (StateClass::CreatePluginObjects).
    void (*CreatePluginObjects)(StateClass& state) = MissingHook<"CreatePluginObjects">;
    // Frees the window tree and every object the state holds; run by the destructor.
    void (*FreeStateObjects)(StateClass& state) = MissingHook<"FreeStateObjects">;

    // ---- The screens ----

    // Shows card (an index into the plug-in's cards) in the card viewer, recording where the
    // request came from (screens/tableview/CardViewer.h).
    void (*ShowCardInViewer)(int card, int source) = MissingHook<"ShowCardInViewer">;
    // Switches the main window to view, a MainView of core/MainViews.h (screens/Screens.h); the
    // deck editor, the game and the lobby switch through here.
    void (*SetMainWindowView)(int view) = MissingHook<"SetMainWindowView">;

    // ---- The commands ----

    // Sends a chat line to the table (commands/Chat.h); the pack opening announces through here.
    int (*SendChatLine)(char* text, int playerId, int cardId, int cardNamePos) = MissingHook<"SendChatLine">;
};

extern CoreHooks gCoreHooks;
