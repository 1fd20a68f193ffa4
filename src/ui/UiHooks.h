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

    // ---- The reveal windows (screens/RevealWindows.h) ----

    void (*ArrangeRevealWindows)() = MissingHook<"ArrangeRevealWindows">;
    int (*FindRevealWindowAt)(int x, int y) = MissingHook<"FindRevealWindowAt">;
};

extern UiHooks gUiHooks;
