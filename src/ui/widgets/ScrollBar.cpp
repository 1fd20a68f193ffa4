// ScrollBarClass: the scroll bar of a scrolling widget.
#include "ui/widgets/ScrollBar.h"

#include "core/NumberText.h"
#include "core/State.h"
#include "ui/draw/Draw.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"

#include <SDL/SDL.h>

#include <algorithm>

namespace {

constexpr const char* kVerticalHelp =
    "The arrow buttons scroll up or down one unit. Drag the scroll box up or down to scroll. Left-click above or "
    "below the scroll box to page-up or page-down. Right-click above or below the scroll box to instantly scroll "
    "to that point. You can also navigate with page-up, page-down, home, and end keys.";
constexpr const char* kHorizontalHelp =
    "The arrow buttons scroll left or right one unit. Drag the scroll box left or right to scroll. Left-click right "
    "or left of the scroll box to page-up or page-down. Right-click left or right of the scroll box to instantly "
    "scroll to that point. You can also navigate with page-up, page-down, home, and end keys.";

// DrawTriangleColor's directions.
constexpr int kPointRight = 0;
constexpr int kPointLeft = 1;
constexpr int kPointDown = 2;
constexpr int kPointUp = 3;

// Takes amount off each channel and stops at 0, so 0.5 less 0.2 gives 0.3 while 0.1 less 0.2 gives
// 0.
ColorClass Darkened(const ColorClass& color, float amount)
{
    ColorClass darker;
    darker.SetRGB(std::max(color.GetRed() - amount, 0.0f), std::max(color.GetGreen() - amount, 0.0f),
                  std::max(color.GetBlue() - amount, 0.0f));
    return darker;
}

}  // namespace

ScrollBarClass::ScrollBarClass()
{
    SetObjectType(kObjectTypeScroll);
    // Stays disabled until RefreshMetrics finds a total above 0.
    SetIsEnabled(false);
}

void ScrollBarClass::Setup(ObjectClass* parent, int placement, ObjectClass* target)
{
    SetParent(parent);
    mPlacement = placement;
    mTarget = target;
    // Needs the parent, placement and target stored above.
    PlaceAtTarget();
    SetName(placement == kHorizontal ? kHorizontalHelp : kVerticalHelp);
}

bool ScrollBarClass::IsTargetEnabled() const
{
    return mTarget != nullptr && mTarget->GetIsEnabled();
}

// Puts the bar outside the target, under its lower edge or right of its right edge, so the
// target's own rectangle is not reduced. It is called again on mouse motion to follow a target
// that has moved.
void ScrollBarClass::PlaceAtTarget()
{
    if (mTarget == nullptr)
        return;
    if (mPlacement == kHorizontal)
        PlaceInParent(GetParent(), mTarget->GetX(), mTarget->GetY() - kThickness, mTarget->GetWidth(), kThickness);
    else
        PlaceInParent(GetParent(), mTarget->GetRight(), mTarget->GetY(), kThickness, mTarget->GetHeight());
}

// Asks the callback for total, position and visible amount; without one the last values stay. The
// enabled flag is overwritten each time from the total alone, so a caller that wants the bar
// disabled for another reason must do it afterwards, as Draw does.
void ScrollBarClass::RefreshMetrics()
{
    if (mMetricsCallback != nullptr)
        mMetricsCallback(&mTotal, &mPosition, &mVisible);
    SetIsEnabled(mTotal > 0);
}

// The length between the two arrows, taken from the target and not from the bar's own size. It is
// negative when the target is shorter than two arrows, so callers must test or clamp what they
// derive from it.
int ScrollBarClass::GetTrackLength() const
{
    if (mTarget == nullptr)
        return 0;
    return (mPlacement == kHorizontal ? mTarget->GetWidth() : mTarget->GetHeight()) - 2 * kThickness;
}

// The thumb takes the same share of the track as the visible part takes of the total: a track of
// 100 with 50 of 250 visible gives 20, unless the minimum is larger. 0 means that there is no
// thumb.
int ScrollBarClass::ComputeThumbLength() const
{
    if (mVisible >= mTotal || mTotal <= 0)
        return 0;
    const int length = static_cast<int>(static_cast<float>(GetTrackLength()) * static_cast<float>(mVisible) /
                                        static_cast<float>(mTotal));
    return std::max(length, kMinThumbLength);
}

