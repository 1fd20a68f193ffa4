// ZoneViewportClass: the view of one zone outside the table as a strip of cards: a player's zone,
// a shared zone or a reveal slot. It keeps a copy of the zone, refreshed from the game model and
// written back to it, registered with the game while the view exists (game/ViewedZones.h); cards
// are selected, picked up, dropped and changed here. A widget of the
// screens shows it and passes it the window's events; its rectangle comes from that widget's frame.
#pragma once

#include "core/ZoneOwners.h"
#include "game/Item.h"
#include "table/ViewFrame.h"

#include <SDL/SDL_events.h>

class ZoneViewportClass : public FramedView
{
public:
    // What the view shows: 1 the zone viewer under the table (horizontal, first pane), 2 the
    // right-area zone viewer (vertical, second pane), 3 a reveal slot.
    enum ViewKind { kViewNone = 0, kViewBottom = 1, kViewRight = 2, kViewReveal = 3 };
    // A drag must move this many pixels (on either axis) before the cards are picked up.
    static constexpr int kPickUpDistance = 5;

    using ClickCallback = void (*)();

    // An empty, deselected zone copy, registered as a viewed zone until the view is destroyed.
    ZoneViewportClass();
    virtual ~ZoneViewportClass();
    ZoneViewportClass(const ZoneViewportClass&) = delete;
    ZoneViewportClass& operator=(const ZoneViewportClass&) = delete;

    // ---- What the showing widget passes on ----
    // Mouse-over off, no hovered or context card, no drop marker.
    void ClearMouseOver();
    virtual void Draw();
    // True when Draw paints the whole rectangle in colours that do not depend on what lay below:
    // the box it fills first.
    virtual bool CoversItsRect() const { return IsVisible() && GetWidth() > 0 && GetHeight() > 0; }
    void OnKeyDown(const SDL_KeyboardEvent& event, int x, int y);
    void OnMouseMotion(int x, int y);
    void OnMouseDrag(int x, int y);
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y);
    void OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y);
    // Scroll kinds (ScrollKind of ui/widgets/Object.h): a row forward or back a card, a page (by the
    // view's direction), the top the first card, the bottom the last page, kScrollSet to position.
    void Scroll(int kind, int position);
    void ScrollToEnd();
    // The card count, which scroll bars read.
    int GetNumEntries() const { return mZone.GetNumEntries(); }
    int GetNumCards() const { return mZone.GetNumEntries(); }

    // ---- The rectangle: FramedView's, read through the frame ----

    // ---- Plain values ----
    ItemClass& GetZone() { return mZone; }
    const ItemClass& GetZone() const { return mZone; }
    bool GetIsHorizontal() const { return mIsHorizontal; }
    void SetIsHorizontal(bool horizontal) { mIsHorizontal = horizontal; }
    int GetViewKind() const { return mViewKind; }
    void SetViewKind(int kind) { mViewKind = kind; }
    bool GetIsSharedZone() const { return mIsSharedZone; }
    void SetIsSharedZone(bool shared) { mIsSharedZone = shared; }
    int GetScrollPosition() const { return mZone.GetScrollPosition(); }
    void SetScrollPosition(int position) { mZone.SetScrollPosition(position); }
    int GetHoveredGameId() const { return mHoveredGameId; }
    void SetHoveredGameId(int id) { mHoveredGameId = id; }
    int GetContextGameId() const { return mContextGameId; }
    // The card a menu acts on, as a right click on it sets it.
    void SetContextGameId(int id) { mContextGameId = id; }
    bool GetIsFanMode() const { return mIsFanMode; }
    void ToggleFan() { mIsFanMode = !mIsFanMode; }
    // Lit while the pointer is on the half of a seat tab that would show its zone here; every
    // hover clears it before the seat tabs set it again, so it asks for no redraw of its own.
    bool GetIsHoverHighlighted() const { return mIsHoverHighlighted; }
    void SetIsHoverHighlighted(bool lit) { mIsHoverHighlighted = lit; }
    bool GetIsDragArmed() const { return mIsDragArmed; }
    void ClearDragArmed() { mIsDragArmed = false; }
    // The click actions the screens bind: the double-click and Alt-click action, the Meta-click
    // action and the Ctrl-click action (null when unbound).
    void SetClickCallbacks(ClickCallback alt, ClickCallback meta, ClickCallback ctrl)
    {
        mAltClick = alt;
        mMetaClick = meta;
        mCtrlClick = ctrl;
    }

    // ---- What the view shows ----
    // The owner code: the pane's owner for kinds 1 and 2, kRevealSlotOwner for a reveal slot, else -1.
    int GetOwnerId() const;
    // The pane's zone (its shared zone while it shows one), the reveal slot for kind 3, else -1.
    int GetZoneIndex() const;
    // The owner's index in the game's player list; -1 when absent.
    int GetOwnerIndex() const;
    // Points the pane at a player of the game / a zone of the plug-in; other values are ignored.
    void SetOwnerId(int id);
    void SetZoneIndex(int zone);
    // The local player is listed to see the copy.
    bool GetIsZoneVisibleToYou() const;
    // A shared zone of the game / a player's zone / a reveal slot is shown.
    bool ShowsValidSharedZone() const;
    bool ShowsValidPlayerZone() const;
    bool ShowsZone() const;
    // The target and source owner code of moves: kSharedOwner for a shared zone, else GetOwnerId.
    int GetMoveOwnerCode() const { return mIsSharedZone ? kSharedOwner : GetOwnerId(); }
    // Both viewers show the same owner and zone.
    bool ShowsSameZoneAs(const ZoneViewportClass& other) const;
    // The view shows the zone that a move names as owner (its code) and zone.
    bool ShowsMoveZone(int owner, int zone) const { return owner == GetMoveOwnerCode() && zone == GetZoneIndex(); }
    // The distance between cards and a card's full height along the strip; 0 without a zone or
    // cards.
    float GetCardStep();
    float GetFullCardHeight();

    // ---- Cards of the copy ----
    int FindCardByGameId(int gameId) const { return mZone.FindChildByGameId(gameId); }
    bool IsValidCardIndex(int i) const { return i >= 0 && i < mZone.GetNumEntries(); }
    void RemoveCardByGameId(int gameId);
    void DeselectCards();
    void ClearCarriedMarks() { mZone.ClearCarried(); }
    // Deselects every card; the card count, or -1 without a shown zone.
    int DeselectAll();

    // ---- The model ----
    // Copies the shown zone from the game model (reveal slots are filled by their owners).
    void Refresh();
    // Writes the copy back into the shown zone of the model.
    void WriteBackZone();
    // The other zone viewer is refreshed when it shows the same zone.
    void RefreshOtherViewer();
    // The hover text becomes the note of the card with gameId (emptied without one).
    void UpdateHoverText(int gameId);

    // ---- Pointer input, pick-up and drop (ZoneViewInput.cpp) ----
    void StartBand(int x, int y);
    void PickUpSelection();
    void DropCarriedCards();
    // Game id of the nearest card before index n that is not carried; -1 when none.
    int FindUncarriedCardBefore(int n) const;

    // ---- Card actions (ZoneViewActions.cpp); each returns the number of cards changed ----
    int SetRotationOnSelection(int rotation);
    int ClearSelectedCards();
    // Mode 0 puts the Edit Notes text on the cards (an empty text clears), mode 1 clears.
    int SetNoteOnSelection(int mode);
    // -1 turns each card over, 0 and 1 set the face-down flag.
    int SetTurnedOverOnSelection(int value);
    // An add-counter code adds a counter of its colour, a remove-counter code takes one away.
    int StepCounterOnSelection(int code);
    int SetCounterOnSelection(int value, int colour);
    int RotateContextCard();
    int TurnOverContextCard();
    int StepCounterOnContextCard(int code);
    // The armed card function of the toolbar on the card under the pointer.
    void ApplyCardFunctionToHovered();
    // The arrow keys while a drag is armed: the counters of the plug-in's first two colours.
    void RunCounterKey(const SDL_KeyboardEvent& event);

