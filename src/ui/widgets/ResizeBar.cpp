// The resize bar: lighting under the pointer, dragging the shared edge of two windows, drawing.
#include "ui/widgets/ResizeBar.h"

#include "core/NumberText.h"
#include "core/State.h"
#include "ui/draw/Draw.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/ToolkitWindows.h"
#include "ui/widgets/Viewport.h"

namespace {

// The Game Hosting Menu or the Join a Game by IP window is showing.
bool IsDialogShown()
{
    const ObjectClass* hosting = GetToolkitWindows().gameHostingWindow;
    const ObjectClass* join = GetToolkitWindows().joinByIpWindow;
    return (hosting != nullptr && hosting->IsVisible()) || (join != nullptr && join->IsVisible());
}

}  // namespace

ResizeBarClass::ResizeBarClass()
{
    SetObjectType(kObjectTypeResize);
    // Setup replaces this mode with 5 or 6 once it knows the orientation.
    SetResizeMode(2);
}

ResizeBarClass::~ResizeBarClass()
{
    // The windows belong to others, so the pointers are dropped and nothing is deleted.
    mFirst = nullptr;
    mSecond = nullptr;
    mChangeFunction = nullptr;
}

bool ResizeBarClass::IsBlocked()
{
    return (gState->GetIsMouseDown() || gState->GetDisplaySettings().isWindowsLocked);
}

void ResizeBarClass::Setup(ObjectClass* parent, ObjectClass* first, ObjectClass* second, int orientation, bool oneSided)
{
    SetParent(parent);
    mFirst = first;
    mSecond = second;
    mOrientation = orientation;
    mIsOneSided = oneSided;
    // Has to follow the assignments above, since the placement reads the first window and the
    // orientation. With no first window the rectangle stays as it was.
    PlaceAgainstFirstWindow();
    if (orientation == 1) {
        // Mode 5 lets the height follow the window's size and leaves the thickness alone; mode 6
        // below does the same for the width of a lying bar.
        SetResizeMode(5);
        SetName("Drag this resize bar left or right to reshape the adjacent windows. You can lock resize bars in "
                "your preferences.");
    } else {
        SetResizeMode(6);
        SetName("Drag this resize bar up or down to reshape the adjacent windows. You can lock resize bars in your "
                "preferences.");
    }
}

bool ResizeBarClass::FindPlaceAgainstFirstWindow(int& x, int& y, int& width, int& height) const
{
    if (mFirst == nullptr)
        return false;
    if (mOrientation == 1) {
        // The bar begins where the first window ends: a window at x 10 and 200 wide puts it at x
        // 210. It stands on the parent's lower edge, whatever the window's own y is.
        x = mFirst->GetX() + mFirst->GetWidth();
        y = 0;
        width = kThickness;
        height = mFirst->GetHeight();
    } else {
        x = mFirst->GetX();
        // With stacked windows the first one is the upper, and the bar hangs under its lower edge:
        // a window at y 300 gives a bar at y 296.
        y = mFirst->GetY() - kThickness;
        width = mFirst->GetWidth();
        height = kThickness;
    }
    return true;
}

void ResizeBarClass::PlaceAgainstFirstWindow()
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    if (!FindPlaceAgainstFirstWindow(x, y, width, height))
        return;
    SetX(x);
    SetY(y);
    SetWidth(width);
    SetHeight(height);
}

void ResizeBarClass::OnMouseMotion(int x, int y)
{
    const int sx = GetScreenX();
    const int sy = GetScreenY();
    const bool listOpen = gState->GetIsMouseDown();
    // Two separate tests: this one decides the help text, which appears even while windows are
    // locked; hit below decides the lighting and is left unchanged while the bar is blocked.
    const bool over = IsVisible() && !listOpen && IsPointInRect(x, y, sx, sy, GetWidth(), GetHeight());
    if (IsVisible() && !IsBlocked()) {
        const bool hit = IsPointInRect(x, y, sx, sy, GetWidth(), GetHeight() - 1) && !IsDialogShown();
        if (hit != GetIsMouseOver()) {
            SetIsMouseOver(hit);
            SetNeedsRedraw();
        }
    }
    if (over)
        gState->SetToolTipText(GetName());
}

void ResizeBarClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (event.type != SDL_MOUSEBUTTONDOWN || !GetIsMouseOver() || IsBlocked())
        return;
    mGrabX = GetX();
    mGrabY = GetY();
    // Keeps the grabbed pixel under the pointer: a bar at x 210 pressed at 212 stores 2, so a
    // pointer at 232 puts the bar at 230.
    mGrabOffsetX = x - GetX();
    mGrabOffsetY = y - GetY();
    mGrabFirstHeight = mFirst != nullptr ? mFirst->GetHeight() : 0;
    mGrabSecondWidth = mSecond != nullptr ? mSecond->GetWidth() : 0;
}

void ResizeBarClass::OnMouseDrag(int x, int y)
{
    if (!GetIsMouseOver() || IsBlocked() || mFirst == nullptr || mSecond == nullptr)
        return;
    int change = 0;
    if (mOrientation == 1) {
        const int oldX = GetX();
        const int newX = x - mGrabOffsetX;
        // Built from the values at the press, because the bar's place and the second window's
        // width change with every drag step.
        const int limit = mGrabX + mGrabSecondWidth;
        if (newX > limit) {
            SetX(limit);
            change = mSecond->GetWidth();
        } else if (newX > mFirst->GetX()) {
            SetX(newX);
            change = newX - oldX;
        } else {
            SetX(mFirst->GetX());
            // The bar has reached the first window's left edge, so that window gives up its whole
            // width and ends at 0, not below.
            change = -mFirst->GetWidth();
        }
        mFirst->SetWidth(mFirst->GetWidth() + change);
        mFirst->LayoutChildren(change, 0, 0);
        if (!mIsOneSided) {
            // Moving x and shrinking the width by the same amount holds the right edge still: x
            // 214 and width 300 with a change of 20 become 234 and 280, still ending at 514.
            mSecond->SetX(mSecond->GetX() + change);
            mSecond->SetWidth(mSecond->GetWidth() - change);
            mSecond->LayoutChildren(change, 0, 1);
        }
    } else {
        const int limit = mGrabY + mGrabFirstHeight;
        // A bar already above its limit is only pulled back; change stays 0 and the windows keep
        // their sizes.
        if (GetY() > limit) {
            SetY(limit);
        } else {
            const int oldY = GetY();
            const int newY = y - mGrabOffsetY;
            if (newY > limit) {
                SetY(limit);
                change = mFirst->GetHeight();
            } else if (newY > mSecond->GetY()) {
                SetY(newY);
                change = newY - oldY;
            } else {
                SetY(mSecond->GetY());
                change = -mSecond->GetHeight();
            }
        }
        MoveStackedEdge(*mFirst, mIsOneSided ? nullptr : mSecond, change);
    }
    // Steps that leave the edge where it was do not reach the callback.
    if (mChangeFunction != nullptr && change != 0)
        mChangeFunction();
    SetNeedsRedraw();
}

void MoveStackedEdge(ObjectClass& upper, ObjectClass* lower, int change)
{
    // Height and y change by opposite amounts, so the upper edge stays: y 300 and height 200 with
    // a change of 20 become 320 and 180. The lower window keeps its y and only its height changes.
    upper.SetHeight(upper.GetHeight() - change);
    upper.SetY(upper.GetY() + change);
    upper.LayoutChildren(0, change, 2);
    if (lower != nullptr) {
        lower->SetHeight(lower->GetHeight() + change);
        lower->LayoutChildren(0, change, 3);
    }
}

void ResizeBarClass::AddOpaqueRects(std::vector<PixelRect>& covers) const
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    if (!IsVisible() || !FindPlaceAgainstFirstWindow(x, y, width, height))
        return;
    // Must match the test in Draw: claiming pixels that Draw then skips would leave the
    // container's background unpainted there.
    if (mOrientation == 1 ? mFirst->GetHeight() <= 0 : mFirst->GetWidth() < 1)
        return;
    covers.push_back(GetDrawnScreenRect(x, y, width, height));
}

void ResizeBarClass::Draw()
{
    if (!IsVisible() || mFirst == nullptr)
        return;
    if (mOrientation == 1 ? mFirst->GetHeight() <= 0 : mFirst->GetWidth() < 1)
        return;
    const int state = GetIsMouseOver() ? kSkinMouseOver : kSkinDefault;
    SetOwnColor(0, SkinColor(kSkinResize, state, kSkinBody));
    SetOwnColor(1, SkinColor(kSkinResize, state, kSkinBorder));
    // The first window may have moved or changed size since the last draw, so the bar is placed
    // again before its rectangle is used.
    PlaceAgainstFirstWindow();
    DrawBoxColor(GetX(), GetY(), GetWidth(), GetHeight(), GetOwnColor(0), GetOwnColor(1));
}