int ScrollBarClass::ComputeThumbOffset() const
{
    // Everything visible: no thumb, nothing to divide by.
    if (mVisible >= mTotal || mTotal <= 0)
        return 0;
    // The room is what the thumb can travel, after the minimum length has been applied. With room
    // 80, total 250, visible 50 and position 50 the share is 0.25: offset 20 on a horizontal bar,
    // 60 on a vertical one, whose offset counts from the bottom while position 0 is at the top.
    const float room = static_cast<float>(GetTrackLength() - ComputeThumbLength());
    const float share = static_cast<float>(mPosition) / static_cast<float>(mTotal - mVisible);
    return static_cast<int>(mPlacement == kHorizontal ? share * room : room * (1.0f - share));
}

void ScrollBarClass::UpdateMouseOver(int x, int y)
{
    const bool over = IsPointInRect(x, y, GetScreenX(), GetScreenY(), GetWidth(), GetHeight());
    // Asks for a redraw only when the pointer enters or leaves, not on each move within the bar.
    if (over != GetIsMouseOver()) {
        SetIsMouseOver(over);
        SetNeedsRedraw();
    }
}

void ScrollBarClass::ScrollTarget(int kind, int amount, bool dropSelection)
{
    if (mTarget == nullptr)
        return;
    // The selected line is dropped before the scroll, so the target already has none when Scroll
    // runs.
    if (dropSelection)
        mTarget->SetSelectedIndex(-1);
    mTarget->Scroll(kind, amount);
}

void ScrollBarClass::ScrollByWheel(const SDL_MouseButtonEvent& event)
{
    // SDL reports wheel notches as presses of these two buttons; other buttons do nothing here.
    // The target's selection is kept.
    if (event.button == SDL_BUTTON_WHEELDOWN)
        ScrollTarget(kScrollRowDown, 0, false);
    else if (event.button == SDL_BUTTON_WHEELUP)
        ScrollTarget(kScrollRowUp, 0, false);
}

// ---- Input ----

void ScrollBarClass::OnMouseMotion(int x, int y)
{
    // Kept apart from the mouse-over flag because the help text also shows on a disabled bar,
    // which never lights.
    bool over = false;
    if (IsVisible() && !gState->GetIsMouseDown())
        over = IsPointInRect(x, y, GetScreenX(), GetScreenY(), GetWidth(), GetHeight());

    if (mTarget != nullptr && mTarget->IsVisible() && IsVisible() && mTarget->GetIsEnabled()) {
        // Must come before the screen positions are read below, or the arrows would be tested at
        // the target's former place.
        PlaceAtTarget();
        const bool mouseOver = GetIsEnabled() && over;
        if (mouseOver != GetIsMouseOver()) {
            SetIsMouseOver(mouseOver);
            SetNeedsRedraw();
        }
        // The three part flags are updated only while the pointer is on the bar and keep their
        // last values after it leaves. Drawing therefore tests them together with the mouse-over
        // flag.
        if (GetIsMouseOver() && GetIsEnabled()) {
            const int sx = GetScreenX();
            const int sy = GetScreenY();
            const int tsx = mTarget->GetScreenX();
            const int tsy = mTarget->GetScreenY();
            // Works with the metrics of the last refresh; motion does not ask the callback again.
            const int length = ComputeThumbLength();
            const int offset = ComputeThumbOffset();
            bool arrow1;
            bool arrow2;
            bool thumb;
            if (mPlacement == kHorizontal) {
                arrow1 = IsPointInRect(x, y, sx, sy, kThickness, kThickness);
                arrow2 = IsPointInRect(x, y, sx + GetWidth() - kThickness, sy, kThickness, kThickness);
                thumb =
                    length > 0 && IsPointInRect(x, y, tsx + kThickness + offset, tsy - kThickness, length, kThickness);
            } else {
                // y grows upward, so the first arrow of a vertical bar is the lower one and the
                // second the upper one.
                arrow1 = IsPointInRect(x, y, sx, sy, kThickness, kThickness);
                arrow2 = IsPointInRect(x, y, sx, sy + GetHeight() - kThickness, kThickness, kThickness);
                thumb = length > 0 &&
                        IsPointInRect(x, y, tsx + mTarget->GetWidth(), tsy + kThickness + offset, kThickness, length);
            }
            // Compared before the new values are stored, so that moving within one part causes no
            // redraw.
            if (arrow1 != mIsArrow1Over || arrow2 != mIsArrow2Over || thumb != mIsThumbOver)
                SetNeedsRedraw();
            mIsArrow1Over = arrow1;
            mIsArrow2Over = arrow2;
            mIsThumbOver = thumb;
        }
    }

    if (over)
        gState->SetToolTipText(GetName());
}

void ScrollBarClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (mTarget == nullptr || !mTarget->IsVisible() || !mTarget->GetIsEnabled())
        return;
    // The press may come without a motion before it, so the flag is brought up to date before it
    // is tested.
    UpdateMouseOver(x, y);
    if (event.type == SDL_MOUSEBUTTONDOWN && GetIsMouseOver() && GetIsEnabled()) {
        PressOnTrack(event.button, x, y);
    } else if (event.type == SDL_MOUSEBUTTONUP && mIsDragging) {
        // A release ends the drag wherever the pointer is, since the bar need not be under it.
        mIsDragging = false;
        mDragStart = mThumbOffset;
    }
}

// The target must not be null; OnMouseButton has checked it. The thumb is tried first, then the
// arrows, then the track on either side of the thumb.
void ScrollBarClass::PressOnTrack(int button, int x, int y)
{
    const bool horizontal = mPlacement == kHorizontal;
    // Distance from the track's start (past the first arrow) to the pointer.
    const int along = horizontal ? x - mTarget->GetScreenX() - kThickness : y - mTarget->GetScreenY() - kThickness;
    const int length = ComputeThumbLength();
    // The vertical bar counts its position from the bottom, so its first arrow and the track
    // before the thumb scroll down; the horizontal bar's scroll left (up).
    const int lineToStart = horizontal ? kScrollRowUp : kScrollRowDown;
    const int lineToEnd = horizontal ? kScrollRowDown : kScrollRowUp;
    const int pageToStart = horizontal ? kScrollPageUp : kScrollPageDown;
    const int pageToEnd = horizontal ? kScrollPageDown : kScrollPageUp;
    if (button == SDL_BUTTON_LEFT) {
        // The horizontal bar relies on the flag that the last motion set, the vertical one
        // compares the press with the offset that was last drawn or dragged to.
        const bool onThumb =
            horizontal ? mIsThumbOver : length > 0 && along >= mThumbOffset && along <= mThumbOffset + length;
        if (onThumb) {
            mTarget->SetSelectedIndex(-1);
            mDragStart = mThumbOffset;
            // Chosen so that OnMouseDrag gets the old offset back at the press point: with offset
            // 30, a pointer 10 pixels further along gives 40. The vertical form takes kThickness
            // off here and again in the drag, and the two cancel out.
            mDragAnchor = horizontal ? x - mThumbOffset : y - mThumbOffset - kThickness;
            mIsDragging = true;
            // Called with the press position, it works out a drag distance of 0 and so replaces
            // the one left by an earlier drag, which Draw would add to the new start. The dragging
            // flag has to be set first, or the call returns early.
            OnMouseDrag(x, y);
            SetNeedsRedraw();
        } else if (mIsArrow1Over)
            ScrollTarget(lineToStart, 0, false);
        else if (mIsArrow2Over)
            ScrollTarget(lineToEnd, 0, false);
        else if (along < mThumbOffset)
            ScrollTarget(pageToStart, 0, true);
        else if (along > mThumbOffset + length)
            ScrollTarget(pageToEnd, 0, true);
    } else if (button == SDL_BUTTON_RIGHT) {
        // On the arrows the right button scrolls by a page where the left one scrolls by a row.
        if (mIsArrow1Over)
            ScrollTarget(pageToStart, 0, false);
        else if (mIsArrow2Over)
            ScrollTarget(pageToEnd, 0, false);
        else {
            mTarget->SetSelectedIndex(-1);
            // The jump is computed from current numbers, as the content may have changed since the
            // last draw.
            RefreshMetrics();
            const int room = GetTrackLength() - ComputeThumbLength();
            // A track shorter than the thumb, or nothing hidden: no point to jump to.
            if (mTotal <= 0 || mVisible >= mTotal || room <= 0)
                return;
            // The thumb's near end goes to the pointer, held within the track: with room 80, a
            // press at 95 gives 80.
            mThumbOffset = std::clamp(along, 0, room);
            const float share = static_cast<float>(mThumbOffset) / static_cast<float>(room);
            // The reverse of ComputeThumbOffset: offset 20 of room 80 with 200 hidden gives
            // position 50 on a horizontal bar and 150 on a vertical one.
            mPosition = static_cast<int>((horizontal ? share : 1.0f - share) * static_cast<float>(mTotal - mVisible));
            ScrollTarget(kScrollSet, mPosition, false);
        }
    }
}