protected:
    // The view's rectangle into the copy (relative to the parent) and its visibility to you.
    void PrepareStrip();
    // The shown position of the card under window point (x, y); -1 none.
    int HitTest(int x, int y);
    // Clamps the scroll position to the last whole page.
    void ClampScroll();
    // The strip's cards, band and drop marker.
    void DrawStrip();

private:
    friend class ZoneViewTestAccess;
    bool RefreshMouseOver(int x, int y);
    void ScrollForwardPage(int fitting);
    void ScrollBackPage(int fitting);
    int FittingCount();
    ZoneViewportClass* OtherViewer() const;
    // The card of the copy under the pointer; -1 none.
    int HoveredIndex() const { return FindCardByGameId(mHoveredGameId); }
    int ContextIndex() const { return FindCardByGameId(mContextGameId); }
    // Ends a changing action: write back and refresh the other viewer when changed.
    void CommitChange(int changed, bool deselect, bool redraw);
    void PressLeft(int x, int y);
    void PressMiddle();
    void PressRight(int x, int y);
    void DragBand(int x, int y);
    void UpdateDropMarker(int x, int y);
    void DragSpacing(int x, int y);

    ItemClass mZone;
    bool mIsHorizontal = true;
    int mHoveredGameId = -1;
    int mContextGameId = -1;
    int mLastClickedGameId = -1;
    bool mIsFanMode = false;
    bool mIsHoverHighlighted = false;
    int64_t mLastClickTime = -1;
    bool mIsDragArmed = false;
    int mDragStartX = 0;
    int mDragStartY = 0;
    float mSavedSpacing = 1.0f;
    int mViewKind = kViewNone;
    bool mIsSharedZone = false;
    ClickCallback mAltClick = nullptr;
    ClickCallback mMetaClick = nullptr;
    ClickCallback mCtrlClick = nullptr;
};

// The zone viewer under the table and the right-area zone viewer of the state object; null
// before the screens build them.
ZoneViewportClass* GetZoneViewer();
ZoneViewportClass* GetRightZoneViewer();
// Refresh of both zone viewers from the game model.
void RefreshBothZoneViewers();
// Refresh of the zone viewers that show owner's zone zone (owner as a move's code: kSharedOwner for
// a shared zone) or otherOwner's zone otherZone.
void RefreshZoneViewersShowing(int owner, int zone, int otherOwner, int otherZone);
