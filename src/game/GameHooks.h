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

    // ---- The game window's seats, status line and Game tab marks (screens/SeatPanels.h,
    // screens/GamePanels.h, screens/PanelRefreshers.h, screens/StatusLines.h) ----

    void (*RefreshSeats)() = MissingHook<"RefreshSeats">;
    void (*RefreshPlayerSelectors)() = MissingHook<"RefreshPlayerSelectors">;
    void (*HideSeatStatusWidgets)() = MissingHook<"HideSeatStatusWidgets">;
    void (*LayoutSeatPanels)(int count) = MissingHook<"LayoutSeatPanels">;
    void (*RefreshPlayerPanels)() = MissingHook<"RefreshPlayerPanels">;
    void (*SetGameStatusLine)(int numPlayers) = MissingHook<"SetGameStatusLine">;
    void (*SetGameStatusText)(const char* text) = MissingHook<"SetGameStatusText">;
    void (*ShowGameConnectionWidgets)(bool shown) = MissingHook<"ShowGameConnectionWidgets">;
    void (*RefreshUnseenGameChatCount)() = MissingHook<"RefreshUnseenGameChatCount">;
    void (*SpinGameActivityIndicator)() = MissingHook<"SpinGameActivityIndicator">;

    // ---- The reveal windows, which follow their slots (screens/RevealWindows.h) ----

    // Whether window i is shown: the window's own flag, or the slot's while the window is not built.
    bool (*IsRevealWindowShown)(int i) = MissingHook<"IsRevealWindowShown">;
    void (*ShowRevealWindow)(int i, bool shown) = MissingHook<"ShowRevealWindow">;
    void (*PlaceRevealWindows)() = MissingHook<"PlaceRevealWindows">;
    void (*SetupRevealWindow)(int i, int revealerId, int owner, int zone, int numViewers, const int* viewers,
                              bool fromTop, int count) = MissingHook<"SetupRevealWindow">;
};

extern GameHooks gGameHooks;
