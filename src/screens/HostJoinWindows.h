// The Game Hosting and Join-by-IP windows.
#pragma once

class ViewportClass;

// Fill the two windows (viewports built by the window set, at the left edge under the menu bar)
// with their controls and store them in the screens' widget pointers. The earlier program's
// windows are of their own sizes (200 x 250 and 260 x 250), keeping the top edge.
void BuildJoinByIpWindow(ViewportClass* window);
void BuildGameHostingWindow(ViewportClass* window);

// Open one window (hiding the other) and refresh its fields from the game.
void ShowHostGameWindow();
void ShowJoinGameByIpWindow();
// Both windows close once a game runs.
void CloseHostJoinWindows();
// The hosting window's proxy switch and proxy-need test button: enabled as given.
void EnableProxyControls(bool toggle, bool testButton);
// The end of a proxy-need test on the hosting window: the proxy switch off after a success and on
// after a failure, the note, "Host a game!" enabled again, and the test button enabled as given.
void ShowProxyTestOutcome(bool succeeded, bool isTestButtonEnabled);
// A direct game that was joined: the join window's address and recent-address choice show the
// address that connected (the LAN address for a LAN connection); other games change nothing.
void KeepJoinedGameAddress();
