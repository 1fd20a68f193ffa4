// Mouse and key events handed to the widgets the way the program's dispatch hands them on
// (ui/Input.h), without the program-wide work around them, for the widget tests. Positions are
// SDL's: y counted from the top.
#pragma once

#include "core/State.h"
#include "ui/Input.h"
#include "ui/ToolkitWindows.h"
#include "ui/widgets/Viewport.h"

#include <SDL/SDL_events.h>

inline void SendMouseButton(SDL_MouseButtonEvent event, int x, int sdlY)
{
    if (BeginMouseButton(event, x, sdlY))
        RouteMouseButton(event, x, gState->GetInputState().mouseY);
}

inline void SendMouseWheel(const SDL_MouseButtonEvent& event, int x, int sdlY)
{
    StoreMousePosition(x, sdlY);
    RouteMouseWheel(event, x, gState->GetInputState().mouseY);
}

inline void SendMouseHover(int x, int sdlY)
{
    if (BeginMouseHover(x, sdlY))
        RouteMouseHover(x, gState->GetInputState().mouseY);
}

inline void SendMouseDrag(int x, int sdlY)
{
    gState->GetInputState().isDragInProgress = true;
    StoreMousePosition(x, sdlY);
    const int y = gState->GetInputState().mouseY;
    RouteMouseDrag(FindMouseDragTarget(x, y), x, y);
}

// A key pressed or released goes to the main window, which hands it to the focused field; a
// release lets the Tab key move the focus again, as the event pump does.
inline void SendKey(const SDL_KeyboardEvent& event, int x, int sdlY)
{
    if (event.type == SDL_KEYUP)
        gState->GetInputState().tabCount = 0;
    StoreMousePosition(x, sdlY);
    if (ViewportClass* root = GetToolkitWindows().mainWindow)
        root->OnKeyDown(event, x, gState->GetInputState().mouseY);
}
