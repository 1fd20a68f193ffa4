// Input dispatch: the entry points through which the event pump hands every mouse and key event
// to the widgets. x and y are SDL's window coordinates (y counted from the top); each handler
// turns y into a distance from the bottom and stores the position as the state's mouse position,
// then picks the one top-level window that receives the event and does the program-wide work no
// single widget owns (window moves, table tools, tooltips, the cursor).
#pragma once

#include <SDL/SDL_events.h>

// Which floating windows hold the window point (x, y): reveal := the first shown reveal window
// (0 to 9) that holds it, else -1; each flag := that window exists, is shown and holds it.
// Returns true when the root viewport exists and nothing was hit.
bool HitTestFloatingWindows(int x, int y, int& reveal, bool& editNotes, bool& fileBrowser, bool& gameHosting,
                            bool& joinByIp);

// Buttons 1 to 3 pressed or released.
void HandleMouseButton(const SDL_MouseButtonEvent& event, int x, int y);
// The wheel: button 5 pressed (down) or button 4 released (up).
void HandleMouseWheel(const SDL_MouseButtonEvent& event, int x, int y);
// Motion with no button held.
void HandleMouseHover(int x, int y);
// Motion with a button held.
void HandleMouseDrag(int x, int y);

// A key pressed or released (and the key repeat of the main loop).
void HandleKeyDown(const SDL_KeyboardEvent& event, int x, int y);
// A key pressed while one of F1 to F8 is held.
void HandleFunctionKey(const SDL_KeyboardEvent& event, int x, int y);

// Begin or end moving the Edit Notes window or the file browser window by its title box: the
// beginning records the grab offset (mouse minus window position), the end puts the window back
// inside the main window. Redraws.
void ToggleEditNotesMove();
void ToggleFileBrowserMove();

// ---- Shared by the mouse and key handlers ----

// Stores (x, SDL's y) as the state's mouse position in window coordinates (y from the bottom).
void StoreMousePosition(int x, int y);
