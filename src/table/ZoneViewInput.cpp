// ZoneViewportClass: mouse buttons and drags: selecting by click and band, the click actions and
// the double click, fan mode with its spacing drag, the zone menus, picking the selected cards up
// and dropping carried cards into the view's zone.
#include "table/ZoneView.h"

#include "core/CardChanges.h"
#include "core/EditionTraits.h"
#include "core/LoopClock.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardLimits.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/ItemRecord.h"
#include "game/PlayerGame.h"
#include "game/PlayerRights.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "game/StateCarriedCards.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "table/CardMoves.h"
#include "table/TableLegacyOverrides.h"
#include "table/TableHooks.h"
#include "table/TableView.h"
#include "table/ZoneStrip.h"
#include "ui/images/Image.h"
#include "ui/images/ImageRecord.h"
#include "ui/menus/MenuPopRecord.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Turns mouse events on a zone view into selection, click actions, fan mode and card drags. A
// press arms a drag or starts a band, and later motion resizes the band, changes the spacing or,
// past a set distance, copies the selected cards into the state's carried items. A left release
// over a view drops those items into its zone. The drag start, the armed flag and the hovered and
// context card ids carry the gesture from one event to the next, so a press has to set them before
// OnMouseDrag uses them.
bool IsCarried(int gameId)
{
    return gState->GetSelectedItems().FindByGameId(gameId) >= 0;
}

// The card back's width over its height when it is loaded; 0 otherwise.
float LoadedBackAspect()
{
    PluginClass* plugin = gState->GetPlugin();
    const ImageClass* back = plugin->GetCardImages().GetImage(plugin->GetCardBackImageSlot());
    // A height of zero is refused as well, since the height is the divisor below.
    if (back == nullptr || !back->GetIsLoaded() || back->GetHeight() <= 0)
        return 0.0f;
    return static_cast<float>(back->GetWidth()) / static_cast<float>(back->GetHeight());
}

// Whether the extent [low, high] holds a or b.
bool HoldsEither(float low, float high, float a, float b)
{
    // Both ends are inclusive, so an extent ending exactly on an edge holds that edge.
    return (a >= low && a <= high) || (b >= low && b <= high);
}

}  // namespace

void ZoneViewportClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    const bool press = event.type == SDL_MOUSEBUTTONDOWN;
    const bool left = event.button == SDL_BUTTON_LEFT;
    // A left release that ends a band skips the motion update but still goes on to the release
    // handling below.
    if (left && !press && (mZone.GetIsSelectBand() || mZone.GetIsDeselectBand())) {
        mZone.SetIsSelectBand(false);
        mZone.SetIsDeselectBand(false);
        SetNeedsRedraw();
    } else {
        OnMouseMotion(x, y);
    }
    const bool over = GetIsMouseOver();
    if (left && over) {
        if (!gState->GetIsMouseDown())
            mContextGameId = mHoveredGameId;
        if (ZoneViewportClass* other = OtherViewer())
            other->DeselectCards();
    }
    // Handled before the test for the pointer being over the view, so fan mode also ends when the
    // middle button is released outside it.
    if (event.button == SDL_BUTTON_MIDDLE && !press && mIsFanMode) {
        ToggleFan();
        gTableHooks.RefreshZoneFanButton();
    }
    if (!over)
        return;
    if (event.button == SDL_BUTTON_MIDDLE && press) {
        PressMiddle();
        // PressMiddle arms the drag, and DragSpacing measures its distance from this point.
        mDragStartX = x;
        mDragStartY = y;
    } else if (left && !press) {
        if (GetNumSelectedItems(*gState) > 0)
            DropCarriedCards();
        SetNeedsRedraw();
        mZone.SetIsSelectBand(false);
        mZone.SetIsDeselectBand(false);
    } else if (left) {
        PressLeft(x, y);
    } else if (event.button == SDL_BUTTON_RIGHT && press) {
        PressRight(x, y);
    }
}

