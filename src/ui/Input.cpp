// Input dispatch, shared by the mouse and key handlers: the stored mouse position, the hit test of
// the floating windows and the moves of the Edit Notes and file browser windows.
#include "ui/Input.h"

#include "core/State.h"
#include "ui/InputServices.h"
#include "ui/Redraw.h"
#include "ui/Viewport.h"

namespace {

// window exists, is shown and holds the window point (x, y).
bool IsShownAndHolds(const ViewportClass* window, int x, int y)
{
    return window != nullptr && window->IsVisible() && window->IsPointOver(x, y);
}

// Puts window back inside the main window, lower-left corner first.
void KeepWindowInside(ObjectClass* window)
{
    if (window == nullptr)
        return;
    const int width = gState->GetScreenWidth();
    const int height = gState->GetScreenHeight();
    if (window->GetX() + window->GetWidth() > width)
        window->SetX(width - window->GetWidth());
    if (window->GetY() + window->GetHeight() > height)
        window->SetY(height - window->GetHeight());
    if (window->GetX() < 0)
        window->SetX(0);
    if (window->GetY() < 0)
        window->SetY(0);
}

// Begins or ends one window's move; the flags live in the drag state.
void ToggleWindowMove(ObjectClass* window, bool& moving, int& grabX, int& grabY)
{
    if (window == nullptr)
        return;
    if (moving) {
        moving = false;
        KeepWindowInside(window);
    } else {
        const InputState& input = gState->GetInputState();
        grabX = input.mouseX - window->GetX();
        grabY = input.mouseY - window->GetY();
        moving = true;
    }
    SetNeedsRedraw();
}

}  // namespace

void StoreMousePosition(int x, int y)
{
    InputState& input = gState->GetInputState();
    input.mouseX = x;
    input.mouseY = gState->GetScreenHeight() - y;
}

bool HitTestFloatingWindows(int x, int y, int& reveal, bool& editNotes, bool& fileBrowser, bool& gameHosting,
                            bool& joinByIp)
{
    StateWidgets& widgets = gState->GetWidgets();
    reveal = FindRevealWindowAt(x, y);
    editNotes = IsShownAndHolds(widgets.editNotesWindow, x, y);
    fileBrowser = IsShownAndHolds(widgets.fileBrowser.window, x, y);
    gameHosting = IsShownAndHolds(widgets.gameHostingWindow, x, y);
    joinByIp = IsShownAndHolds(widgets.joinByIpWindow, x, y);
    return widgets.mainWindow != nullptr && reveal < 0 && !editNotes && !fileBrowser && !gameHosting && !joinByIp;
}

void ToggleEditNotesMove()
{
    DragState& drag = gState->GetDragState();
    ToggleWindowMove(gState->GetWidgets().editNotesWindow, drag.isEditNotesMoving, drag.editNotesGrabX,
                     drag.editNotesGrabY);
}

void ToggleFileBrowserMove()
{
    DragState& drag = gState->GetDragState();
    ToggleWindowMove(gState->GetWidgets().fileBrowser.window, drag.isFileBrowserMoving, drag.fileBrowserGrabX,
                     drag.fileBrowserGrabY);
}
