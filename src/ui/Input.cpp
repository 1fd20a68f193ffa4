// The widgets' side of the input: the stored mouse position, the hit test of the floating windows,
// the top-level window each event goes to, the pop-up menus' share and the moves of the Edit Notes
// and file browser windows.
#include "ui/Input.h"

#include "core/State.h"
#include "ui/menus/MenuPopRecord.h"
#include "ui/widgets/MessageBox.h"
#include "ui/draw/Redraw.h"
#include "ui/ToolkitWindows.h"
#include "ui/widgets/Viewport.h"

#include <utility>
#include <vector>

namespace {

std::vector<ViewportClass* const*> gFloatingWindows;

// window exists, is shown and holds the window point (x, y).
bool IsShownAndHolds(const ViewportClass* window, int x, int y)
{
    return window != nullptr && window->IsVisible() && window->IsPointOver(x, y);
}

// The Edit Notes window's rest after a move: on the screen with its margins.
void KeepEditNotesWindowInside(ObjectClass* window)
{
    KeepMovedWindowOnScreen(window, 10);
}

// Begins or ends one window's move; the flags live in the drag state. keepInside puts the window
// back on the screen when the move ends.
void ToggleWindowMove(ObjectClass* window, bool& moving, int& grabX, int& grabY, void (*keepInside)(ObjectClass*))
{
    if (window == nullptr)
        return;
    if (moving) {
        moving = false;
        keepInside(window);
    } else {
        const InputState& input = gState->GetInputState();
        grabX = input.mouseX - window->GetX();
        grabY = input.mouseY - window->GetY();
        moving = true;
    }
    SetNeedsRedraw();
}

// The floating windows hit by one event.
struct FloatingHits
{
    bool rootOnly = false;  // the root exists and nothing was hit
    ViewportClass* floating = nullptr;
    bool editNotes = false;
    bool fileBrowser = false;
    bool gameHosting = false;
    bool joinByIp = false;
};

FloatingHits HitTest(int x, int y)
{
    FloatingHits hits;
    hits.rootOnly =
        HitTestFloatingWindows(x, y, hits.floating, hits.editNotes, hits.fileBrowser, hits.gameHosting, hits.joinByIp);
    return hits;
}

// The one top-level window an event goes to, the first that applies: the root when rootCondition
// holds or the main menu is open, then Edit Notes, the file browser, the Game Hosting Menu, Join a
// Game by IP and the hit added floating window; null when none.
ObjectClass* RouteTarget(const FloatingHits& hits, bool rootCondition)
{
    ToolkitWindows& widgets = GetToolkitWindows();
    if (rootCondition)
        return widgets.mainWindow;
    if (IsMainMenuOpen())
        return widgets.mainWindow;
    if (hits.editNotes)
        return widgets.editNotesWindow;
    if (hits.fileBrowser)
        return widgets.fileBrowser.window;
    if (hits.gameHosting)
        return widgets.gameHostingWindow;
    if (hits.joinByIp)
        return widgets.joinByIpWindow;
    return hits.floating;
}

bool IsPopupShowing()
{
    return gState->GetPopupState().lastPopupKind != 0;
}

// The pop-up menu named as the open one exists and is open.
bool IsOpenPopupOpen()
{
    const MenuPopRecordClass* menus = gState->GetPopupMenus();
    if (menus == nullptr)
        return false;
    const MenuPopClass* popup = menus->GetPopup(menus->GetOpenIndex());
    return popup != nullptr && popup->GetIsOpen();
}

// The end of every window move on a button release.
void EndWindowMoves()
{
    DragState& drag = gState->GetDragState();
    if (drag.isEditNotesMoving)
        ToggleEditNotesMove();
    if (drag.isFileBrowserMoving)
        ToggleFileBrowserMove();
    InputState& input = gState->GetInputState();
    if (input.isDragInProgress) {
        input.isDragInProgress = false;
        SetNeedsRedraw();
    }
}

}  // namespace

void KeepMovedWindowOnScreen(ObjectClass* window, int left)
{
    const int width = gState->GetScreenWidth();
    const int height = gState->GetScreenHeight();
    if (window->GetX() < left)
        window->SetX(left + 5);
    if (window->GetX() + window->GetWidth() > width)
        window->SetX(width - window->GetWidth() - 5);
    if (window->GetY() < 0)
        window->SetY(5);
    if (window->GetY() + window->GetHeight() > height)
        window->SetY(height - window->GetHeight() - 40);
}

void StoreMousePosition(int x, int sdlY)
{
    InputState& input = gState->GetInputState();
    input.mouseX = x;
    input.mouseY = gState->GetScreenHeight() - sdlY;
}

void SetFloatingWindows(std::vector<ViewportClass* const*> windows)
{
    gFloatingWindows = std::move(windows);
}

ViewportClass* FindFloatingWindowAt(int x, int y)
{
    for (ViewportClass* const* slot : gFloatingWindows) {
        if (IsShownAndHolds(*slot, x, y))
            return *slot;
    }
    return nullptr;
}

bool HitTestFloatingWindows(int x, int y, ViewportClass*& floating, bool& editNotes, bool& fileBrowser,
                            bool& gameHosting, bool& joinByIp)
{
    ToolkitWindows& widgets = GetToolkitWindows();
    floating = FindFloatingWindowAt(x, y);
    editNotes = IsShownAndHolds(widgets.editNotesWindow, x, y);
    fileBrowser = IsShownAndHolds(widgets.fileBrowser.window, x, y);
    gameHosting = IsShownAndHolds(widgets.gameHostingWindow, x, y);
    joinByIp = IsShownAndHolds(widgets.joinByIpWindow, x, y);
    return widgets.mainWindow != nullptr && floating == nullptr && !editNotes && !fileBrowser && !gameHosting &&
           !joinByIp;
}

