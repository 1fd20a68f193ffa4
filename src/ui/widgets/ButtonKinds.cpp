// The resize grip and the canned message button.
#include "ui/widgets/Button.h"

#include "core/EditionTraits.h"
#include "core/State.h"
#include "ui/draw/Draw.h"
#include "ui/widgets/InfoBox.h"
#include "ui/menus/MenuPopRecord.h"
#include "ui/draw/Redraw.h"
#include "ui/ToolkitWindows.h"
#include "ui/widgets/Viewport.h"

#include <cstring>

// ---- ButtonResizeClass ----

void ButtonResizeClass::Draw()
{
    if (!IsVisible() || GetWidth() < 1 || GetHeight() < 1)
        return;
    ChooseSkinState();
    const float grey = GetIsMouseOver() ? 0.5f : 0.3f;
    const int x = GetX();
    const int y = GetY();
    const int width = GetWidth();
    // The lines start 4, 7 and 10 left of the right edge at y + 2 and end near that edge at y + 5,
    // y + 8 and y + 11, which makes them parallel.
    for (int i = 0; i < 3; ++i)
        DrawLine(x + width - 3 * i - 4, y + 2, x + width - 1, y + 3 * i + 5, grey, grey, grey);
}

void ButtonResizeClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (!TrackPressPointer(x, y))
        return;
    const bool over = GetIsMouseOver();
    const bool counterClear = gState->GetInputState().pressCount == 0;
    if (event.type == SDL_MOUSEBUTTONDOWN && over && TakeWidgetPress()) {
        if (event.button == SDL_BUTTON_LEFT) {
            mPressX = x;
            mPressY = y;
            // Mixes the pointer's x with the grip's x inside its parent, which works because
            // ResizeParentTo subtracts both again. Pressed at 300 with the grip at 190, the offset
            // is 110; a drag to 310 then gives 310 - 110 - 190 = 10.
            mOffsetX = x - GetX();
            mOffsetY = y - GetParentScreenY() - GetY();
            if (GetParent() != nullptr) {
                mParentWidth = GetParent()->GetWidth();
                mParentHeight = GetParent()->GetHeight();
            }
            // Set before the left function runs, so that GetIsDragging is already true inside it.
            mIsDragging = true;
            if (GetLeftClickFunction() != nullptr)
                GetLeftClickFunction()();
        }
        OpenPopupMenuAtMouse(0);
    } else if (event.type == SDL_MOUSEBUTTONUP && event.button == SDL_BUTTON_LEFT) {
        if (over && counterClear && mIsDragging)
            ResizeParentTo(x, y);
        // The drag ends with the left button's release wherever it happens; a later drag that
        // merely passes over the grip must not resize the window.
        mIsDragging = false;
    }
    ChooseSkinState();
}

void ButtonResizeClass::OnMouseDrag(int x, int y)
{
    const ObjectClass* parent = GetParent();
    // This override does not refresh the mouse-over flag, so the value from the press still holds
    // when the pointer outruns the grip.
    if (parent == nullptr || !parent->IsVisible() || !GetIsMouseOver() || IsWidgetListOpen() || !mIsDragging)
        return;
    if (gState->GetDisplaySettings().isWindowsLocked)
        return;
    ResizeParentTo(x, y);
}

namespace {

// Limits a change of size so that size + change stays within minimum and maximum (-1 none).
int LimitChange(int size, int change, int minimum, int maximum)
{
    // With size 200 and minimum 150, a change of -80 becomes -50. A size already out of range is
    // corrected even by a change of 0: 140 gives 10. The maximum is applied last and wins if the
    // two conflict.
    if (minimum != -1 && size + change < minimum)
        change = minimum - size;
    if (maximum != -1 && size + change > maximum)
        change = maximum - size;
    return change;
}

}  // namespace

void ButtonResizeClass::ResizeParentTo(int x, int y)
{
    // Also null when the parent is not a viewport; the grip then resizes nothing.
    auto* parent = dynamic_cast<ViewportClass*>(GetParent());
    if (parent == nullptr)
        return;
    const int dx =
        LimitChange(parent->GetWidth(), x - mOffsetX - GetX(), parent->GetMinimumWidth(), parent->GetMaximumWidth());
    if (dx != 0) {
        MoveX(dx);
        parent->SetWidth(parent->GetWidth() + dx);
        parent->LayoutChildren(dx, 0, 0);
        SetNeedsRedraw();
    }
    // Heights grow upwards, so a pointer moving down gives a positive change. With the parent at
    // 100, an offset of 5 and the pointer at 85, dy is 20: the parent drops to 80 and grows by 20,
    // which leaves its top edge in place.
    const int dy = LimitChange(parent->GetHeight(), parent->GetY() + mOffsetY - y, parent->GetMinimumHeight(),
                               parent->GetMaximumHeight());
    if (dy != 0) {
        // The top edge stays; the lower edge follows the mouse.
        parent->SetY(parent->GetY() - dy);
        parent->SetHeight(parent->GetHeight() + dy);
        parent->LayoutChildren(0, dy, 3);
        SetNeedsRedraw();
    }
}

// ---- ButtonCannedMessageClass ----

std::string CannedMessageLabel(const char* text)
{
    // A std::string must not be built from a null pointer, so null becomes empty text.
    const std::string whole = text != nullptr ? text : "";
    if (whole.empty() || whole[0] != '!')
        return whole;
    // The search starts after the opening mark, which would otherwise match itself. "!Hi" has no
    // second mark and is returned whole.
    const size_t end = whole.find('!', 1);
    return end == std::string::npos ? whole : whole.substr(0, end + 1);
}

void ButtonCannedMessageClass::Draw()
{
    // The temporary string lives until DrawButton returns, so its pointer is valid for the whole
    // call. It must not be kept beyond that.
    DrawButton(CannedMessageLabel(GetText()).c_str(), false);
}

void ButtonCannedMessageClass::OnMouseMotion(int x, int y)
{
    const bool inside = IsVisible() && !IsWidgetListOpen() && IsPointOver(x, y);
    // Passing inside makes an open list clear the flag, unlike in the base class. The hover
    // function is not called here.
    if (IsVisible())
        UpdateWidgetMouseOver(*this, inside && IsHit(x, y));
    if (GetIsMouseOver())
        if (InfoBoxClass* infoBox = GetToolkitWindows().logInputInfoBox)
            infoBox->ShowText(GetText());
    if (inside && GetEditionTraits().showsHelpTexts)
        gState->SetToolTipText(GetName());
}
