// The event pump: drains SDL's event queue once a main-loop pass and hands keys, mouse events,
// resizes and the close request to their handlers.
#pragma once

#include <SDL/SDL.h>

// SDL's key-state array, taken at every key press; null before the first.
extern Uint8* gKeyState;

// The smallest window side a resize may give.
inline constexpr int kSmallestWindowSide = 400;

// Handles every waiting SDL event (DispatchEvent). Returns false: the program ends only through
// QuitProgram.
bool PumpEvents();

// Handles one event as the pump does: keeps the keyboard state, routes keys and mouse events to
// the input dispatch, answers resizes, exposes, the close request and clipboard requests, and
// prints "unused event.type:" with the number for any other type.
void DispatchEvent(const SDL_Event& event);

// The window's answer to a resize to width x height: each side raised to at least 400, textures
// released, the new mode set (the old one kept when that fails), textures rebuilt, and, when the
// mode changed, the screens laid out anew and the preferences saved with the new size. Returns
// true when the new mode was set.
bool ResizeVideoMode(int width, int height);