void ToggleEditNotesMove()
{
    DragState& drag = gState->GetDragState();
    ToggleWindowMove(GetToolkitWindows().editNotesWindow, drag.isEditNotesMoving, drag.editNotesGrabX,
                     drag.editNotesGrabY, KeepEditNotesWindowInside);
}

void ToggleFileBrowserMove()
{
    DragState& drag = gState->GetDragState();
    ToggleWindowMove(GetToolkitWindows().fileBrowser.window, drag.isFileBrowserMoving, drag.fileBrowserGrabX,
                     drag.fileBrowserGrabY, KeepEditNotesWindowInside);
}

ViewportClass* ShownMessageBoxWindow()
{
    return GetIsMessageBoxVisible() ? GetToolkitWindows().messageBox.window : nullptr;
}

bool IsMainMenuOpen()
{
    const ObjectClass* menu = GetToolkitWindows().mainMenu;
    return menu != nullptr && menu->GetIsOpen();
}

bool BeginMouseButton(SDL_MouseButtonEvent& event, int x, int sdlY)
{
    ViewportClass* root = GetToolkitWindows().mainWindow;
    // Ctrl + left acts as the right button in one-button mode; the event is then taken anew.
    for (;;) {
        StoreMousePosition(x, sdlY);
        const int y = gState->GetInputState().mouseY;
        gState->SetIsMouseDown(root != nullptr && root->GetIsOpen());

        // The message box alone takes the left button while it shows.
        if (HandleMessageBoxMouseButton(event, x, y))
            return false;
        if (gState->GetDisplaySettings().isUsingOneMouseButton && event.button == SDL_BUTTON_LEFT &&
            gState->GetIsControlDown()) {
            event.button = SDL_BUTTON_RIGHT;
            continue;
        }
        return true;
    }
}

void RouteMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    InputState& input = gState->GetInputState();
    const ViewportClass* root = GetToolkitWindows().mainWindow;
    const bool isPress = event.type == SDL_MOUSEBUTTONDOWN;
    if (!isPress)
        EndWindowMoves();

    if (isPress)
        input.pressCount = 0;
    if (isPress || event.button == SDL_BUTTON_LEFT)
        gState->GetPopupState().lastPopupKind = 0;
    input.isLeftPressWhileListOpen = isPress && event.button == SDL_BUTTON_LEFT && gState->GetIsMouseDown();

    const FloatingHits hits = HitTest(x, y);
    MenuPopRecordClass* menus = gState->GetPopupMenus();
    const bool rootCondition = hits.rootOnly && !IsPopupShowing() && menus != nullptr && !IsOpenPopupOpen();
    if (ObjectClass* target = RouteTarget(hits, rootCondition))
        target->OnMouseButton(event, x, y);

    // A callback may have rebuilt the pop-up menus: read the list again after each one.
    menus = gState->GetPopupMenus();
    if (root != nullptr && menus != nullptr && input.pressCount == 0)
        menus->OnMouseButton(event, x, y);
    menus = gState->GetPopupMenus();
    if (menus != nullptr && event.button == SDL_BUTTON_RIGHT && !IsPopupShowing())
        menus->CloseAll();
}

void RouteMouseWheel(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (event.button == SDL_BUTTON_WHEELDOWN)
        gState->GetPopupState().lastPopupKind = 0;
    const FloatingHits hits = HitTest(x, y);
    if (ObjectClass* target = RouteTarget(hits, hits.rootOnly))
        target->OnMouseWheel(event, x, y);
}

bool BeginMouseHover(int x, int sdlY)
{
    ViewportClass* root = GetToolkitWindows().mainWindow;
    if (gState->GetToolTipText()[0] != '\0' && root != nullptr) {
        root->ClearMouseOver();
        SetNeedsRedraw();
    }
    StoreMousePosition(x, sdlY);
    if (ViewportClass* box = ShownMessageBoxWindow()) {
        box->OnMouseMotion(x, gState->GetInputState().mouseY);
        return false;
    }
    return true;
}

void RouteMouseHover(int x, int y)
{
    InputState& input = gState->GetInputState();
    ViewportClass* root = GetToolkitWindows().mainWindow;
    MenuPopRecordClass* menus = gState->GetPopupMenus();
    if (menus == nullptr || !menus->IsAnyOpen())
        gState->GetPopupState().lastPopupKind = 0;

    const FloatingHits hits = HitTest(x, y);
    if ((hits.rootOnly && !IsPopupShowing()) || IsMainMenuOpen()) {
        if (root != nullptr)
            root->OnMouseMotion(x, y);
    } else if (ObjectClass* window = RouteTarget(hits, false)) {
        if (hits.floating != nullptr && !hits.editNotes && !hits.fileBrowser && !hits.gameHosting && !hits.joinByIp &&
            input.isTabPreview) {
            input.isTabPreview = false;
            SetNeedsRedraw();
        }
        if (root != nullptr)
            root->ClearMouseOver();
        window->OnMouseMotion(x, y);
    }

    if (IsOpenPopupOpen())
        menus->OnMouseMotion(x, y);
}

ObjectClass* FindMouseDragTarget(int x, int y)
{
    const FloatingHits hits = HitTest(x, y);
    return RouteTarget(hits, hits.rootOnly && !IsPopupShowing());
}

void RouteMouseDrag(ObjectClass* target, int x, int y)
{
    if (target != nullptr)
        target->OnMouseDrag(x, y);
    if (MenuPopRecordClass* menus = gState->GetPopupMenus())
        menus->OnMouseDrag(x, y);
}