void ZoneViewportClass::PressMiddle()
{
    const int i = HoveredIndex();
    if (GetEditionTraits().hasCardSounds && gState->GetIsControlDown() && gState->GetIsAltDown() && i >= 0) {
        PluginClass* plugin = gState->GetPlugin();
        const int card = mZone.GetChildCardIndex(i);
        // Speech is the fallback, used only when PlayCardSound returns false and card text to
        // speech is on.
        if (!plugin->PlayCardSound(card) && gState->GetIsCardTextToSpeech())
            plugin->SpeakCardName(card);
    }
    // ToggleFan switches both ways, so a second press must not reach it, or fan mode would end
    // while a drag is still expected.
    if (mIsFanMode)
        return;
    ToggleFan();
    gTableHooks.RefreshZoneFanButton();
    mIsDragArmed = true;
    mSavedSpacing = GetZoneSpacing(mZone);
}

// The cases are tried in a fixed order: spacing drag in fan mode, armed card function, double
// click, click on a card, and last a band on empty space. The first three return early and so
// leave the last click time and card unrecorded, apart from the double click's reset.
void ZoneViewportClass::PressLeft(int x, int y)
{
    if (TableViewportClass* table = GetTableView())
        table->DeselectAll();
    if (mIsFanMode) {
        mDragStartX = x;
        mDragStartY = y;
        mIsDragArmed = true;
        return;
    }
    const int i = HoveredIndex();
    if (i >= 0 && gState->GetDragState().armedCardFunctionKind > kChangeNone) {
        ApplyCardFunctionToHovered();
        return;
    }
    // A double click needs the same card and a pointer within one pixel, on both axes, of the last
    // stored drag start.
    if (IsDoubleClickAfter(mLastClickTime) && i >= 0 && mHoveredGameId == mLastClickedGameId && std::abs(x - mDragStartX) <= 1 &&
        std::abs(y - mDragStartY) <= 1) {
        if (mAltClick != nullptr)
            mAltClick();
        mLastClickTime = -1;
        return;
    }
    if (i >= 0) {
        const bool shift = gState->GetIsShiftDown();
        const bool mayAct = (GetIsZoneVisibleToYou() || GetOwnerId() == kRevealSlotOwner) && YouMayChangeGame();
        bool acted = false;
        if (shift) {
            mZone.SetChildIsSelected(i, !mZone.GetChildIsSelected(i));
            acted = true;
        } else if (gState->GetIsAltDown()) {
            if (mAltClick != nullptr && mayAct)
                mAltClick();
            // Alt and Meta clicks count as handled even when the action is missing or not allowed,
            // so they never fall through to selecting. A Control click without a usable action is
            // treated as a plain click.
            acted = true;
        } else if (gState->GetIsMetaDown()) {
            if (mMetaClick != nullptr && mayAct)
                mMetaClick();
            acted = true;
        } else if (gState->GetIsControlDown() && mCtrlClick != nullptr && mayAct) {
            mCtrlClick();
            acted = true;
        }
        if (!acted) {
            // Pressing a card that is already selected keeps the whole selection, so a drag can
            // carry all of it. Pressing another card drops the old selection first.
            if (!mZone.GetChildIsSelected(i))
                DeselectAll();
            mZone.SetChildIsSelected(i, true);
            mIsDragArmed = true;
            mDragStartX = x;
            mDragStartY = y;
        }
        SetNeedsRedraw();
    } else {
        StartBand(x, y);
        DeselectCards();
    }
    mLastClickTime = GetLoopClock().GetTicks();
    mLastClickedGameId = mHoveredGameId;
}

