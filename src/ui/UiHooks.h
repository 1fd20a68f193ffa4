// The widget layer's hook table: what the widgets, their input routing and the libraries between
// them and a function's owner ask of the subsystems above. The program's wiring installs it
// (app/UiHooks.cpp); tests install fakes.
#pragma once

#include "core/Hooks.h"

#include <string>

class ObjectClass;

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

    // ---- The game (game/GameQueries.h) ----

    // Whether the local user gets the table's popup menus (a watcher does not).
    bool (*MayOpenGameMenus)() = MissingHook<"MayOpenGameMenus">;

    // ---- The zone menus' "Reveal to" submenus, fitted to the game's players before a zone tab
    // opens its menu (table/ZoneMenus.h) ----

    void (*LabelPlayerZoneRevealToMenu)() = MissingHook<"LabelPlayerZoneRevealToMenu">;
    void (*LabelSharedZoneRevealToMenu)() = MissingHook<"LabelSharedZoneRevealToMenu">;

    // ---- The reveal windows (game/RevealWindows.h) ----

    // The first existing, shown reveal window (0 to 9) whose rectangle holds (x, y); -1 when none.
    int (*FindRevealWindowAt)(int x, int y) = MissingHook<"FindRevealWindowAt">;
    // The window of reveal window slot (0 to 9); null while it is not built.
    ObjectClass* (*RevealWindow)(int slot) = MissingHook<"RevealWindow">;
    // After a change of the window's size: stacked again when one lies outside the window or two
    // shown ones overlap, and every shown one moved back inside the window.
    void (*ArrangeRevealWindows)() = MissingHook<"ArrangeRevealWindows">;
    void (*KeepAllRevealWindowsOnScreen)() = MissingHook<"KeepAllRevealWindowsOnScreen">;

    // ---- Table play (screens/GamePanels.h, screens/CardViewer.h, table/Screenshots.h) ----

    // For a seat stats box (identifier 11 to 20) of a seat in the game, selects the stat name label
    // of row and deselects the others (row -1 deselects all); other identifiers do nothing.
    void (*SelectSeatZoneButton)(int identifier, int row) = MissingHook<"SelectSeatZoneButton">;
    // Saves the frame drawn so far as a screenshot of the loaded plug-in; name gets the file's name.
    void (*SaveScreenshot)(const void* unused, bool quiet, std::string& name) = MissingHook<"SaveScreenshot">;

    // ---- The two zone panes (screens/TableCallbacks.h) ----

    // Points a zone pane (0 under the table, 1 the right area's) at zone of the player in seat;
    // nothing for an empty seat.
    void (*ShowSeatZoneInPane)(int pane, int seat, int zone) = MissingHook<"ShowSeatZoneInPane">;

    // ---- The deck editor (screens/DeckEditorSelections.h, screens/TiledCards.h) ----

    // Drops the selected line of the deck editor's list which; -1 of every list.
    void (*ClearDeckEditorSelections)(int which) = MissingHook<"ClearDeckEditorSelections">;
    // Fits the tiled zoom to the tiled viewer's width.
    void (*FitTiledCardZoom)() = MissingHook<"FitTiledCardZoom">;

    // ---- The screens (screens/GamePanels.h, screens/Overlays.h, screens/WindowLayout.h) ----

    // A key pressed over a seat stats box: changes or resets the hovered stat.
    void (*StatFieldKeyFunction)(int identifier, int row, int keySymbol) = MissingHook<"StatFieldKeyFunction">;
    // Lays the phase buttons out in a column, or in a row when the column would leave the window.
    void (*ChoosePhaseOrientation)() = MissingHook<"ChoosePhaseOrientation">;
    // Places all panels of the main window from the window size and the panel sizes.
    void (*LayoutMainWindow)() = MissingHook<"LayoutMainWindow">;
    // Keeps the main menu bar's right-area toggle at the bar's right end.
    void (*PlaceRightAreaToggle)() = MissingHook<"PlaceRightAreaToggle">;
};

extern UiHooks gUiHooks;
