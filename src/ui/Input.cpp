// Input dispatch: the entry points of the mouse and key events.
#include "ui/Input.h"

#include "core/State.h"

namespace {

// Stores the pointer in window coordinates (y from the bottom).
void StoreMousePosition(int x, int y)
{
    if (gState == nullptr)
        return;
    InputState& input = gState->GetInputState();
    input.mouseX = x;
    input.mouseY = gState->GetScreenHeight() - y;
}

}  // namespace

void HandleMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    StoreMousePosition(x, y);
    if (gState != nullptr && event.type == SDL_MOUSEBUTTONDOWN)
        gState->GetInputState().pressCount = 0;
}

void HandleMouseWheel(const SDL_MouseButtonEvent& event, int x, int y)
{
    StoreMousePosition(x, y);
}

void HandleMouseHover(int x, int y)
{
    StoreMousePosition(x, y);
}

void HandleMouseDrag(int x, int y)
{
    StoreMousePosition(x, y);
}

void HandleKeyDown(const SDL_KeyboardEvent& event, int x, int y)
{
    StoreMousePosition(x, y);
}

void HandleFunctionKey(const SDL_KeyboardEvent& event, int x, int y)
{
    StoreMousePosition(x, y);
}
