// The ten reveal windows of the game table: stacking, keeping them on the screen, finding the one
// under the mouse and moving one by its title bar.
#include "game/RevealWindows.h"

#include "core/State.h"
#include "game/GameServices.h"
#include "ui/Button.h"
#include "ui/Redraw.h"
#include "ui/Viewport.h"

namespace {

// Places the reveal windows, finds the one at a point and handles dragging, working on the widgets
// and RevealState held by gState. RevealWindow is the guarded way to a window: it gives null
// without a state, for an index out of range or for a window not built, and callers test for that
// before going on. Ending a drag corrects the window's position and then calls
// ArrangeRevealWindows, which falls back to StackRevealWindows when windows collide.
constexpr int kNumWindows = StateWidgets::kNumRevealWindows;

ViewportClass* RevealWindow(int i)
{
    if (gState == nullptr || i < 0 || i >= kNumWindows)
        return nullptr;
    return gState->GetWidgets().revealWindows[i].window;
}

bool IsShown(const ViewportClass* window)
{
    return window != nullptr && window->IsVisible();
}

// Ranges [a, a + aSize] and [b, b + bSize] touch or overlap.
bool RangesMeet(int a, int aSize, int b, int bSize)
{
    // Ends are inclusive: 55 with size 300 meets a range starting at 355, but not one starting at
    // 356.
    return (a >= b && b + bSize >= a) || (b >= a && a + aSize >= b);
}

// The window's "x" button has the mouse over it.
bool IsMouseOverCloseButton(int i)
{
    const ObjectClass* closeButton = gState->GetWidgets().revealWindows[i].closeButton;
    return closeButton != nullptr && closeButton->GetIsMouseOver();
}

}  // namespace

void StackRevealWindows()
{
    if (gState == nullptr)
        return;
    const int screenHeight = gState->GetScreenHeight();
    const ViewportClass* previous = nullptr;
    for (int i = 0; i < kNumWindows; ++i) {
        ViewportClass* window = RevealWindow(i);
        if (!IsShown(window))
            continue;
        window->SetX(55);
        // With a screen height of 1000, a first window 200 high gets y 780 and a next one 150 high
        // gets y 620. Its far edge at 770 leaves a gap of 10, so stacked windows do not count as
        // meeting in ArrangeRevealWindows.
        if (previous == nullptr)
            window->SetY(screenHeight - window->GetHeight() - 20);
        else
            window->SetY(previous->GetY() - window->GetHeight() - 10);
        // Hidden windows never become previous, so they leave no gap in the column.
        previous = window;
    }
    SetNeedsRedraw();
}

void ArrangeRevealWindows()
{
    if (gState == nullptr)
        return;
    const int screenWidth = gState->GetScreenWidth();
    const int screenHeight = gState->GetScreenHeight();
    bool mustStack = false;
    for (int i = 0; i < kNumWindows && !mustStack; ++i) {
        const ViewportClass* a = RevealWindow(i);
        if (a == nullptr)
            continue;
        if (a->GetX() > screenWidth || a->GetY() > screenHeight) {
            mustStack = true;
            break;
        }
        for (int j = 0; j < kNumWindows; ++j) {
            const ViewportClass* b = RevealWindow(j);
            if (j == i || !IsShown(a) || !IsShown(b))
                continue;
            // Two windows collide only when they meet in both directions; sharing a column or a
            // row alone is fine. One such pair is enough to end both loops.
            if (RangesMeet(a->GetX(), a->GetWidth(), b->GetX(), b->GetWidth()) &&
                RangesMeet(a->GetY(), a->GetHeight(), b->GetY(), b->GetHeight())) {
                mustStack = true;
                break;
            }
        }
    }
    if (mustStack)
        StackRevealWindows();
}

void RevealSlotKeepOnScreen(int i)
{
    ViewportClass* window = RevealWindow(i);
    if (!IsShown(window))
        return;
    const int screenHeight = gState->GetScreenHeight();
    if (window->GetX() < 0)
        window->SetX(5);
    // At a screen height of 800, a window 200 high at y 650 would reach 850 and is moved to 585.
    if (window->GetY() + window->GetHeight() > screenHeight)
        window->SetY(screenHeight - window->GetHeight() - 15);
}

void KeepAllRevealWindowsOnScreen()
{
    for (int i = 0; i < kNumWindows; ++i)
        RevealSlotKeepOnScreen(i);
}

int FindRevealWindowAt(int x, int y)
{
    for (int i = 0; i < kNumWindows; ++i) {
        const ViewportClass* window = RevealWindow(i);
        if (!IsShown(window))
            continue;
        // Edges count as inside. Where windows overlap, the lowest index wins.
        if (x >= window->GetX() && x <= window->GetX() + window->GetWidth() && y >= window->GetY() &&
            y <= window->GetY() + window->GetHeight())
            return i;
    }
    return -1;
}

void ToggleRevealWindowDrag(int i)
{
    ViewportClass* window = RevealWindow(i);
    // This test also keeps a bad index away from the close button and the RevealState arrays
    // below.
    if (window == nullptr)
        return;
    if (IsMouseOverCloseButton(i))
        return;
    RevealState& reveal = gState->GetRevealState();
    const int screenWidth = gState->GetScreenWidth();
    const int screenHeight = gState->GetScreenHeight();
    if (reveal.isMoving[i]) {
        reveal.isMoving[i] = false;
        if (window->GetX() < 50)
            window->SetX(55);
        // Runs after the left-edge correction, so it has the last word on x. At a screen width of
        // 1000, a window 300 wide dropped at 800 moves to 695.
        if (window->GetX() + window->GetWidth() > screenWidth)
            window->SetX(screenWidth - window->GetWidth() - 5);
        if (window->GetY() < 0)
            window->SetY(5);
        if (window->GetY() + window->GetHeight() > screenHeight)
            window->SetY(screenHeight - window->GetHeight() - 40);
        // Comes after the corrections, since they can push the window onto another one.
        ArrangeRevealWindows();
    } else {
        const InputState& input = gState->GetInputState();
        // The distance from the window's origin to the mouse at the grab, which lets the window
        // follow without jumping.
        reveal.grabOffsetX[i] = input.mouseX - window->GetX();
        reveal.grabOffsetY[i] = input.mouseY - window->GetY();
        reveal.isMoving[i] = true;
    }
    SetNeedsRedraw();
}

void RevealSlotDeselectAll(int /*i*/) {}  // Least form: the windows hold no cards yet.

void HideRevealWindows()
{
    if (gState == nullptr)
        return;
    for (RevealWindowWidgets& reveal : gState->GetWidgets().revealWindows)
        if (reveal.window != nullptr)
            reveal.window->SetIsVisible(false);
}
