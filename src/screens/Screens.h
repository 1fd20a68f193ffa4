// The application's screens: building the windows into the state object and the program-wide
// actions. The layers below reach the screens through their hook tables (core/CoreHooks.h and the
// others).
#pragma once

class ViewportClass;

// (Re)builds every window into the screens' widget pointers under a new root viewport,
// loads the pictures the windows show and installs the screens' rules in the widget layer (the
// developer's hosting key, the lists' wheel lock and the frame's overlays). Ends on the game
// table view, or on the preferences with the other view tabs disabled when no plug-in is loaded.
void BuildAllWindows();
// The root's children in drawing order: the five views, the Game Hosting and Join-by-IP windows,
// the main menu layer, the Edit Notes and file browser windows, ten reveal windows and the
// message box.
void BuildMainWindowLayout(ViewportClass* root);
// The game table view's left column, centre area and right area with the resize bars between.
void BuildGameViewAreas(ViewportClass* view);
// The card preview image at (0, 0) of pane.
void BuildCardPreviewImage(ViewportClass* pane);

// The texts of the main window's widgets go to LanguageTranslation.txt ("/outputlanguage").
void WriteMainWindowLanguageFile();

// Switches the main window to view (a MainView of core/MainViews.h); the deck editor's wheel lock
// is let go.
void SetMainWindowView(int view);
// Hides the five views of the main window, then shows view when it exists.
void ShowMainWindowPanel(int view);
// ShowPreferencesPage and RefreshPreferencesPage are in screens/preferences/PreferencesWindow.h.
// The profile page's fields show the state's profile player.
void ShowSelectedPlayerProfile();

// Show or hide the canned-message buttons (ShowTableToolButtons is the table area's).
void ShowCannedMessageButtons(bool visible);

// The start-up step that is run again for another plug-in: loads the preferences, selects deck
// superzone 0, loads recent plug-in 0 (setting the plug-in-loaded flag) or resets the plug-in's
// definitions (clearing it), loads recent skin 0 ("default" when there is none) and builds the
// pop-up menus.
void LoadPreferencesAndPlugin();

// Replaces the plug-in object, loads the preferences and the plug-in, rebuilds and lays out the
// windows and runs the plug-in's start-up commands.
void ReloadPluginAndRebuildWindows();

// The program actions (LoadPluginByName, AddLocalPlayerRecord, ...) are in screens/ProgramActions.h,
// the cursors (CreateCustomCursors) in screens/input/CustomCursors.h, the activity marks in
// screens/gamewindow/PanelRefreshers.h.
// The Join-by-IP window's address: the most recent direct-game address, or this machine.
void FillJoinAddressField();
// The card size the local player announces: the plug-in's card back, else 200 x 285.
void SetLocalPlayerCardSize();
// Applies the saved deck-list options to the built deck lists.
void ReapplyDeckListOptions();
