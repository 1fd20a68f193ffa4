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

    // ---- The reveal windows (game/RevealWindows.h) ----

    // The first existing, shown reveal window (0 to 9) whose rectangle holds (x, y); -1 when none.
    int (*FindRevealWindowAt)(int x, int y) = MissingHook<"FindRevealWindowAt">;
    // The window of reveal window slot (0 to 9); null while it is not built.
    ObjectClass* (*RevealWindow)(int slot) = MissingHook<"RevealWindow">;
    // After a change of the window's size: stacked again when one lies outside the window or two
    // shown ones overlap, and every shown one moved back inside the window.
    void (*ArrangeRevealWindows)() = MissingHook<"ArrangeRevealWindows">;
    void (*KeepAllRevealWindowsOnScreen)() = MissingHook<"KeepAllRevealWindowsOnScreen">;

    // ---- Table play (screens/CardViewer.h, table/Screenshots.h) ----

    // The card preview's text box of the game table and of the deck editor, drawn after the card
    // back or in place of a missing image.
    void (*FitCardPreviewImage)(int y) = MissingHook<"FitCardPreviewImage">;
    void (*FitZoomCardPreviewImage)(int y) = MissingHook<"FitZoomCardPreviewImage">;
    // Saves the frame drawn so far as a screenshot of the loaded plug-in; name gets the file's name.
    void (*SaveScreenshot)(const void* unused, bool quiet, std::string& name) = MissingHook<"SaveScreenshot">;

    // ---- The deck editor (screens/TiledCards.h) ----

    // Fits the tiled zoom to the tiled viewer's width.
    void (*FitTiledCardZoom)() = MissingHook<"FitTiledCardZoom">;

    // ---- The lobby (server/LobbyActions.h) ----

    // True while this program hosts the lobby server.
    bool (*IsHostingLobbyServer)() = MissingHook<"IsHostingLobbyServer">;

    // ---- The screens (screens/Overlays.h, screens/WindowLayout.h) ----

    // Lays the phase buttons out in a column, or in a row when the column would leave the window.
    void (*ChoosePhaseOrientation)() = MissingHook<"ChoosePhaseOrientation">;
    // Places all panels of the main window from the window size and the panel sizes.
    void (*LayoutMainWindow)() = MissingHook<"LayoutMainWindow">;
    // Keeps the main menu bar's right-area toggle at the bar's right end.
    void (*PlaceRightAreaToggle)() = MissingHook<"PlaceRightAreaToggle">;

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