void ScrollBarClass::OnMouseDrag(int x, int y)
{
    if (mTarget == nullptr || !mTarget->IsVisible() || !mTarget->GetIsEnabled())
        return;
    UpdateMouseOver(x, y);
    if (!mIsDragging)
        return;
    // From here on the thumb is held; a drag elsewhere has returned above with the selection
    // untouched.
    mTarget->SetSelectedIndex(-1);
    // Sets mPosition to what the callback reports, so the comparisons below are made with the
    // target's present position.
    RefreshMetrics();

    const int room = GetTrackLength() - ComputeThumbLength();
    // A track shorter than the thumb, or nothing hidden: the thumb cannot move.
    if (mVisible >= mTotal || room <= 0)
        return;
    const bool horizontal = mPlacement == kHorizontal;
    mDragDelta = horizontal ? x - mDragAnchor - mDragStart : y - mDragAnchor - mDragStart - kThickness;
    // The pointer is at the press point, as in the call from PressOnTrack: nothing to scroll.
    if (mDragDelta == 0)
        return;
    const int offset = std::clamp(horizontal ? x - mDragAnchor : y - mDragAnchor - kThickness, 0, room);
    if (offset != mThumbOffset) {
        mThumbOffset = offset;
        SetNeedsRedraw();
    }
    const float share = static_cast<float>(mThumbOffset) / static_cast<float>(room);
    const float position = (horizontal ? share : 1.0f - share) * static_cast<float>(mTotal - mVisible);
    // Compared before rounding: a position between two rows still goes on to the redraw at the
    // end, because the thumb moves in finer steps than the target.
    if (position == static_cast<float>(mPosition))
        return;
    const int truncated = static_cast<int>(position);
    // The fraction is cut off, so 50.2 and 50.9 both mean 50 and the target scrolls only when the
    // whole number changes.
    if (truncated != mPosition) {
        mPosition = truncated;
        ScrollTarget(kScrollSet, mPosition, false);
    }
    SetNeedsRedraw();
}

void ScrollBarClass::OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (!GetIsEnabled() || GetWidth() <= 0 || GetHeight() <= 0 || mTarget == nullptr || !mTarget->IsVisible() ||
        !mTarget->GetIsEnabled())
        return;
    // Tests the pointer against the bar's own rectangle; a notch over the target itself is not
    // handled here.
    UpdateMouseOver(x, y);
    if (GetIsMouseOver())
        ScrollByWheel(event);
}

void ScrollBarClass::OnKeyDown(const SDL_KeyboardEvent& event, int x, int y)
{
    // Releases reach the widgets too; a key scrolls once.
    if (event.type != SDL_KEYDOWN || mTarget == nullptr || !mTarget->IsVisible() || !mTarget->GetIsEnabled())
        return;
    // Refreshes the bar's place and mouse-over flag from the position given with the key, as keys
    // act only while the pointer is on the bar.
    OnMouseMotion(x, y);
    if (!GetIsMouseOver())
        return;
    // Happens before the key is looked at, so a key that scrolls nothing drops the selection too.
    mTarget->SetSelectedIndex(-1);
    const bool horizontal = mPlacement == kHorizontal;
    // Arrow keys across the bar's direction are ignored; Home, End and the page keys work for both
    // placements.
    switch (event.keysym.sym) {
    case SDLK_UP:
        if (!horizontal)
            ScrollTarget(kScrollRowUp, 0, false);
        break;
    case SDLK_DOWN:
        if (!horizontal)
            ScrollTarget(kScrollRowDown, 0, false);
        break;
    case SDLK_RIGHT:
        if (horizontal)
            ScrollTarget(kScrollRowDown, 0, false);
        break;
    case SDLK_LEFT:
        if (horizontal)
            ScrollTarget(kScrollRowUp, 0, false);
        break;
    case SDLK_HOME:
        ScrollTarget(kScrollTop, 0, false);
        break;
    case SDLK_END:
        ScrollTarget(kScrollBottom, 0, false);
        break;
    case SDLK_PAGEUP:
        ScrollTarget(kScrollPageUp, 0, false);
        break;
    case SDLK_PAGEDOWN:
        ScrollTarget(kScrollPageDown, 0, false);
        break;
    default:
        break;
    }
}

