// ResizeBarClass: the thin bar between two neighbouring windows; dragging it moves their shared
// edge, so one window grows by what the other loses.
#pragma once

#include "ui/widgets/Object.h"

// A bar between side-by-side windows (orientation 1, dragged left or right) or stacked windows
// (orientation 0, dragged up or down). Its place follows the first window whenever it is drawn.
class ResizeBarClass : public ObjectClass
{
public:
    static constexpr int kThickness = 4;

    // Type RESIZE, resize mode 2, stacked, two-sided, no windows, no change function.
    ResizeBarClass();
    ~ResizeBarClass() override;

    // Draws the bar against its first window, lit while the pointer is over it.
    void Draw() override;
    // The rectangle that Draw places the bar on, which it fills.
    void AddOpaqueRects(std::vector<PixelRect>& covers) const override;
    // Lights the bar under the pointer unless windows are locked or a list is open.
    void OnMouseMotion(int x, int y) override;
    // Moves the shared edge with the pointer and reshapes both windows.
    void OnMouseDrag(int x, int y) override;
    // A press over the bar records where the drag starts.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;
    using ObjectClass::Setup;

    // Stores the windows (not owned), orientation (1 side by side, 0 stacked) and the one-sided
    // flag, places the bar and sets its resize mode and help text.
    void Setup(ObjectClass* parent, ObjectClass* first, ObjectClass* second, int orientation, bool oneSided);
    // Called after every drag step that moved the edge.
    void SetChangeFunction(ObjectCallback function) { mChangeFunction = function; }
    int GetOrientation() const { return mOrientation; }

private:
    // Puts the bar against the first window.
    void PlaceAgainstFirstWindow();
    // The bar's rectangle against the first window (its parent's coordinates); false when it is
    // not drawn.
    bool FindPlaceAgainstFirstWindow(int& x, int& y, int& width, int& height) const;
    // Windows locked, or a list open: the bar neither lights nor moves.
    static bool IsBlocked();

    int mOrientation = 0;
    bool mIsOneSided = false;
    ObjectClass* mFirst = nullptr;
    ObjectClass* mSecond = nullptr;
    ObjectCallback mChangeFunction = nullptr;
    int mGrabX = 0;
    int mGrabY = 0;
    int mGrabOffsetX = 0;
    int mGrabOffsetY = 0;
    int mGrabSecondWidth = 0;
    int mGrabFirstHeight = 0;
};

// Moves the edge between the stacked windows upper and lower (null: upper alone) up by change
// pixels, down when negative, as dragging their bar does: upper loses what lower gains, and the
// children of each follow its moved edge.
void MoveStackedEdge(ObjectClass& upper, ObjectClass* lower, int change);
