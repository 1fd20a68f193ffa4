// ViewportClass, the container widget.
#include "ui/widgets/Viewport.h"

#include "core/MainViews.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "ui/draw/Draw.h"
#include "ui/draw/DrawBatch.h"
#include "ui/images/Image.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/ToolkitWindows.h"

ViewportClass::ViewportClass()
{
    SetObjectType(kObjectTypeGeneral);
    SetIsVisible(true);
    SetIsMouseOver(false);
    SetKeepsTopDistance(false);
    SetIsContainer(true);
    SetResizeMode(7);
    // The index order is a contract with DrawBackground: 0 and 1 are body and border when enabled,
    // 2 and 3 the same pair when disabled. A missing skin, or a colour the skin does not have,
    // leaves that own colour untouched.
    if (gSkin != nullptr) {
        const int general = kObjectTypeGeneral;
        const ColorClass* colors[4] = {
            gSkin->GetColor(general, kSkinDefault, kSkinBody),
            gSkin->GetColor(general, kSkinDefault, kSkinBorder),
            gSkin->GetColor(general, kSkinInactive, kSkinBody),
            gSkin->GetColor(general, kSkinInactive, kSkinBorder),
        };
        for (int i = 0; i < 4; ++i)
            if (colors[i] != nullptr)
                SetOwnColor(i, *colors[i]);
    }
}

ViewportClass::~ViewportClass()
{
    // By index, as the other walks here, so a child added meanwhile cannot invalidate it.
    for (size_t i = 0; i < mChildren.size(); ++i) {
        delete mChildren[i];
        // Deleting a later child may run code that walks this array, and the walks skip null
        // entries, so a child that is already gone is not touched again.
        mChildren[i] = nullptr;
    }
}

// ---- Children ----

int ViewportClass::AddChild(ObjectClass* child)
{
    if (child == nullptr)
        return -1;
    // The limit counts array entries, null ones included, so the last index handed out is 999.
    // After a -1 the caller must not use its pointer again.
    if (GetNumChildren() >= kMaxChildren) {
        delete child;
        return -1;
    }
    // A child may stand in one viewport's array only, and only once, because the destructor
    // deletes each entry.
    child->SetParent(this);
    mChildren.push_back(child);
    // A child may arrive already open, which can change what GetIsOpen answers for the tree
    // although no flag was set. This makes IsMainWindowOpen drop the answer it keeps.
    NoteOpenChange();
    return GetNumChildren() - 1;
}

ObjectClass* ViewportClass::GetChild(int index) const
{
    // The sign is tested before the cast, as a negative index would become a huge size_t. Null can
    // also mean a valid index whose entry is empty.
    return index >= 0 && index < GetNumChildren() ? mChildren[static_cast<size_t>(index)] : nullptr;
}

// ---- Own settings ----

void ViewportClass::SetMinimumSize(int width, int height)
{
    // The limits are only stored. MoveByResizeMode and LayoutChildren do not read them, so whoever
    // resizes the viewport has to apply them.
    mMinimumWidth = width;
    mMinimumHeight = height;
}

void ViewportClass::SetMaximumSize(int width, int height)
{
    mMaximumWidth = width;
    mMaximumHeight = height;
}

void ViewportClass::SetBackgroundImage(ImageClass* image, int placeX, int placeY, int placeWidth, int placeHeight)
{
    // The pointer is borrowed and the destructor leaves it alone, so the image must live as long
    // as this viewport may draw it.
    mBackgroundImage = image;
    mBackgroundPlacement[0] = placeX;
    mBackgroundPlacement[1] = placeY;
    mBackgroundPlacement[2] = placeWidth;
    mBackgroundPlacement[3] = placeHeight;
}

void ViewportClass::SetMargins(int left, int right, int bottom, int top)
{
    mMarginLeft = left;
    mMarginRight = right;
    mMarginBottom = bottom;
    mMarginTop = top;
}

void ViewportClass::SetHeightKeepingTops(int newHeight)
{
    // Taken before SetHeight, while GetHeight still gives the old value. Child y counts up from
    // the lower edge: growing from 400 to 460 moves a child of height 30 from y 350 to 410, and
    // its gap to the upper edge stays 20.
    const int change = newHeight - GetHeight();
    for (int i = 0; i < GetNumChildren(); ++i) {
        ObjectClass* child = mChildren[static_cast<size_t>(i)];
        if (child != nullptr && child->GetKeepsTopDistance() && child->GetY() > 0)
            child->SetY(child->GetY() + change);
    }
    SetHeight(newHeight);
}

