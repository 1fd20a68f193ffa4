// The widget layer's hook table: what the widgets, the input dispatch and the libraries between
// them and a function's owner ask of the subsystems above. The program's wiring installs it
// (app/UiHooks.cpp); tests install fakes.
#pragma once

#include "core/Hooks.h"

struct UiHooks
{
    // ---- The screens' program actions ----

    // Leaves a running game and the lobby, saves the preferences and ends the process
    // (screens/ProgramActions.h).
    void (*QuitProgram)() = MissingHook<"QuitProgram">;
    // The Game Hosting Menu and Join a Game by IP windows (screens/HostJoinWindows.h).
    void (*ShowHostGameWindow)() = MissingHook<"ShowHostGameWindow">;
    void (*ShowJoinGameByIpWindow)() = MissingHook<"ShowJoinGameByIpWindow">;

    // ---- The table tool labels (screens/PanelRefreshers.h) ----

    void (*ShowZoomLabelPercent)(int percent) = MissingHook<"ShowZoomLabelPercent">;
    void (*RefreshScaleLabel)() = MissingHook<"RefreshScaleLabel">;
    void (*RefreshTiltLabel)() = MissingHook<"RefreshTiltLabel">;

    // ---- The loaded plug-in: its counts, cards, card images and function settings
    // (plugin/PluginQueries.h) ----

    int (*GetPluginNumPlayerStats)() = MissingHook<"GetPluginNumPlayerStats">;
    int (*GetPluginNumGameZones)() = MissingHook<"GetPluginNumGameZones">;
    bool (*IsPluginCardIndex)(int card) = MissingHook<"IsPluginCardIndex">;
    const char* (*GetPluginCardField)(int card, int column) = MissingHook<"GetPluginCardField">;
    void (*RequestPluginCardImage)(int card) = MissingHook<"RequestPluginCardImage">;
    int (*GetPluginCardBackImageSlot)() = MissingHook<"GetPluginCardBackImageSlot">;
    bool (*IsPluginImageSlot)(int slot) = MissingHook<"IsPluginImageSlot">;
    int (*GetPluginCardImageSlot)(int image, int card) = MissingHook<"GetPluginCardImageSlot">;
    int (*GetPluginNumCardImages)(int card) = MissingHook<"GetPluginNumCardImages">;
    bool (*ArePluginCardImagesLoaded)(int card) = MissingHook<"ArePluginCardImagesLoaded">;
    bool (*IsPluginCardImageLandscape)(int image, int card) = MissingHook<"IsPluginCardImageLandscape">;
    int (*GetPluginCounterImageSlot)(int counter) = MissingHook<"GetPluginCounterImageSlot">;
    void (*ReleasePluginCardTextures)() = MissingHook<"ReleasePluginCardTextures">;
    void (*RegeneratePluginCardTextures)() = MissingHook<"RegeneratePluginCardTextures">;
    int (*GetPluginBackVisibility)() = MissingHook<"GetPluginBackVisibility">;
    int (*GetPluginNumGeneralFunctions)() = MissingHook<"GetPluginNumGeneralFunctions">;
    int (*GetPluginNumCardFunctions)() = MissingHook<"GetPluginNumCardFunctions">;

    // ---- The plug-in's functions, run by key (table/PluginFunctionActions.h) ----

    void (*RunBoundGeneralFunction)(int i) = MissingHook<"RunBoundGeneralFunction">;
    void (*RunBoundCardFunction)(int i) = MissingHook<"RunBoundCardFunction">;
    // The built-in function that clears the table's marking lines; Escape runs it too.
    void (*ClearArrowsFunction)() = MissingHook<"ClearArrowsFunction">;
};

extern UiHooks gUiHooks;
