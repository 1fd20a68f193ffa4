// The widget layer's hook table: what the widgets, their input routing and the libraries between
// them and a function's owner ask of the subsystems above. The program's wiring installs it
// (app/UiHooks.cpp); tests install fakes.
#pragma once

#include "core/Hooks.h"

#include <string>

struct UiHooks
{
    // ---- The screens' program actions ----

    // Leaves a running game and the lobby, saves the preferences and ends the process
    // (screens/ProgramActions.h).
    void (*QuitProgram)() = MissingHook<"QuitProgram">;

    // ---- Table play (screens/CardViewer.h, table/Screenshots.h) ----

    // The card preview's text box of the game table and of the deck editor, drawn after the card
    // back or in place of a missing image.
    void (*FitCardPreviewImage)(int y) = MissingHook<"FitCardPreviewImage">;
    void (*FitZoomCardPreviewImage)(int y) = MissingHook<"FitZoomCardPreviewImage">;
    // Saves the frame drawn so far as a screenshot of the loaded plug-in; name gets the file's name.
    void (*SaveScreenshot)(const void* unused, bool quiet, std::string& name) = MissingHook<"SaveScreenshot">;

    // ---- The lobby (server/LobbyActions.h) ----

    // True while this program hosts the lobby server.
    bool (*IsHostingLobbyServer)() = MissingHook<"IsHostingLobbyServer">;

    // ---- The screens (screens/WindowLayout.h) ----

    // Lays the screens' windows out again after a change of the window's size.
    void (*LayoutResizedWindow)() = MissingHook<"LayoutResizedWindow">;

    // ---- The loaded plug-in: its counts, cards and card images (plugin/PluginQueries.h) ----

    bool (*IsPluginCardIndex)(int card) = MissingHook<"IsPluginCardIndex">;
    int (*GetPluginCardBackImageSlot)() = MissingHook<"GetPluginCardBackImageSlot">;
    bool (*IsPluginImageSlot)(int slot) = MissingHook<"IsPluginImageSlot">;
    int (*GetPluginCardImageSlot)(int image, int card) = MissingHook<"GetPluginCardImageSlot">;
    int (*GetPluginNumCardImages)(int card) = MissingHook<"GetPluginNumCardImages">;
    bool (*ArePluginCardImagesLoaded)(int card) = MissingHook<"ArePluginCardImagesLoaded">;
    bool (*IsPluginCardImageLandscape)(int image, int card) = MissingHook<"IsPluginCardImageLandscape">;
    int (*GetPluginCounterImageSlot)(int counter) = MissingHook<"GetPluginCounterImageSlot">;
    void (*ReleasePluginCardTextures)() = MissingHook<"ReleasePluginCardTextures">;
    void (*RegeneratePluginCardTextures)() = MissingHook<"RegeneratePluginCardTextures">;
    // Recent SoundShare sound i (0 to 29) sent or received; "" when there is none.
    const char* (*GetPluginRecentSound)(bool incoming, int i) = MissingHook<"GetPluginRecentSound">;
};

extern UiHooks gUiHooks;
