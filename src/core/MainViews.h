// The main window's views: the numbers the state object keeps as its current screen.
#pragma once

enum MainView : int {
    kGameTableView = 0,
    kDeckEditorView = 1,
    kLobbyView = 2,
    kPreferencesView = 4,
};
