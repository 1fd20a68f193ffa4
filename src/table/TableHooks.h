// The table's hook table: what the table, and the libraries between it and a function's owner,
// ask of the subsystems above them. The program's wiring installs it (app/TableHooks.cpp); tests
// install fakes.
#pragma once

#include "core/Hooks.h"

struct PopupMenu;
class RevealedViewportClass;
class TableViewportClass;
class ZoneViewportClass;

struct TableHooks
{
    // ---- The views the screens build and hold (screens/tableview/TableViews.h) ----

    // The game window's table view, the zone viewer under the table, the right area's zone viewer
    // and the revealed view of reveal window i (0 to 9); null while it does not exist.
    TableViewportClass* (*TableView)() = MissingHook<"TableView">;
    ZoneViewportClass* (*ZoneViewer)() = MissingHook<"ZoneViewer">;
    ZoneViewportClass* (*RightZoneViewer)() = MissingHook<"RightZoneViewer">;
    RevealedViewportClass* (*RevealedView)(int i) = MissingHook<"RevealedView">;

    // ---- The pop-up menus the screens show, built from the table's menu data ----

    // Every shown menu is gone, none open: the table's menus are being built anew.
    void (*ClearPopupMenus)() = MissingHook<"ClearPopupMenus">;
    // The shown menu numbered menu.id (made when there is none) takes menu's callback, rows and
    // row limit.
    void (*ShowPopupMenu)(const PopupMenu& menu) = MissingHook<"ShowPopupMenu">;

    // ---- The preferences ----

    // Writes the preferences file (prefs/Preferences.h).
    void (*SavePreferences)() = MissingHook<"SavePreferences">;

    // ---- The table area's buttons, refreshed after the marks or a viewer's fan mode changed
    // (screens/tableview/TableCallbacks.h) ----

    void (*RefreshEraseMarksButton)() = MissingHook<"RefreshEraseMarksButton">;
    void (*RefreshZoneFanButton)() = MissingHook<"RefreshZoneFanButton">;
    // The Mark button shows whether the marking tool is on; the stand button whether cards are
    // drawn standing.
    void (*RefreshMarkButton)() = MissingHook<"RefreshMarkButton">;
    void (*RefreshStandButton)() = MissingHook<"RefreshStandButton">;
    // Every card-function and table tool button shows unselected; the table tool buttons alone.
    void (*UntoggleToolButtons)() = MissingHook<"UntoggleToolButtons">;
    void (*UntoggleTableToolButtons)() = MissingHook<"UntoggleTableToolButtons">;
    // The card-function button under the mouse toggles and every other tool button shows
    // unselected; true when it now shows selected, false with none under the mouse.
    bool (*ToggleCardFunctionButtonUnderMouse)() = MissingHook<"ToggleCardFunctionButtonUnderMouse">;

    // ---- The game window's widgets that the table reads or that show its settings ----

    // The phase button of phase shows unselected (screens/gamewindow/TurnAndPhaseLabels.h).
    void (*DeselectPhaseButton)(int phase) = MissingHook<"DeselectPhaseButton">;
    // The stat panel's label of global statistic i, and of player statistic j in seat's box,
    // shows value (screens/gamewindow/StatCallbacks.h).
    void (*ShowGlobalStatLabel)(int i, int value) = MissingHook<"ShowGlobalStatLabel">;
    void (*ShowSeatStatLabel)(int seat, int j, int value) = MissingHook<"ShowSeatStatLabel">;

    // The "Text:" switch of the stats area shows whether the card text box stays on
    // (screens/gamewindow/PanelRefreshers.h).
    void (*RefreshSideTextSwitch)() = MissingHook<"RefreshSideTextSwitch">;
    // Shows or hides the Edit Notes window (screens/tableview/EditNotesWindow.h).
    void (*ToggleEditNotesWindow)() = MissingHook<"ToggleEditNotesWindow">;
    // The text of the Edit Notes window's field; "" while there is none (screens/tableview/EditNotesWindow.h).
    const char* (*EditNotesText)() = MissingHook<"EditNotesText">;
    // The seat whose zone tab of zone has the mouse over it, and the game zone of the zone tab of
    // a viewer or a seat under the mouse; -1 for none (screens/gamewindow/SeatPanels.h).
    int (*SeatOfZoneTabUnderMouse)(int zone) = MissingHook<"SeatOfZoneTabUnderMouse">;
    int (*GameZoneTabUnderMouse)() = MissingHook<"GameZoneTabUnderMouse">;
    // True while the preferences' key bindings page shows (screens/preferences/KeyBindingsPage.h).
    bool (*IsKeyBindingsPageShown)() = MissingHook<"IsKeyBindingsPageShown">;
    // The table tool labels: the zoom label shows percent, the scale and tilt labels the table's
    // card scale and tilt (screens/gamewindow/PanelRefreshers.h).
    void (*ShowZoomLabelPercent)(int percent) = MissingHook<"ShowZoomLabelPercent">;
    void (*RefreshScaleLabel)() = MissingHook<"RefreshScaleLabel">;
    void (*RefreshTiltLabel)() = MissingHook<"RefreshTiltLabel">;
    // The reveal windows stacked again when two shown ones meet or one lies beyond the window,
    // after a saved game restored its reveals (screens/tableview/RevealWindows.h).
    void (*ArrangeRevealWindows)() = MissingHook<"ArrangeRevealWindows">;

    // ---- The mouse cursor (screens/input/CustomCursors.h) ----

    // Shows cursor 0 (normal), 1 (carried cards over a zone button) or 2 (carrying cards).
    void (*SetCustomCursor)(int cursor) = MissingHook<"SetCustomCursor">;

    // ---- What the table menu and the seat menus run above the table ----

    // The "/draw" command's handler with the whole command text (commands/PlayCommands.h).
    void (*DrawCardsCommand)(const char* command) = MissingHook<"DrawCardsCommand">;
    // Opens recent deck index into the deck editor and loads it into the player in seat
    // (screens/gamewindow/SeatMenus.h).
    void (*LoadRecentDeckForSeat)(int seat, int index) = MissingHook<"LoadRecentDeckForSeat">;
    // Shows the player in seat on the preferences' Player Profile page (screens/gamewindow/SeatMenus.h).
    void (*ShowSeatPlayerProfile)(int seat) = MissingHook<"ShowSeatPlayerProfile">;
};

extern TableHooks gTableHooks;
