// Mouse button events as SDL reports them, for tests and benches that drive the input dispatch.
#pragma once

#include <SDL/SDL.h>

// A press or release (type) of button as SDL reports it, at (x, sdlY) in SDL's coordinates
// (y counted from the top).
inline SDL_MouseButtonEvent MouseEvent(Uint8 type, Uint8 button, int x = 0, int sdlY = 0)
{
    SDL_MouseButtonEvent event = {};
    event.type = type;
    event.button = button;
    event.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.x = static_cast<Uint16>(x);
    event.y = static_cast<Uint16>(sdlY);
    return event;
}