bool ViewportClass::ContainsPoint(int x, int y) const
{
    return IsVisible() && IsPointInRect(x, y, GetX(), GetY(), GetWidth(), GetHeight());
}

// ---- Drawing ----

void ViewportClass::Draw()
{
    if (!IsVisible() || GetWidth() < 1 || GetHeight() < 1)
        return;
    // The background comes before the loop for two reasons: the children must paint over it, and
    // its rectangle is in the parent's coordinates, while the loop moves the drawing origin to
    // this viewport's own corner.
    if (mDrawsBackground)
        DrawBackground();
    for (int i = 0; i < GetNumChildren(); ++i) {
        ObjectClass* child = mChildren[static_cast<size_t>(i)];
        if (child == nullptr)
            continue;
        // A child that is a viewport moves the origin, so set it again before each one.
        SetDrawViewport(GetScreenX(), GetScreenY(), gState->GetScreenWidth(), gState->GetScreenHeight());
        DrawChild(child, false);
    }
}

void ViewportClass::DrawOverlay()
{
    if (!IsVisible() || GetWidth() < 1 || GetHeight() < 1)
        return;
    for (int i = 0; i < GetNumChildren(); ++i) {
        ObjectClass* child = mChildren[static_cast<size_t>(i)];
        if (child == nullptr)
            continue;
        SetDrawViewport(0, 0, gState->GetScreenWidth(), gState->GetScreenHeight());
        DrawChild(child, true);
    }
}

void ViewportClass::DrawChild(ObjectClass* child, bool overlay) const
{
    // The disabled state is lent to the child for the length of one draw call. A child viewport
    // then does the same to its own children, so the inactive look reaches the whole subtree. The
    // saved flag is put back, not simply true, so a child that was disabled by itself stays so.
    const bool enabled = GetIsEnabled();
    const bool childEnabled = child->GetIsEnabled();
    if (!enabled)
        child->SetIsEnabled(false);
    if (overlay)
        child->DrawOverlay();
    else
        child->Draw();
    if (!enabled)
        child->SetIsEnabled(childEnabled);
}

void ViewportClass::AddOpaqueRects(std::vector<PixelRect>& covers) const
{
    if (!IsVisible() || GetWidth() < 1 || GetHeight() < 1)
        return;
    // A disabled viewport paints the whole box; an enabled one with margins only their band.
    if (mDrawsBackground && !(GetIsEnabled() && HasMargins())) {
        AddShownRect(covers);
        return;
    }
    // The painted band of margins is not reported. A list that is too small only makes
    // DrawBackgroundBox fill some pixels twice, whereas a rectangle reported but not painted would
    // leave a hole in the parent's background.
    AddChildrenOpaqueRects(covers);
}

void ViewportClass::OfferFlatBody(FlatBody& largest) const
{
    if (!IsVisible() || GetWidth() < 1 || GetHeight() < 1)
        return;
    // The same record goes through the children in turn, and the viewport's own background is not
    // offered.
    for (int i = 0; i < GetNumChildren(); ++i)
        if (const ObjectClass* child = mChildren[static_cast<size_t>(i)])
            child->OfferFlatBody(largest);
}

void ViewportClass::AddChildrenOpaqueRects(std::vector<PixelRect>& covers) const
{
    for (int i = 0; i < GetNumChildren(); ++i)
        if (const ObjectClass* child = mChildren[static_cast<size_t>(i)])
            child->AddOpaqueRects(covers);
}

bool ViewportClass::HasArea() const
{
    return GetWidth() >= 1 && GetHeight() >= 1;
}

bool ViewportClass::HasMargins() const
{
    return mMarginLeft >= 1 || mMarginRight >= 1 || mMarginBottom >= 1 || mMarginTop >= 1;
}

