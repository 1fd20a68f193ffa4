// The main window's views: the numbers the state object keeps as its current screen, and the
// switch between them, which the screens define.
#pragma once

enum MainView : int
{
    kGameTableView = 0,
    kDeckEditorView = 1,
    kLobbyView = 2,
    kPreferencesView = 4,
};

// Switches the main window to view (a MainView); the deck editor's wheel lock is let go.
void SetMainWindowView(int view);