void ZoneViewportClass::PressRight(int x, int y)
{
    if (GetOwnerId() < 0)
        return;
    OnMouseMotion(x, y);
    mContextGameId = mHoveredGameId;
    const bool onCard = HoveredIndex() >= 0;
    // The override is asked before the shared zone test, so it also opens its menu for shared
    // zones.
    if (const auto open = GetTableLegacyOverrides().openZoneViewerMenu) {
        open(mIsHorizontal, onCard);
        return;
    }
    // Only a player's zone has menus here; a shared zone shown here opens none.
    if (mIsSharedZone)
        return;
    // The context is stored before the menu opens so that it is in place when an entry is chosen.
    gState->SetMenuContextOwnerId(GetMoveOwnerCode());
    gState->SetMenuContextZone(GetZoneIndex());
    gState->SetMenuContextView(mIsHorizontal ? 1 : 2);
    OpenPopupMenuAtMouse(onCard ? 4 : 3);
}

void ZoneViewportClass::StartBand(int x, int y)
{
    const bool shift = gState->GetIsShiftDown();
    if (!shift)
        DeselectCards();
    mZone.SetIsDeselectBand(shift);
    mZone.SetIsSelectBand(!shift);
    // The band is kept relative to the view and starts as a single point. DragBand keeps this
    // first corner and moves only the second.
    const int bandX = x - GetScreenX();
    const int bandY = y - GetScreenY();
    mZone.SetBand(bandX, bandY, bandX, bandY);
    SetNeedsRedraw();
}

void ZoneViewportClass::OnMouseDrag(int x, int y)
{
    const bool over = RefreshMouseOver(x, y);
    // In fan mode a drag changes nothing but the spacing: no band, drop marker or pick-up.
    if (mIsFanMode) {
        if (mIsDragArmed)
            DragSpacing(x, y);
        return;
    }
    if (over) {
        DragBand(x, y);
        UpdateDropMarker(x, y);
    } else {
        mZone.SetDropMarker(-1);
    }
    // Either axis alone is enough to start the pick-up. The test is outside the check for the
    // pointer being over the view, so a quick drag that has already left the view still reaches
    // it.
    if (mIsDragArmed &&
        (std::abs(x - mDragStartX) >= kPickUpDistance || std::abs(y - mDragStartY) >= kPickUpDistance)) {
        // Disarmed first, so one press leads to at most one pick-up.
        mIsDragArmed = false;
        PickUpSelection();
    }
}

void ZoneViewportClass::DragSpacing(int x, int y)
{
    const bool fromPress = GetTableLegacyOverrides().zoneSpacingFromPress;
    float& stored = GetZoneSpacingSetting(mIsHorizontal);
    const float before = GetZoneSpacing(mZone);
    const int delta = mIsHorizontal ? x - mDragStartX : mDragStartY - y;
    // 200 pixels make a full 1.0 of spacing: from 0.5, a 40 pixel move gives 0.7 or 0.3, depending
    // on its direction. The base is either the spacing saved when the middle button began fan mode
    // or the current one.
    float spacing = (fromPress ? mSavedSpacing : before) + static_cast<float>(delta) / 200.0f;
    spacing = std::clamp(spacing, 0.1f, 1.0f);
    // The reference writes straight into the setting for this view's direction, even when the
    // change is too small to need a redraw.
    stored = spacing;
    if (std::fabs(spacing - before) >= 0.005f)
        SetNeedsRedraw();
    // When the base is the current spacing, the start has to follow the pointer, or distance
    // already applied would be added again on the next motion.
    if (!fromPress) {
        if (mIsHorizontal)
            mDragStartX = x;
        else
            mDragStartY = y;
    }
}

