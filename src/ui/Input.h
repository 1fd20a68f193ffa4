// Input dispatch: the entry points through which the event pump hands every mouse and key event
// to the widgets. x and y are SDL's window coordinates (y counted from the top); each handler
// turns y into a distance from the bottom and stores the position as the state's mouse position.
// So far that is all they do; routing to the windows arrives with the widget set.
#pragma once

#include <SDL/SDL_events.h>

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