bool ViewportClass::DrawBackgroundBox(const ColorClass& body, const ColorClass& border) const
{
    const int x = GetX();
    const int y = GetY();
    const int width = GetWidth();
    const int height = GetHeight();
    std::vector<PixelRect> covers;
    AddChildrenOpaqueRects(covers);
    if (covers.empty()) {
        DrawBoxColor(x, y, width, height, body, border);
        return true;
    }
    // Under a software renderer every pixel painted twice costs the frame; the pixels come out
    // the same, as the children paint over the rest.
    const int originX = GetParentScreenX();
    const int originY = GetParentScreenY();
    // Covers are in window pixels but x and y are relative to the parent, so the box is shifted
    // before subtracting and shifted back for drawing. With the parent at 100 and x 10, the box
    // starts at 110; if a child covers it up to 150, the rest is filled from 150 - 100 = 50.
    std::vector<PixelRect> pieces = {{originX + x, originY + y, width, height}};
    for (const PixelRect& cover : covers) {
        SubtractPixelRect(pieces, cover);
        if (pieces.empty())
            break;
    }
    for (const PixelRect& piece : pieces)
        DrawFilledRectColor(piece.x - originX, piece.y - originY, piece.width, piece.height, body);
    // The outline as DrawBoxColor draws it: over the fill, one pixel past the left and lower edges.
    DrawRectOutlineColor(x, y, width, height, border);
    // Pieces are empty only when the covers took the whole box. The outline has been drawn even
    // then, since part of it lies outside the box.
    return !pieces.empty();
}

void ViewportClass::DrawBackground() const
{
    const int x = GetX();
    const int y = GetY();
    const int width = GetWidth();
    const int height = GetHeight();
    const bool enabled = GetIsEnabled();
    // With own colours the whole box is painted, and neither the margins nor the background image
    // play a part.
    if (GetUsesOwnColors()) {
        DrawBackgroundBox(GetOwnColor(enabled ? 0 : 2), GetOwnColor(enabled ? 1 : 3));
        return;
    }
    const int state = enabled ? kSkinDefault : kSkinInactive;
    ColorClass body;
    ColorClass border;
    if (gSkin != nullptr) {
        if (const ColorClass* color = gSkin->GetColor(kObjectTypeGeneral, state, kSkinBody))
            body = *color;
        if (const ColorClass* color = gSkin->GetColor(kObjectTypeGeneral, state, kSkinBorder))
            border = *color;
    }
    if (enabled && HasMargins()) {
        // The inner rectangle loses both margins of each direction: x 10, width 200, left 5 and
        // right 15 give an inner x of 15 and a width of 180.
        DrawFrameRectColor(x, y, width, height, x + mMarginLeft, y + mMarginBottom, width - mMarginLeft - mMarginRight,
                           height - mMarginBottom - mMarginTop, body, border);
        if (mBackgroundImage != nullptr)
            mBackgroundImage->DrawStretched(x, y, width, height);
        return;
    }
    // When the children cover the box completely the image would be hidden behind them, so
    // stretching it is skipped.
    if (DrawBackgroundBox(body, border) && mBackgroundImage != nullptr)
        mBackgroundImage->DrawStretched(x, y, width, height);
}

// ---- Input ----

bool ViewportClass::IsChildReachable(const ObjectClass* child)
{
    const bool listOpen = gState->GetIsMouseDown();
    // Containers always pass because a menu may sit deeper inside them; a nested viewport applies
    // the same test to its own children.
    return !listOpen || child->GetIsContainer() || child->GetIsMenu();
}

void ViewportClass::UpdateMouseOver(int x, int y)
{
    const bool over = IsPointOver(x, y);
    // Compared first so that mouse movement within the viewport does not ask for a redraw on each
    // event.
    if (over != GetIsMouseOver()) {
        SetIsMouseOver(over);
        SetNeedsRedraw();
    }
}

void ViewportClass::ClearMouseOver()
{
    for (int i = 0; i < GetNumChildren(); ++i)
        if (ObjectClass* child = mChildren[static_cast<size_t>(i)])
            child->ClearMouseOver();
}

void ViewportClass::OnKeyDown(const SDL_KeyboardEvent& event, int x, int y)
{
    if (!IsVisible() || !GetIsEnabled())
        return;
    // No child can end the loop, so each reachable one gets the key, in array order. The count is
    // read again every round, so a child appended by a handler gets the event too.
    for (int i = 0; i < GetNumChildren(); ++i) {
        ObjectClass* child = mChildren[static_cast<size_t>(i)];
        if (child != nullptr && IsChildReachable(child))
            child->OnKeyDown(event, x, y);
    }
}

