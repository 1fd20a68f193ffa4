// The Game Hosting and Join-by-IP windows.
#pragma once

#include "ui/widgets/Object.h"

class ButtonClass;
class PullDownSelectorClass;
class TextInputClass;
class ViewportClass;

// Fill the two windows (viewports built by the window set, at the left edge under the menu bar)
// with their controls and store them in the screens' widget pointers. Windows built otherwise
// (ScreensLegacyOverrides) may take other sizes.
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

// ---- Parts of the two windows, for windows built otherwise ----

// Line height of font kind 1, and a bar of that text.
int HostJoinLineHeight();
int HostJoinBarHeight();
// A text field a bar high, with its tooltip.
TextInputClass* AddHostJoinField(ViewportClass* window, int x, int y, int width, const char* text, const char* tooltip);
// A port field: numbers only, holding the default game port.
TextInputClass* AddGamePortField(ViewportClass* window, int x, int y, int width, const char* tooltip);
// A game password field, the host's or a joiner's: drawn as stars, never copied, never in the
// language list, and refusing a character past the longest game password.
TextInputClass* AddGamePasswordField(ViewportClass* window, int x, int y, int width, const char* tooltip);
// A button a bar high, fitted to its text, with a left-click action.
ButtonClass* AddBarButton(ViewportClass* window, int x, int y, const char* text, ObjectCallback onClick,
                          const char* tooltip);
// A switch: a check box captioned "NO", its state set after.
ButtonClass* AddNoToggle(ViewportClass* window, int x, int y, bool on, ObjectCallback onClick, const char* tooltip);
// The title box across the window's top with its caption.
void AddWindowTitleBar(ViewportClass* window, const char* caption);
// 2 to 10 in order; the first entry is the choice, so 2 is chosen.
void AddSeatChoices(PullDownSelectorClass* seats);
// The join window's recent IP selector, filled from the state's recent addresses.
PullDownSelectorClass* AddRecentIpSelector(ViewportClass* window, int x, int y, int width, const char* tooltip);
// The join window's host address field, "127.0.0.1" at first; Enter joins.
TextInputClass* AddHostIpField(ViewportClass* window, int x, int y, int width, const char* tooltip);
// The "Your IP" field: wide enough for the longest address text, showing "?.?.?.?" until refreshed.
TextInputClass* AddYourIpField(ViewportClass* window, int x, int y);
