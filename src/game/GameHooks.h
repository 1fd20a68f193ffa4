// The game's hook table: what the game, and the libraries between it and a function's owner, ask
// of the subsystems above them. The program's wiring installs it (app/GameHooks.cpp); tests
// install fakes.
#pragma once

#include "core/Hooks.h"

struct GameHooks
{
    // ---- The game window's panels, refreshed after the game changes (screens/PanelRefreshers.h,
    // screens/TableCallbacks.h) ----

    void (*RefreshDeckCountLabels)() = MissingHook<"RefreshDeckCountLabels">;
    void (*RefreshZonePanels)() = MissingHook<"RefreshZonePanels">;
    void (*RefreshZoneViewers)() = MissingHook<"RefreshZoneViewers">;
    void (*RefreshZoneVisibilityButtons)() = MissingHook<"RefreshZoneVisibilityButtons">;
};

extern GameHooks gGameHooks;