void ViewportClass::OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y)
{
    if (!IsVisible() || !GetIsEnabled())
        return;
    for (int i = 0; i < GetNumChildren(); ++i) {
        ObjectClass* child = mChildren[static_cast<size_t>(i)];
        if (child != nullptr && IsChildReachable(child))
            child->OnSpecialKey(event, x, y);
    }
}

void ViewportClass::OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (!IsVisible() || !GetIsEnabled())
        return;
    for (int i = 0; i < GetNumChildren(); ++i) {
        ObjectClass* child = mChildren[static_cast<size_t>(i)];
        if (child != nullptr && IsChildReachable(child))
            child->OnMouseWheel(event, x, y);
    }
}

void ViewportClass::OnMouseMotion(int x, int y)
{
    if (!IsVisible() || !GetIsEnabled())
        return;
    UpdateMouseOver(x, y);
    // This reaches all children, also those that IsChildReachable holds back below and that would
    // otherwise keep their highlight. It stands before the area test so that a viewport squeezed
    // to nothing still clears them.
    if (!GetIsMouseOver())
        ClearMouseOver();
    if (!HasArea())
        return;
    for (int i = 0; i < GetNumChildren(); ++i) {
        ObjectClass* child = mChildren[static_cast<size_t>(i)];
        if (child != nullptr && IsChildReachable(child))
            child->OnMouseMotion(x, y);
    }
}

void ViewportClass::OnResize(int dx, int dy)
{
    // Visibility is not tested, unlike in the input methods, so hidden children hear of the new
    // size too.
    for (int i = 0; i < GetNumChildren(); ++i)
        if (ObjectClass* child = mChildren[static_cast<size_t>(i)])
            child->OnResize(dx, dy);
}

void ViewportClass::OnMouseDrag(int x, int y)
{
    if (!IsVisible() || !GetIsEnabled())
        return;
    UpdateMouseOver(x, y);
    for (int i = 0; i < GetNumChildren(); ++i) {
        ObjectClass* child = mChildren[static_cast<size_t>(i)];
        if (child != nullptr && IsChildReachable(child))
            child->OnMouseDrag(x, y);
    }
}

namespace {

// Whether the main window's tree holds an open widget. Every viewport asks it for each child of a
// click, so the answer is kept until the window or an open flag in any tree changes: a walk of the
// whole tree per child made a click cost the square of the widget count.
bool IsMainWindowOpen()
{
    static const ViewportClass* keptRoot = nullptr;
    static uint64_t keptChanges = 0;
    static bool keptOpen = false;
    static bool kept = false;
    const ViewportClass* root = GetToolkitWindows().mainWindow;
    const uint64_t changes = ObjectClass::GetOpenChangeCount();
    // The kept answer is right only if everything that can change GetIsOpen also raises the change
    // count, as AddChild does through NoteOpenChange. The root is compared as well, because
    // another main window can come in without the count moving.
    if (!kept || root != keptRoot || changes != keptChanges) {
        // Without a main window nothing counts as open, so clicks reach every child.
        keptOpen = root != nullptr && root->GetIsOpen();
        keptRoot = root;
        keptChanges = changes;
        kept = true;
    }
    return keptOpen;
}

}  // namespace

void ViewportClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (!IsVisible() || !GetIsEnabled() || !HasArea())
        return;
    UpdateMouseOver(x, y);
    for (int i = 0; i < GetNumChildren(); ++i) {
        ObjectClass* child = mChildren[static_cast<size_t>(i)];
        if (child == nullptr)
            continue;
        // Asked for each child: a press that opens a menu closes the rest of the tree to it.
        const bool windowOpen = IsMainWindowOpen();
        // The main window's tree decides here even for a viewport that is not part of it.
        if (!windowOpen || child->GetIsContainer() || child->GetIsMenu())
            child->OnMouseButton(event, x, y);
    }
}

// ---- Layout ----

void ViewportClass::MoveByResizeMode(int dx, int dy)
{
    // The move uses dy before it may be zeroed below. With dx 50 and dy 30, a top-anchored
    // viewport that follows only the width moves up 30, widens by 50 and hands its children 50 and
    // 0.
    if (GetIsTopAnchored())
        SetY(GetY() + dy);
    if (GetWidthFollows())
        SetWidth(GetWidth() + dx);
    else
        dx = 0;
    if (GetHeightFollows())
        SetHeight(GetHeight() + dy);
    else
        dy = 0;
    for (int i = 0; i < GetNumChildren(); ++i)
        if (ObjectClass* child = mChildren[static_cast<size_t>(i)])
            child->MoveByResizeMode(dx, dy);
}