void ZoneViewportClass::DragBand(int x, int y)
{
    const bool select = mZone.GetIsSelectBand();
    if (!select && !mZone.GetIsDeselectBand())
        return;
    int left = 0, bottom = 0, right = 0, top = 0;
    // The first pair is the fixed corner and the second the last pointer position. They are not
    // sorted, which is why the extents below take a minimum and a maximum.
    mZone.GetBand(left, bottom, right, top);
    const int cornerX = x - GetScreenX();
    const int cornerY = y - GetScreenY();
    if (cornerX != right || cornerY != top) {
        mZone.SetBand(left, bottom, cornerX, cornerY);
        SetNeedsRedraw();
    }
    PrepareStrip();
    const float step = GetZoneCardStep(mZone);
    const int shown = GetZoneShownCount(mZone);
    const int scroll = mZone.GetScrollPosition();
    const float height = static_cast<float>(GetHeight());
    // Along the view's axis for a select band; the horizontal extents in either view for a
    // deselect band.
    const bool alongX = mIsHorizontal || !select;
    const float low = static_cast<float>(alongX ? std::min(left, cornerX) : std::min(bottom, cornerY));
    const float high = static_cast<float>(alongX ? std::max(left, cornerX) : std::max(bottom, cornerY));
    for (int j = 0; j < shown; ++j) {
        const int i = scroll + j;
        if (!IsValidCardIndex(i))
            continue;
        float start = step * static_cast<float>(j);
        float end = step * static_cast<float>(j + 1);
        // In the vertical view slot 0 lies at the high end. With height 300, step 40, slot height
        // 100 and three cards shown, they span 260 to 300, 220 to 260 and 120 to 220; the last one
        // takes the full slot height because no card covers it.
        if (!alongX) {
            end = height - step * static_cast<float>(j);
            start = j == shown - 1 ? end - static_cast<float>(GetZoneSlotHeight(mZone)) : end - step;
        }
        // A card counts as touched when the band holds one of its edges: a band from 5 to 25
        // touches cards at 0 to 10, 10 to 20 and 20 to 30.
        const bool touched = HoldsEither(low, high, start, end);
        const bool selected = mZone.GetChildIsSelected(i);
        // A select band makes the selection of the shown cards match what it touches, so shrinking
        // it unselects cards again. A deselect band only clears, and cards it moves off stay
        // unselected.
        const bool wanted = select ? touched : (touched ? false : selected);
        if (wanted != selected) {
            mZone.SetChildIsSelected(i, wanted);
            SetNeedsRedraw();
        }
    }
}

void ZoneViewportClass::UpdateDropMarker(int x, int y)
{
    if (GetNumSelectedItems(*gState) <= 0) {
        mZone.SetDropMarker(-1);
        return;
    }
    // HitTest gives a slot counted from the scroll position, while the copy is indexed from its
    // start: at scroll 5, slot 2 is card 7, and the marker goes back to 2.
    const int j = HitTest(x, y);
    const int i = j >= 0 ? mZone.GetScrollPosition() + j : -1;
    if (IsValidCardIndex(i)) {
        mHoveredGameId = mZone.GetChildGameId(i);
        UpdateHoverText(mHoveredGameId);
        mZone.SetDropMarker(i - mZone.GetScrollPosition());
    } else {
        mHoveredGameId = -1;
        // Away from the cards the marker goes behind the last one shown, but no further than the
        // slots that fit: 4 shown with room for 10 gives 4.
        mZone.SetDropMarker(std::min(GetZoneFittingCount(mZone), GetZoneShownCount(mZone)));
    }
    SetNeedsRedraw();
}

