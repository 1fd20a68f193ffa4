// The table's views that the screens build and hold: the table view, the two zone viewers and the
// reveal windows' revealed views. The table reaches them through its hooks.
#pragma once

class RevealedViewportClass;
class TableViewportClass;
class ZoneViewportClass;

// The game window's table view; null before it is built.
TableViewportClass* TableViewWidget();
// The zone viewer under the table and the right area's; null before they are built.
ZoneViewportClass* ZoneViewerWidget();
ZoneViewportClass* RightZoneViewerWidget();
// The revealed view of reveal window i (0 to 9); null for another i or a window not built.
RevealedViewportClass* RevealedViewWidget(int i);

// Installs the table's hooks that the game window's screens answer: its views, its buttons, labels
// and tabs, the notes window, the reveal windows' arrangement and the preferences.
void InstallGameWindowTableHooks();
