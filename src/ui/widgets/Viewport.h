// ViewportClass: the container widget. It owns up to 1000 children, draws its background and then
// them in its own coordinates, passes input on to them and lays them out when it is resized.
#pragma once

#include "ui/widgets/Object.h"

#include <vector>

class ImageClass;

// A window or panel of the widget tree; the main window is a tree of them under the state
// object's root viewport. Children draw and take input in array order; null entries are skipped.
class ViewportClass : public ObjectClass
{
public:
    static constexpr int kMaxChildren = 1000;

    // Type GENERAL, container, keeps-top-distance off, resize mode 7 (width and height follow the
    // window); own colours 0 to 3 are the skin's GENERAL body and border, DEFAULT and INACTIVE.
    ViewportClass();
    // Deletes every child.
    ~ViewportClass() override;

    // ---- Children ----

    // Appends child, which this viewport then owns, and makes this its parent; the child keeps
    // its rectangle. Returns the child's index; -1 when child is null or the viewport already
    // holds kMaxChildren (the child is then deleted, so the caller never owns it afterwards).
    int AddChild(ObjectClass* child);
    // Child at index; null for an invalid index.
    ObjectClass* GetChild(int index) const;
    // Number of used child entries.
    int GetNumChildren() const { return static_cast<int>(mChildren.size()); }

    // ---- Own settings ----

    // When set, the viewport counts as hidden while the current screen is not the game table.
    void SetGameScreenOnly(bool only) { mGameScreenOnly = only; }
    bool GetGameScreenOnly() const { return mGameScreenOnly; }
    // The size limits of the resize grip; -1 none.
    void SetMinimumSize(int width, int height);
    int GetMinimumWidth() const { return mMinimumWidth; }
    int GetMinimumHeight() const { return mMinimumHeight; }
    void SetMaximumSize(int width, int height);
    int GetMaximumWidth() const { return mMaximumWidth; }
    int GetMaximumHeight() const { return mMaximumHeight; }
    // The image drawn stretched over the background (null none; not owned) and its placement,
    // which is kept but not used for drawing.
    void SetBackgroundImage(ImageClass* image, int placeX, int placeY, int placeWidth, int placeHeight);
    ImageClass* GetBackgroundImage() const { return mBackgroundImage; }
    // With any margin of 1 or more only the band between the edges and the inner rectangle is
    // painted, so the inside shows what lies behind.
    void SetMargins(int left, int right, int bottom, int top);
    int GetLeftMargin() const { return mMarginLeft; }
    int GetRightMargin() const { return mMarginRight; }
    int GetBottomMargin() const { return mMarginBottom; }
    int GetTopMargin() const { return mMarginTop; }
    // Whether the background box is painted.
    void SetDrawsBackground(bool draws) { mDrawsBackground = draws; }
    bool GetDrawsBackground() const { return mDrawsBackground; }

    // Sets the height to newHeight; every child that keeps its top distance and is above the
    // lower edge (y > 0) moves by the change, so it keeps its distance to the upper edge.
    void SetHeightKeepingTops(int newHeight);
    // True when visible and (x, y) lies on the rectangle of the viewport's own x, y, width and
    // height (coordinates of its parent), edges included.
    bool ContainsPoint(int x, int y) const;

    // ---- Widget operations ----

    // Clears the children's mouse-over flags; the viewport's own stays.
    void ClearMouseOver() override;
    // Background, then each child in this viewport's coordinates; children of a disabled
    // viewport draw inactive.
    void Draw() override;
    // Each child's overlay, in window coordinates.
    void DrawOverlay() override;
    // The whole rectangle when the background box is painted, else what the children paint.
    void AddOpaqueRects(std::vector<PixelRect>& covers) const override;
    // Asks each child when shown.
    void OfferFlatBody(FlatBody& largest) const override;
    // Passed to the children when visible and enabled.
    void OnKeyDown(const SDL_KeyboardEvent& event, int x, int y) override;
    void OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y) override;
    void OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y) override;
    // Updates the mouse-over flag, clears the children's when the mouse is outside, passes on
    // unless the viewport has no area.
    void OnMouseMotion(int x, int y) override;
    // Passed to every child.
    void OnResize(int dx, int dy) override;
    // Updates the mouse-over flag and passes on.
    void OnMouseDrag(int x, int y) override;
    // Updates the mouse-over flag and passes on; while a window of the tree is open only
    // containers and menus receive it. A viewport without area (a panel squeezed to nothing), which
    // draws nothing, passes nothing on: its children lie outside it.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;
    // Follows the window's size change and passes it on; a direction the viewport does not grow
    // in is zeroed for its children.
    void MoveByResizeMode(int dx, int dy) override;
    // Stores the parent and the rectangle.
    void Setup(ObjectClass* parent, int x, int y, int width, int height) override;
    // After the caller moved edge (0 right by dx, 1 left right by dx, 2 lower up by dy, 3 height
    // grown by dy), resizes or moves the children by their follow flags, then lays out theirs.
    void LayoutChildren(int dx, int dy, int edge) override;
    // Clear the own flag or line, then every child's.
    void ClearFocus() override;
    void ClearOpen() override;
    void ClearSelectedIndex() override;
    // Every child's.
    void ClearListSelection() override;
    // False on a screen other than the game table when game-screen-only; else the visible flag.
    bool IsVisible() const override;
    // True when any child is open; the own open flag is not consulted.
    bool GetIsOpen() const override;
    // True when any child's answer is.
    bool HasHelpTextAndMouseOver() const override;
    // Gathers every child's text in order; the viewport's own text is not added.
    void AppendTextToList(std::string& list) const override;

private:
    // True when input other than buttons may reach child: no list of the tree is open, or child
    // is a container or a menu.
    static bool IsChildReachable(const ObjectClass* child);
    // Sets the mouse-over flag to whether (x, y) is over the viewport; redraws on a change.
    void UpdateMouseOver(int x, int y);
    // Draws child, inactive when this viewport is disabled; overlay selects DrawOverlay.
    void DrawChild(ObjectClass* child, bool overlay) const;
    void DrawBackground() const;
    // The background box's fill and outline, the fill only where no shown child paints over it;
    // false when the children cover it all.
    bool DrawBackgroundBox(const ColorClass& body, const ColorClass& border) const;
    // What the shown children paint over, in window pixels.
    void AddChildrenOpaqueRects(std::vector<PixelRect>& covers) const;
    // True when a margin of 1 or more is set.
    bool HasMargins() const;
    // At least one pixel each way: what is drawn at all.
    bool HasArea() const;

    // Grown as children come: a full-size array cost every panel 8 KB of fresh, zeroed memory.
    std::vector<ObjectClass*> mChildren;
    ImageClass* mBackgroundImage = nullptr;
    int mBackgroundPlacement[4] = {0, 0, 0, 0};
    int mMarginLeft = 0;
    int mMarginRight = 0;
    int mMarginBottom = 0;
    int mMarginTop = 0;
    int mMinimumWidth = -1;
    int mMinimumHeight = -1;
    int mMaximumWidth = -1;
    int mMaximumHeight = -1;
    bool mGameScreenOnly = false;
    bool mDrawsBackground = true;
};