void ZoneViewportClass::PickUpSelection()
{
    if (!YouMayChangeGame())
        return;
    gState->SetDragOwnerId(GetMoveOwnerCode());
    gState->SetDragZone(GetZoneIndex());
    // The carried card's size comes from the view's fixed side and the card back's proportions: a
    // horizontal view 120 high with aspect 0.7 gives a width of 84. Without a loaded back the card
    // step stands in for the other side.
    const float aspect = LoadedBackAspect();
    const float step = GetCardStep();
    if (mIsHorizontal) {
        gState->SetZoneCardWidth(static_cast<int>(aspect > 0.0f ? static_cast<float>(GetHeight()) * aspect : step));
        gState->SetZoneCardHeight(GetHeight());
    } else {
        gState->SetZoneCardWidth(GetWidth());
        gState->SetZoneCardHeight(static_cast<int>(aspect > 0.0f ? static_cast<float>(GetWidth()) / aspect : step));
    }
    const int pressed = HoveredIndex();
    if (pressed < 0 || !ShowsZone())
        return;
    ItemRecordClass& carried = gState->GetSelectedItems();
    carried.Clear();
    if (!mZone.GetChildIsSelected(pressed))
        return;
    const bool visible = GetIsZoneVisibleToYou();
    const bool leftward = IsYourSeatEven() || GetIsSittingOnSameSide();
    for (int i = 0; i < mZone.GetNumEntries(); ++i) {
        if (!mZone.GetChildIsSelected(i))
            continue;
        // Both flags change before the copy is taken, so the carried card is unselected and marked
        // as carried too.
        mZone.SetChildIsSelected(i, false);
        mZone.SetChildIsCarried(i, true);
        ItemClass copy = mZone.ChildAt(i);
        const int n = carried.GetNumEntries();
        // The count before adding is the place this card will take among the carried cards, and it
        // is stored with the card's index in the zone.
        gState->SetPickUpPosition(n, i);
        copy.SetWidthOnTable(ComputeWidthOnTable(copy));
        copy.SetHeightOnTable(ComputeHeightOnTable(copy));
        // Cards dropped on the table land side by side.
        const float offset = static_cast<float>(n) * 1.1f * copy.GetWidthOnTable();
        // The offsets grow by 1.1 card widths: the first card has 0, the second 1.1 and the third
        // 2.2, negative when the cards run leftward.
        copy.SetGrabOffset(0, leftward ? -offset : offset);
        copy.SetGrabOffset(2, 0.0f);
        // From a zone you cannot see, the carried copy is hidden and unrotated; the card in the
        // view's copy keeps its rotation.
        if (!visible) {
            copy.SetIsVisibleToYou(false);
            copy.SetRotation(0);
        }
        carried.Add(copy);
    }
    SetNeedsRedraw();
}

// Looks only at indices below n and returns a game id. With cards A, B, C, D and B and C carried,
// n = 3 gives A. The result is -1 when n is 0 or each card before it is carried.
int ZoneViewportClass::FindUncarriedCardBefore(int n) const
{
    for (int i = std::min(n, mZone.GetNumEntries()) - 1; i >= 0; --i)
        if (!IsCarried(mZone.GetChildGameId(i)))
            return mZone.GetChildGameId(i);
    return -1;
}

void ZoneViewportClass::DropCarriedCards()
{
    const bool reveal = mViewKind == kViewReveal;
    if (!reveal && !ShowsValidSharedZone() && !ShowsValidPlayerZone())
        return;
    if (gState->GetSelectedItems().GetNumEntries() <= 0)
        return;
    // The cards go in after the last card before the pointer that is not carried.
    const int hovered = HoveredIndex();
    // The anchor is a game id, not an index, because indices shift when carried cards leave this
    // same zone. It stays -1 when there is no uncarried card to follow.
    int anchor = -1;
    if (hovered >= 0)
        anchor = FindUncarriedCardBefore(hovered);
    else if (mZone.GetNumEntries() > 0)
        anchor = FindUncarriedCardBefore(mZone.GetNumEntries());
    // On failure the view keeps its selection and drop marker as they are.
    if (!DropCarriedCardsAfter(GetMoveOwnerCode(), GetZoneIndex(), anchor, gState->GetIsControlDown()))
        return;
    Refresh();
    RefreshOtherViewer();
    mZone.DeselectAll();
    mZone.ClearMouseOver();
    mZone.SetDropMarker(-1);
    for (ZoneViewportClass* viewer : {GetZoneViewer(), GetRightZoneViewer()})
        if (viewer != nullptr)
            viewer->DeselectCards();
    SetNeedsRedraw();
}
