// The widgets' side of the input: which top-level window an event goes to (the main window, the
// floating windows, the message box) and the pop-up menus, the stored mouse position and the moves
// of the Edit Notes and file browser windows. The program's dispatch (screens/input/InputDispatch.h)
// calls these around the work no widget owns. x and y are SDL's window coordinates (y counted
// from the top) where a parameter is named sdlY, else window coordinates with y from the bottom.
#pragma once

#include <SDL/SDL_events.h>

#include <vector>

class ObjectClass;
class ViewportClass;

// Stores (x, SDL's y) as the state's mouse position in window coordinates (y from the bottom).
void StoreMousePosition(int x, int sdlY);

// The floating windows the screens add over the main window beside the widget layer's own, in the
// order they are looked up: each entry points at where a window's pointer is kept (null while it is
// not built), which is read at every look-up and must outlive the input's use. Replaces the ones
// set before; none until then.
void SetFloatingWindows(std::vector<ViewportClass* const*> windows);
// The first added floating window that is shown and whose rectangle, edges included, holds the
// window point (x, y); null when none.
ViewportClass* FindFloatingWindowAt(int x, int y);

// Which floating windows hold the window point (x, y): floating := FindFloatingWindowAt(x, y);
// each flag := that window exists, is shown and holds it. Returns true when the root viewport
// exists and nothing was hit.
bool HitTestFloatingWindows(int x, int y, ViewportClass*& floating, bool& editNotes, bool& fileBrowser,
                            bool& gameHosting, bool& joinByIp);

// Puts a window that a move left partly off the screen back with margins: a left edge below left
// goes to left + 5 and a lower edge below 0 to 5; past the right edge it stays 5 pixels in, past
// the top 40, clear of the menu bar.
void KeepMovedWindowOnScreen(ObjectClass* window, int left);

// Begin or end moving the Edit Notes window or the file browser window by its title box: the
// beginning records the grab offset (mouse minus window position), the end puts the window back
// inside the main window with KeepMovedWindowOnScreen's margins. Redraws.
void ToggleEditNotesMove();
void ToggleFileBrowserMove();

// ---- Handing events to the widgets ----

// The message box's window while it shows, else null: it then takes the mouse alone.
ViewportClass* ShownMessageBoxWindow();
// True while the main menu is unfolded: the main window then takes the mouse.
bool IsMainMenuOpen();

// The start of a button event: stores the position and the mouse-down flag, lets a shown
// message box take the event (false: it did, and nothing else may see it) and makes Ctrl+left
// the right button in one-button mode (event changes).
bool BeginMouseButton(SDL_MouseButtonEvent& event, int x, int sdlY);
// A button event at (x, y): a release ends the window moves; the press counter and the pop-up
// flags start again; then the one top-level window it goes to and the pop-up menus take it, and a
// right button closes the pop-ups unless one shows.
void RouteMouseButton(const SDL_MouseButtonEvent& event, int x, int y);
// A wheel event at (x, y): the wheel down hides the pop-up; the top-level window under it takes it.
void RouteMouseWheel(const SDL_MouseButtonEvent& event, int x, int y);
// The start of a hover: the tooltip's mouse-over cleared, the position stored, and a shown message
// box takes the motion (false: it did, and nothing else may see it).
bool BeginMouseHover(int x, int sdlY);
// A hover at (x, y): the main window, or the floating window under it, and the shown pop-up menus
// take the motion.
void RouteMouseHover(int x, int y);
// The top-level window a drag at (x, y) goes to; null when none.
ObjectClass* FindMouseDragTarget(int x, int y);
// A drag at (x, y) handed to target (may be null) and the pop-up menus.
void RouteMouseDrag(ObjectClass* target, int x, int y);
