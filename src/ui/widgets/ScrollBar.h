// ScrollBarClass: the scroll bar beside or under a scrolling widget (its target). The bar owns no
// position: it asks its metrics callback for the target's figures and scrolls the target.
#pragma once

#include "ui/widgets/Object.h"

// Fills total units, first unit shown and units one page shows of the bar's target.
using ScrollMetricsCallback = void (*)(int* total, int* position, int* visible);

class ScrollBarClass : public ObjectClass
{
public:
    // The bar's thickness and the arrow boxes' length.
    static constexpr int kThickness = 12;
    // The thumb is never shorter.
    static constexpr int kMinThumbLength = 12;
    // Placements: right of the target, under the target.
    static constexpr int kVertical = 0;
    static constexpr int kHorizontal = 2;

    // Object type SCROLL, no target, no callback, disabled until the callback reports a total.
    ScrollBarClass();

    // Draws track, arrows and thumb beside the target from the callback's figures.
    void Draw() override;
    void AddOpaqueRects(std::vector<PixelRect>& covers) const override;
    // Up/Down (vertical), Left/Right (horizontal), Home, End, Page Up and Page Down scroll the
    // target while the pointer is over the bar.
    void OnKeyDown(const SDL_KeyboardEvent& event, int x, int y) override;
    // Follows the target and updates the hover flags of arrows and thumb.
    void OnMouseMotion(int x, int y) override;
    // Moves the held thumb and scrolls the target with it.
    void OnMouseDrag(int x, int y) override;
    // Arrows scroll a unit, the track pages (left button) or jumps (right button), the thumb is
    // grabbed; a release lets it go.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;
    // The wheel scrolls the target a unit while the pointer is over the bar.
    void OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y) override;
    // Stores parent, placement (kVertical or kHorizontal) and target (not owned), places the bar
    // against the target and sets the help text.
    void Setup(ObjectClass* parent, int placement, ObjectClass* target);
    using ObjectClass::Setup;

    // Stores the callback that reports the target's figures.
    void SetChangeFunction(ScrollMetricsCallback callback) { mMetricsCallback = callback; }
    // False without a target, else the target's enabled flag.
    bool IsTargetEnabled() const;
    // Wheel down scrolls the target a unit down, wheel up a unit up.
    void ScrollByWheel(const SDL_MouseButtonEvent& event);

    ObjectClass* GetTarget() const { return mTarget; }
    int GetPlacement() const { return mPlacement; }
    bool GetIsDragging() const { return mIsDragging; }
    // The last figures the callback gave.
    int GetTotal() const { return mTotal; }
    int GetPosition() const { return mPosition; }
    int GetVisible() const { return mVisible; }
    // The thumb's distance from the first arrow along the track, and its length, as last drawn.
    int GetThumbOffset() const { return mThumbOffset; }
    int GetThumbLength() const { return mThumbLength; }
    // Thumb length and offset for the stored figures, as drawn when not dragging; the length is 0
    // when everything fits (no thumb).
    int ComputeThumbLength() const;
    int ComputeThumbOffset() const;

private:
    // True when the bar is drawn: its target is shown and has pixels.
    bool IsTargetShown() const;
    // Places the bar against the target: right of it or under it.
    void PlaceAtTarget();
    // Asks the callback for the figures and enables the bar when there is something to scroll.
    void RefreshMetrics();
    // Track length: the target's height (vertical) or width (horizontal) minus both arrows.
    int GetTrackLength() const;
    // Sets the mouse-over flag for the pointer over the bar's screen rectangle; redraw on a change.
    void UpdateMouseOver(int x, int y);
    // Scrolls the target; drop the target's selected line first when dropSelection is set.
    void ScrollTarget(int kind, int amount, bool dropSelection);
    // A press of button on the bar at (x, y): the thumb starts a drag, the arrows scroll a line
    // (a page with the right button), the track pages or (right button) jumps there.
    void PressOnTrack(int button, int x, int y);
    // Draws one arrow box with its triangle; active arrows light up under the pointer.
    void DrawArrow(int x, int y, int width, int height, bool active, bool over, int direction);

    ObjectClass* mTarget = nullptr;
    int mPlacement = kVertical;
    bool mIsArrow1Over = false;
    bool mIsArrow2Over = false;
    bool mIsThumbOver = false;
    bool mIsDragging = false;
    int mDragAnchor = 0;
    int mDragStart = 0;
    int mThumbOffset = 0;
    int mThumbLength = kMinThumbLength;
    int mDragDelta = 0;
    ScrollMetricsCallback mMetricsCallback = nullptr;
    int mTotal = 0;
    int mPosition = 0;
    int mVisible = 0;
};