// ---- Drawing ----

void ScrollBarClass::DrawArrow(int x, int y, int width, int height, bool active, bool over, int direction)
{
    // Inactive wins over the pointer. The over argument may be left from an earlier motion, hence
    // the second test of the bar's own flag. The box takes the button colours, the triangle the
    // scroll bar's.
    const int state = !active ? kSkinInactive : (GetIsMouseOver() && over ? kSkinMouseOver : kSkinDefault);
    DrawBoxColor(x, y, width, height, SkinColor(kSkinButton, state, kSkinBody),
                 SkinColor(kSkinButton, state, kSkinBorder));
    DrawTriangleColor(x, y, width, height, SkinColor(kSkinScroll, state, kSkinBody),
                      SkinColor(kSkinScroll, state, kSkinBorder), direction);
}

bool ScrollBarClass::IsTargetShown() const
{
    // Shared by Draw and AddOpaqueRects, so both give up on the same hidden or empty targets.
    return mTarget != nullptr && mTarget->IsVisible() && mTarget->GetWidth() >= 1 && mTarget->GetHeight() >= 1;
}

void ScrollBarClass::AddOpaqueRects(std::vector<PixelRect>& covers) const
{
    // The track's box is drawn beside the target, in the target's parent's coordinates.
    if (!IsTargetShown() || mTarget->GetParent() != GetParent())
        return;
    const int tx = mTarget->GetX();
    const int ty = mTarget->GetY();
    const int tw = mTarget->GetWidth();
    const int th = mTarget->GetHeight();
    if (mPlacement == kHorizontal) {
        // Repeats the limits of the horizontal Draw: nothing is painted on a target narrower than
        // two arrows, and the box is one pixel lower than kThickness. The row next to the target
        // stays unpainted and must not be reported.
        if (tw >= 2 * kThickness)
            covers.push_back(GetDrawnScreenRect(tx, ty - kThickness, tw, kThickness - 1));
        return;
    }
    // The vertical track is painted even when everything fits, so no further test is needed.
    covers.push_back(GetDrawnScreenRect(tx + tw, ty, kThickness, th));
}