void ViewportClass::Setup(ObjectClass* parent, int x, int y, int width, int height)
{
    PlaceInParent(parent, x, y, width, height);
}

void ViewportClass::LayoutChildren(int dx, int dy, int edge)
{
    // Needed because the last branch below treats any edge but 3 as the lower one.
    if (edge < 0 || edge > 3)
        return;
    for (int i = 0; i < GetNumChildren(); ++i) {
        ObjectClass* child = mChildren[static_cast<size_t>(i)];
        if (child == nullptr)
            continue;
        // Only a child whose own edge moved lays out its children; one that merely moved
        // along keeps its inside as it is.
        bool resized = false;
        if (edge == 0 || edge == 1) {
            if (child->GetWidthFollows()) {
                // Moving the left edge right by 20 shrinks the parent, so a following child goes
                // from width 260 to 240. Its x stays, as it is measured from the parent's left
                // edge.
                child->SetWidth(child->GetWidth() + (edge == 0 ? dx : -dx));
                resized = true;
            }
        } else if (child->GetIsTopAnchored()) {
            // Top anchoring wins over following the height: such a child only moves. When the
            // lower edge goes up by 20, its y drops by 20 and it stays where it was on the screen.
            child->SetY(child->GetY() + (edge == 3 ? dy : -dy));
        } else if (child->GetHeightFollows()) {
            child->SetHeight(child->GetHeight() + (edge == 3 ? dy : -dy));
            resized = true;
        }
        if (resized)
            child->LayoutChildren(dx, dy, edge);
    }
}

// ---- Clearing and queries ----

void ViewportClass::ClearFocus()
{
    SetHasFocus(false);
    for (int i = 0; i < GetNumChildren(); ++i)
        if (ObjectClass* child = mChildren[static_cast<size_t>(i)])
            child->ClearFocus();
}

void ViewportClass::ClearOpen()
{
    // GetIsOpen looks only at the children, so clearing this flag alone would not make the
    // viewport count as closed; the loop does that.
    SetIsOpen(false);
    for (int i = 0; i < GetNumChildren(); ++i)
        if (ObjectClass* child = mChildren[static_cast<size_t>(i)])
            child->ClearOpen();
}

void ViewportClass::ClearSelectedIndex()
{
    SetSelectedIndex(-1);
    for (int i = 0; i < GetNumChildren(); ++i)
        if (ObjectClass* child = mChildren[static_cast<size_t>(i)])
            child->ClearSelectedIndex();
}

void ViewportClass::ClearListSelection()
{
    for (int i = 0; i < GetNumChildren(); ++i)
        if (ObjectClass* child = mChildren[static_cast<size_t>(i)])
            child->ClearListSelection();
}

bool ViewportClass::IsVisible() const
{
    // The stored flag is left alone, so a viewport hidden by the screen change returns in its
    // former state with the game table. Drawing and input both ask this method, so the children go
    // with it.
    if (mGameScreenOnly && gState->GetCurrentScreen() != kGameTableView)
        return false;
    return GetIsVisibleFlag();
}

bool ViewportClass::GetIsOpen() const
{
    for (int i = 0; i < GetNumChildren(); ++i) {
        const ObjectClass* child = mChildren[static_cast<size_t>(i)];
        // A nested viewport answers for its own children, so the search goes down the whole
        // subtree and stops at the first open widget.
        if (child != nullptr && child->GetIsOpen())
            return true;
    }
    return false;
}

bool ViewportClass::HasHelpTextAndMouseOver() const
{
    for (int i = 0; i < GetNumChildren(); ++i) {
        const ObjectClass* child = mChildren[static_cast<size_t>(i)];
        if (child != nullptr && child->HasHelpTextAndMouseOver())
            return true;
    }
    return false;
}

void ViewportClass::AppendTextToList(std::string& list) const
{
    // Nested viewports append their children in place: a label A, a panel holding B and C, then D
    // give A, B, C, D.
    for (int i = 0; i < GetNumChildren(); ++i)
        if (const ObjectClass* child = mChildren[static_cast<size_t>(i)])
            child->AppendTextToList(list);
}
