// Key presses as SDL reports them, for tests that type into a widget directly.
#pragma once

#include <SDL/SDL.h>

#include <string>

// A key press of key with no modifier.
inline SDL_KeyboardEvent KeyDownEvent(SDLKey key)
{
    SDL_KeyboardEvent event = {};
    event.type = SDL_KEYDOWN;
    event.state = SDL_PRESSED;
    event.keysym.sym = key;
    return event;
}

// Presses the keys of text (lower-case letters, digits) one by one on widget, as the keyboard
// does; the widget must have the focus to take them.
template <typename Widget>
void TypeKeys(Widget& widget, const std::string& text)
{
    for (char c : text)
        widget.OnKeyDown(KeyDownEvent(static_cast<SDLKey>(static_cast<unsigned char>(c))), 0, 0);
}