void ScrollBarClass::Draw()
{
    if (!IsTargetShown())
        return;
    RefreshMetrics();
    // Must follow RefreshMetrics, which has just set the flag from the total and knows nothing of
    // the target's own state.
    if (!mTarget->GetIsEnabled())
        SetIsEnabled(false);
    const bool enabled = GetIsEnabled();
    const bool fits = mVisible >= mTotal;

    // The track lights while hovered or dragged, but not with the pointer on the thumb, which then
    // lights instead.
    const int trackState =
        fits ? kSkinInactive
             : ((GetIsMouseOver() || mIsDragging) && enabled && !mIsThumbOver ? kSkinMouseOver : kSkinDefault);
    SetOwnColor(0, SkinColor(kSkinScroll, trackState, kSkinBody));
    SetOwnColor(1, SkinColor(kSkinScroll, trackState, kSkinBorder));
    const int thumbState = mIsThumbOver && GetIsMouseOver() && enabled
                               ? kSkinMouseOver
                               : (!fits && enabled ? kSkinDefault : kSkinInactive);
    const ColorClass thumbBody = SkinColor(kSkinButton, thumbState, kSkinBody);
    const ColorClass thumbBorder = SkinColor(kSkinButton, thumbState, kSkinBorder);
    const ColorClass grip = Darkened(thumbBody, 0.2f);
    const bool canGoBack = enabled && mPosition > 0;
    // With 50 of 250 visible, position 200 is the last one: 200 + 50 is not below 250, so the
    // arrow goes inactive.
    const bool canGoOn = enabled && mPosition + mVisible < mTotal;

    const int tx = mTarget->GetX();
    const int ty = mTarget->GetY();
    const int tw = mTarget->GetWidth();
    const int th = mTarget->GetHeight();
    // While the thumb is held it follows the pointer, within the track.
    const auto thumbOffset = [this]() {
        const int room = GetTrackLength() - ComputeThumbLength();
        // A held thumb is placed by the pointer's distance, not by mPosition, whose whole steps
        // would make it jump. The inner max keeps the upper bound from falling below 0, which
        // std::clamp does not allow.
        return mIsDragging ? std::clamp(mDragStart + mDragDelta, 0, std::max(room, 0)) : ComputeThumbOffset();
    };

    if (mPlacement == kHorizontal) {
        if (tw < 2 * kThickness)
            return;
        const int y = ty - kThickness;
        // Track and arrows come before the test for fitting content, so a bar with nothing to
        // scroll still shows them, inactive and without a thumb.
        DrawBoxColor(tx, y, tw, kThickness - 1, GetOwnColor(0), GetOwnColor(1));
        DrawArrow(tx, y, kThickness, kThickness - 1, canGoBack, mIsArrow1Over, kPointLeft);
        DrawArrow(tx + tw - kThickness, y, kThickness, kThickness - 1, canGoOn, mIsArrow2Over, kPointRight);
        if (fits)
            return;
        mThumbLength = ComputeThumbLength();
        mThumbOffset = thumbOffset();
        // The position can lie past the end when the content has shrunk: position 50 with 40
        // hidden and room 80 gives offset 100. The target is sent to its start and everything is
        // measured again before the thumb is drawn.
        if (mThumbOffset + mThumbLength > tw - 2 * kThickness) {
            mTarget->ScrollToStart();
            RefreshMetrics();
            mThumbLength = ComputeThumbLength();
            mThumbOffset = thumbOffset();
            if (mVisible >= mTotal)
                return;
        }
        const int left = tx + kThickness + mThumbOffset;
        DrawRaisedBoxColor(left, y, mThumbLength, kThickness - 1, thumbBody, thumbBorder);
        // Three short grip lines, two pixels apart, around the thumb's middle.
        const int middle = left + mThumbLength / 2;
        for (int dx = -2; dx <= 2; dx += 2)
            DrawLine(middle + dx, ty - 9, middle + dx, ty - 2, grip.GetRed(), grip.GetGreen(), grip.GetBlue());
        return;
    }

    const int x = tx + tw;
    DrawBoxColor(x, ty, kThickness, th, GetOwnColor(0), GetOwnColor(1));
    // The lower arrow leads on towards the end of the content and the upper one back, the reverse
    // of the order along the track.
    DrawArrow(x, ty, kThickness, kThickness, canGoOn, mIsArrow1Over, kPointDown);
    DrawArrow(x, ty + th - kThickness, kThickness, kThickness, canGoBack, mIsArrow2Over, kPointUp);
    if (fits || th <= 2 * kThickness - 1)
        return;
    mThumbLength = ComputeThumbLength();
    mThumbOffset = thumbOffset();
    // The vertical form of the same case: with position 50, 40 hidden and room 80, the share of
    // 1.25 gives an offset of -20, below the track.
    if (mThumbOffset < 0) {
        mTarget->ScrollToStart();
        RefreshMetrics();
        mThumbLength = ComputeThumbLength();
        mThumbOffset = thumbOffset();
        if (mVisible >= mTotal)
            return;
    }
    // The offset is measured upward from the top of the lower arrow.
    const int bottom = ty + kThickness + mThumbOffset;
    DrawRaisedBoxColor(x, bottom, kThickness, mThumbLength, thumbBody, thumbBorder);
    const int middle = bottom + mThumbLength / 2;
    for (int dy = -2; dy <= 2; dy += 2)
        DrawLine(x + 2, middle + dy, x + 10, middle + dy, grip.GetRed(), grip.GetGreen(), grip.GetBlue());
}
