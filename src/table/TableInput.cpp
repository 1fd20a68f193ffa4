// TableViewportClass: the answer to the mouse and the keys: hover, selection by click and by
// rectangle, picking cards up and dropping them, the table tools, quick zoom, wheel and keys.
#include "table/TableView.h"

#include "core/CardChanges.h"
#include "core/EditionTraits.h"
#include "core/LoopClock.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardLimits.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/NoticeCodec.h"
#include "game/PlayerRights.h"
#include "game/RevealSlots.h"
#include "game/StateCarriedCards.h"
#include "game/TableCardChanges.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "table/PluginFunctionActions.h"
#include "table/PutOnTable.h"
#include "table/RevealedView.h"
#include "table/TableDispatch.h"
#include "table/TableHooks.h"
#include "table/TableLegacyOverrides.h"
#include "table/ZoneView.h"
#include "ui/sound/EventSounds.h"
#include "ui/menus/MenuPopRecord.h"
#include "ui/draw/Redraw.h"
#include "ui/Input.h"
#include "ui/widgets/Viewport.h"
#include "ui/WidgetTree.h"

#include <cmath>

namespace {

// A drag must move this far (table units, on either axis) before the cards are picked up.
constexpr float kDragThreshold = 0.01f;

// Turns mouse and key events over the table into hovering, selecting, carrying cards, using tools
// and changing the view. Motion, drag and button handling begin with OnMouseMotion, which
// refreshes the mouse-over state and the hovered card that the later steps rely on. A left press
// records the card and position, a drag past the threshold copies the selection into the state's
// carried list, and the release drops and empties that list. mIsButtonHeld, mPressedCardId and the
// current tool link these events, so a handler that changes them also changes what the next event
// does.
float ClampToRange(float value, float low, float high)
{
    return value < low ? low : (value > high ? high : value);
}

}  // namespace

// Rotates the hovered table card and the context card of any zone viewer under the mouse, adding
// up the changes so that the sound plays at most once. A floating window under the pointer blocks
// all of it, as the cards beneath it are not what the player points at.
void RotateCardUnderPointerFunction()
{
    TableViewportClass* view = GetTableView();
    if (!YouMayChangeGame())
        return;
    const InputState& input = gState->GetInputState();
    if (FindFloatingWindowAt(input.mouseX, input.mouseY) != nullptr) {
        ClearTableAndZoneMouseOver();
        return;
    }
    int changed = 0;
    // The index stays -1 when there is no table view, so the check below also guards the use of
    // the pointer.
    const int index = view != nullptr ? view->GetHoveredIndex() : -1;
    if (index >= 0)
        changed += view->RotateHovered(GetNextAllowedRotation(view->GetCards().At(index).GetRotation()));
    for (ZoneViewportClass* viewer : {GetZoneViewer(), GetRightZoneViewer()})
        if (viewer != nullptr && viewer->GetIsMouseOver())
            changed += viewer->RotateContextCard();
    if (changed > 0)
        PlayEventSoundIfOn(kCardRotateSound);
}

void TurnOverCardUnderPointerFunction()
{
    if (!YouMayChangeGame())
        return;
    const InputState& input = gState->GetInputState();
    const bool overReveal = FindFloatingWindowAt(input.mouseX, input.mouseY) != nullptr;
    // A floating window hides the table and zone viewers, so these lose their mouse-over state and
    // are not asked to turn anything. Unlike in rotating, the function goes on, because the reveal
    // views below may hold the card under the pointer.
    if (overReveal) {
        ClearTableAndZoneMouseOver();
    } else {
        if (TableViewportClass* view = GetTableView())
            view->TurnOverHovered();
        for (ZoneViewportClass* viewer : {GetZoneViewer(), GetRightZoneViewer()})
            if (viewer != nullptr && viewer->GetIsMouseOver())
                viewer->TurnOverContextCard();
    }
    for (int i = 0; i < kNumRevealSlots; ++i)
        if (RevealedViewportClass* revealed = GetRevealedView(i); revealed != nullptr && revealed->GetIsMouseOver())
            revealed->TurnOverContextCard();
}

bool TableViewportClass::RefreshMouseOver(int x, int y, bool fullRectangle)
{
    // With fullRectangle the right and top borders count as inside. A view 100 wide at 0 takes x
    // from 0 to 99 without it and from 0 to 100 with it.
    const int shrink = fullRectangle ? 0 : 1;
    const bool over = IsVisible() && x >= ScreenLeft() && x <= ScreenLeft() + GetWidth() - shrink &&
                      y >= ScreenBottom() && y <= ScreenBottom() + GetHeight() - shrink;
    if (over != GetIsMouseOver()) {
        SetIsMouseOver(over);
        SetNeedsRedraw();
    }
    return over;
}

void TableViewportClass::OnMouseMotion(int x, int y)
{
    const bool over = RefreshMouseOver(x, y, false);
    // While a tilted table is not calibrated, each motion tries again, and the hover stays empty
    // below until it succeeds.
    if (GetIsTilted() && !mIsCalibrated) {
        DrawCalibrationPatches();
        ReadCalibration();
    }
    ItemRecordClass& cards = GetCards();
    if (!over || (GetIsTilted() && !mIsCalibrated)) {
        if (mHoverId != -1)
            SetNeedsRedraw();
        mHoverId = -1;
        cards.ClearAllMouseOver();
    } else {
        UpdateHoverAt(x, y);
        // While cards are being carried no table card shows as under the mouse, although mHoverId
        // is kept.
        if (GetNumSelectedItems(*gState) > 0)
            cards.ClearAllMouseOver();
    }
    // The legacy program's cards have no arrows.
    if (GetEditionTraits().hasCardArrows && gState->GetTableToolMode() == kToolArrow)
        AimCardArrow();
    if (over && mHoverId < 0)
        gState->SetTableHoverText("");
}

void TableViewportClass::OnMouseDrag(int x, int y)
{
    OnMouseMotion(x, y);
    const int tool = gState->GetTableToolMode();
    if (tool == kToolMarking && GetIsMouseOver()) {
        // A flat table ignores movements of 0.001 or less to save redraws. A tilted one takes each
        // position as it comes.
        if (!GetIsTilted()) {
            if (std::fabs(mLineEndX - mMouseTableX) > 0.001f || std::fabs(mLineEndY - mMouseTableY) > 0.001f) {
                mLineEndX = mMouseTableX;
                mLineEndY = mMouseTableY;
                SetNeedsRedraw();
            }
        } else {
            mLineEndX = mMouseTableX;
            mLineEndY = mMouseTableY;
            SetNeedsRedraw();
        }
    } else if ((mIsRectSelecting || mIsRectSelectingShift) && GetIsMouseOver()) {
        if (std::fabs(mRectEndX - mMouseTableX) > 0.001f || std::fabs(mRectEndY - mMouseTableY) > 0.001f)
            SetNeedsRedraw();
        mRectEndX = mMouseTableX;
        mRectEndY = mMouseTableY;
        // The selection follows the rectangle during the drag, so the release has nothing left to
        // select.
        GetCards().SelectInRectangle(mRectStartX, mRectStartY, mRectEndX, mRectEndY, GetTableViewAspect());
    }
    // Carrying begins only with no tool active and a card under the press. From a press at 0.200 a
    // move to 0.205 does nothing, while 0.212 picks the card up. Clearing mIsButtonHeld first
    // makes this happen once per press.
    if (tool == kToolNone && mPressedCardId >= 0 && mIsButtonHeld && YouMayChangeGame() &&
        (std::fabs(mMouseTableX - mDragStartX) >= kDragThreshold ||
         std::fabs(mMouseTableY - mDragStartY) >= kDragThreshold)) {
        mIsButtonHeld = false;
        PickUpSelection();
    }
}

// Sets the size that carried cards have over the zone viewers. An edition's fixed size wins.
// Otherwise the size is left alone unless both viewers exist and the first one's height is at
// least the second one's width.
void TableViewportClass::SetCarriedZoneCardSize()
{
    if (const EditionTraits& traits = GetEditionTraits(); traits.carriedZoneCardWidth > 0) {
        gState->SetZoneCardWidth(traits.carriedZoneCardWidth);
        gState->SetZoneCardHeight(traits.carriedZoneCardHeight);
        return;
    }
    // Cards carried over the zone viewers take the size of the first viewer's cards.
    ZoneViewportClass* first = GetZoneViewer();
    const ZoneViewportClass* second = GetRightZoneViewer();
    if (first == nullptr || second == nullptr || first->GetHeight() < second->GetWidth())
        return;
    gState->SetZoneCardWidth(static_cast<int>(first->GetCardStep()));
    gState->SetZoneCardHeight(first->GetHeight());
}

// Fills the carried list with copies of the selected cards. The originals stay in the table's
// list, marked as carried. If the pressed card has gone since the press, or you are not a player,
// it stops with the list empty.
void TableViewportClass::PickUpSelection()
{
    ItemRecordClass& carried = gState->GetSelectedItems();
    SetCarriedZoneCardSize();
    gState->SetDragOwnerId(kTableOwner);
    gState->SetDragZone(-1);
    carried.Clear();
    DeselectZoneViewCards();
    ItemRecordClass& cards = GetCards();
    const int pressed = FindItemByGameId(mPressedCardId);
    if (pressed < 0 || gState->GetGame().GetYourPlayerIndex() < 0)
        return;
    cards.SetAllCarried(false);
    // Dragging a card outside the selection carries that card alone, while dragging a selected one
    // takes the whole selection along.
    if (!cards.At(pressed).GetIsSelected()) {
        cards.DeselectAll();
        cards.At(pressed).SetIsSelected(true);
    }
    carried.Clear();
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        ItemClass& card = cards.At(i);
        if (!card.GetIsSelected())
            continue;
        // Set before the copy is made, so that the original and the copy both carry the flag.
        card.SetIsCarried(true);
        ItemClass copy = card;
        // Remembers where the card was gripped: pressed at 0.5 with the card at 0.4 gives 0.1,
        // which DrawCarriedOutlines subtracts from the mouse position again. Each card has its own
        // offset, so a group keeps its arrangement.
        copy.SetGrabOffset(0, mPressTableX - card.GetX());
        copy.SetGrabOffset(2, mPressTableY - card.GetY());
        copy.SetIsSelected(false);
        // Must come before Add, while the number of entries is still the index the new copy will
        // get.
        gState->SetPickUpPosition(carried.GetNumEntries(), -1);
        carried.Add(copy);
    }
    SetNeedsRedraw();
}

// Sends a button event to the handler of its button. Events outside the view, or over a floating
// window that covers it, stop early, so a release there does not reach ReleaseLeft or PressMiddle.
void TableViewportClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    OnMouseMotion(x, y);
    if (FindFloatingWindowAt(x, y) != nullptr)
        SetIsMouseOver(false);
    if (!GetIsMouseOver())
        return;
    const bool press = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button == SDL_BUTTON_LEFT) {
        if (press)
            PressLeft(x, y);
        else
            ReleaseLeft();
    } else if (event.button == SDL_BUTTON_RIGHT) {
        if (press && gState->GetTableToolMode() == kToolNone) {
            // The menu's card is remembered separately, since mHoverId changes as the mouse moves
            // on. Menu 2 opens over a card and menu 1 over empty table.
            mMenuCardId = mHoverId;
            OpenPopupMenuAtMouse(FindItemByGameId(mHoverId) >= 0 ? 2 : 1);
        }
    } else if (event.button == SDL_BUTTON_MIDDLE) {
        PressMiddle(press);
    }
    // The release of any button over the view ends a quick zoom, so it ends even when Ctrl was let
    // go before the middle button.
    if (!press && mIsQuickZoomed)
        EndQuickZoom();
}

// The tests run in order of priority: view tools, arrow, marking, double click, empty table, and
// last a click on a card or an armed card function. The first that fits takes the press.
void TableViewportClass::PressLeft(int x, int y)
{
    mIsButtonHeld = true;
    mPressTableX = mMouseTableX;
    mPressTableY = mMouseTableY;
    DeselectZoneViewCards();
    const int tool = gState->GetTableToolMode();
    const int cardTool = gState->GetDragState().armedCardFunctionKind;
    const bool modifiers = gState->GetIsAltDown() || gState->GetIsControlDown() || gState->GetIsShiftDown();
    // The range test relies on the view tools having neighbouring values in the tool constants.
    if (tool >= kToolZoom && tool <= kToolTilt) {
        // The input layer's drag handling changes the view from these values while the button
        // is held; without them a drag would start from zero.
        DragState& drag = gState->GetDragState();
        drag.toolStartX = x;
        drag.toolStartY = y;
        drag.toolStartZoom = GetZoomFactor();
        drag.toolStartScale = gState->GetScaleFactor();
        drag.toolStartAngle = GetAngle();
        drag.panStartX = GetPanX();
        drag.panStartY = GetPanY();
    }
    if (tool == kToolPan) {
        mPressedCardId = mHoverId;
        SetNeedsRedraw();
    } else if (tool == kToolZoom || tool == kToolScale || tool == kToolTilt) {
        // Nothing more: the drag changes the view.
    } else if (GetEditionTraits().hasCardArrows && tool == kToolArrow) {
        if (YouMayChangeGame()) {
            // Aims once more so that the arrow goes to the card under this press. The tool then
            // switches itself off, even when no card was hit.
            AimCardArrow();
            const int index = FindItemByGameId(gState->GetTableTargetIndex());
            if (index >= 0)
                SetTableCardArrow(gState->GetGame(), GetCards().At(index));
            gState->SetTableToolMode(kToolNone);
        }
    } else if (tool == kToolMarking) {
        if (YouMayChangeGame() && (!GetIsTilted() || mIsMouseOnTable))
            StartMarkLine();
    } else if (IsDoubleClickAfter(mLastClickTime) && mHoverId >= 0 && mHoverId == mPressedCardId && cardTool == 0 &&
               !modifiers && YouMayChangeGame()) {
        // A second press on the same card within a double click's time does what Alt-click does.
        if (mAltClick != nullptr)
            mAltClick();
        // Leaving without the present time means that a third quick press is not measured against
        // this one.
        mLastClickTime = -1;
        mPressedCardId = mHoverId;
        return;
    } else if (mHoverId < 0 && cardTool == 0) {
        const bool keyFieldOpen = gTableHooks.IsKeyBindingsPageShown();
        // A press on empty table drops the selection unless Shift is there to extend it, or the
        // key bindings page is open.
        if (!gState->GetIsShiftDown() && !keyFieldOpen)
            DeselectAll();
        if (tool == kToolNone) {
            mIsRectSelectingShift = gState->GetIsShiftDown();
            mIsRectSelecting = !mIsRectSelectingShift;
            // The rectangle starts with no size, and OnMouseDrag moves its end corner.
            mRectStartX = mRectEndX = mMouseTableX;
            mRectStartY = mRectEndY = mMouseTableY;
        }
    } else {
        ClickOnCard();
    }
    // Stored last because the double click test above compares with the time and card of the
    // previous press. Moving these lines up would make a single press match itself.
    mLastClickTime = GetLoopClock().GetTicks();
    mPressedCardId = mHoverId;
}

void TableViewportClass::ClickOnCard()
{
    const int cardTool = gState->GetDragState().armedCardFunctionKind;
    // An armed card function comes before any selecting, and before the check for a hovered card,
    // so ApplyCardTool also runs over empty table.
    if (cardTool != 0) {
        ApplyCardTool(cardTool);
        return;
    }
    const int index = GetHoveredIndex();
    if (index < 0)
        return;
    ItemRecordClass& cards = GetCards();
    bool acted = false;
    // Shift takes a card into the selection or out of it and leaves the others alone. It and the
    // bound Alt and Ctrl clicks end here without setting a new drag start.
    if (gState->GetIsShiftDown() && mIsShiftClickBound) {
        cards.At(index).SetIsSelected(!cards.At(index).GetIsSelected());
        acted = true;
    } else if (gState->GetIsAltDown() && mAltClick != nullptr) {
        mAltClick();
        acted = true;
    } else if (gState->GetIsControlDown() && mCtrlClick != nullptr) {
        mCtrlClick();
        return;
    }
    if (acted)
        return;
    mIsButtonHeld = true;
    mDragStartX = mMouseTableX;
    mDragStartY = mMouseTableY;
    mPressedCardId = mHoverId;
    // Pressing a card that is already selected keeps the others selected, so a group can be
    // dragged by any of its cards.
    if (!cards.At(index).GetIsSelected()) {
        DeselectAll();
        mIsRectSelecting = false;
    }
    if (gState->GetTableToolMode() == kToolNone)
        cards.At(index).SetIsSelected(true);
    SetNeedsRedraw();
}

// Finishes whatever the press began. Only one branch runs: a view tool's drag has already changed
// the view and needs nothing more, a marking line is committed, and otherwise carried cards are
// dropped.
void TableViewportClass::ReleaseLeft()
{
    const int tool = gState->GetTableToolMode();
    const bool tableScreen = gState->GetCurrentScreen() == 0;
    if (tool == kToolPan && mIsButtonHeld && tableScreen) {
        SetNeedsRedraw();
    } else if ((tool == kToolZoom || tool == kToolScale || tool == kToolTilt) && mIsButtonHeld && tableScreen) {
    } else if (tool == kToolMarking && mIsButtonHeld && tableScreen) {
        CommitMarkLine();
    } else if (GetNumSelectedItems(*gState) > 0) {
        // The drop needs the table screen and a mouse position on the table. The carried list is
        // emptied below in either case, so no card stays on the cursor.
        if (tableScreen && mIsMouseOnTable)
            DropCarriedCardsOnTable(
                mMouseTableX, mMouseTableY,
                {gState->GetShiftModifier(), gState->GetControlModifier(), gState->GetAltModifier()});
        mHoverId = -1;
        DeselectZoneViewCards();
        gState->GetSelectedItems().Clear();
        SetNeedsRedraw();
    }
    // Cleared only now, because the branches above test it to tell a drag in progress from a stray
    // release.
    mIsButtonHeld = false;
    if (mIsRectSelecting || mIsRectSelectingShift) {
        mIsRectSelecting = false;
        mIsRectSelectingShift = false;
        SetNeedsRedraw();
    }
}

// Decides by the modifier keys: Ctrl and Alt over a card play its sound where the edition has
// them, Ctrl alone zooms quickly, Alt pans, and no key draws a mark. The keys are read afresh on
// the release, which may therefore take another branch than the press did.
void TableViewportClass::PressMiddle(bool press)
{
    const bool ctrl = gState->GetIsControlDown();
    const bool alt = gState->GetIsAltDown();
    const int index = GetHoveredIndex();
    if (GetEditionTraits().hasCardSounds && press && ctrl && alt && index >= 0) {
        const ItemClass& card = GetCards().At(index);
        // A turned-over card makes no sound, which would give away what it is. The press ends here
        // and does not fall through to the quick zoom.
        if (card.GetIsTurnedOver())
            return;
        if (PluginClass* plugin = gState->GetPlugin())
            plugin->PlayCardSound(card.GetCardIndex());
        gState->GetGame().SendGameMessageString(EncodeCardSound({card.GetCardIndex()}), GENERICGAMECARDSOUND, YourId(),
                                                YourId(), true);
    } else if (ctrl) {
        // The release needs nothing here, since OnMouseButton ends the quick zoom itself.
        if (press)
            StartQuickZoom();
    } else if (alt) {
        gState->SetTableToolMode(press ? kToolPan : kToolNone);
        mIsButtonHeld = press;
    } else if (press) {
        if (YouMayChangeGame()) {
            gState->SetTableToolMode(kToolMarking);
            StartMarkLine();
            mIsButtonHeld = true;
        }
    } else {
        // Only a line that a press began becomes a mark.
        const bool wasHeld = mIsButtonHeld;
        mIsButtonHeld = false;
        if (wasHeld && gState->GetTableToolMode() == kToolMarking)
            CommitMarkLine();
        // Also ends panning when Alt was let go before the button: the release then arrives here
        // with the pan tool active, and no mark is committed.
        gState->SetTableToolMode(kToolNone);
    }
}

void TableViewportClass::StartQuickZoom()
{
    mSavedPanX = GetPanX();
    mSavedPanY = GetPanY();
    const float sign = IsTableTurned() ? 1.0f : -1.0f;
    // Picks the pan that brings the point under the mouse to the centre. For a mouse at 0.4 the
    // pan is -0.4, and the point is drawn at 1 + zoom * (0.4 - 0.4) = 1. From the turned side the
    // sign is reversed.
    SetPan(ClampToRange(sign * mMouseTableX, -0.99f, 0.99f), ClampToRange(sign * mMouseTableY, -0.99f, 0.99f));
    mIsQuickZoomed = true;
    // Must be read before the new factor is set, or EndQuickZoom would restore the quick zoom
    // itself.
    mSavedZoom = GetZoomFactor();
    const float quick = gState->GetTableSettings().quickZoom;
    // The setting is kept in percent, as the zoom label shows it.
    SetZoomFactor(quick / 100.0f);
    SetNeedsRedraw();
}

// Puts back what StartQuickZoom saved. Call it only while mIsQuickZoomed is set, as OnMouseButton
// does, or the view jumps to values left from an earlier zoom.
void TableViewportClass::EndQuickZoom()
{
    SetPan(mSavedPanX, mSavedPanY);
    SetZoomFactor(mSavedZoom);
    mIsQuickZoomed = false;
    SetNeedsRedraw();
}

void TableViewportClass::OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (!IsVisible() || GetWidth() <= 0 || GetHeight() <= 0)
        return;
    if (RefreshMouseOver(x, y, true))
        AdjustByWheel(event);
}

void TableViewportClass::AdjustByWheel(const SDL_MouseButtonEvent& event)
{
    // SDL reports the wheel as mouse buttons here, and every button other than wheel up counts as
    // down.
    const float sign = event.button == SDL_BUTTON_WHEELUP ? 1.0f : -1.0f;
    const EditionTraits& traits = GetEditionTraits();
    const bool tilting = GetTableLegacyOverrides().tiltsWithShift ? gState->GetIsShiftDown() : gState->GetIsAltDown();
    // Tested before tilting, because Alt alone may also mean tilt. The scale moves by 0.1 and
    // stops at its limits: 2.95 goes to 3.0, not 3.05.
    if (traits.hasScaleTool && gState->GetIsAltDown() && gState->GetIsControlDown()) {
        gState->SetScaleFactor(ClampToRange(gState->GetScaleFactor() + 0.1f * sign, 0.2f, 3.0f));
        gTableHooks.RefreshScaleLabel();
    } else if (tilting) {
        SetAngle(GetAngle() + (GetTableLegacyOverrides().tiltsWithShift ? -5.0f : 5.0f) * sign);
        gTableHooks.RefreshTiltLabel();
    } else {
        SetZoomFactor(GetZoomFactor() + 0.05f * sign);
        // Reads the factor back after setting it, so the label shows what the table really uses.
        // Adding 0.5 rounds to the nearest percent, where a plain cast would turn 114.9999 into
        // 114.
        gTableHooks.ShowZoomLabelPercent(static_cast<int>(GetZoomFactor() * 100.0f + 0.5f));
    }
    SetNeedsRedraw();
}

void TableViewportClass::TiltFlatter()
{
    SetAngle(GetAngle() - 5.0f);
    // Saves the angle as read back, not the one asked for. The tool is switched off as well, so a
    // tilt drag does not go on from its old starting angle.
    mSavedTilt = GetAngle();
    gTableHooks.RefreshTiltLabel();
    gTableHooks.UntoggleTableToolButtons();
    gState->SetTableToolMode(kToolNone);
    SetNeedsRedraw();
}

void TableViewportClass::TiltSteeper()
{
    SetAngle(GetAngle() + 5.0f);
    mSavedTilt = GetAngle();
    gTableHooks.RefreshTiltLabel();
    gTableHooks.UntoggleTableToolButtons();
    gState->SetTableToolMode(kToolNone);
    SetNeedsRedraw();
}

void TableViewportClass::OnKeyDown(const SDL_KeyboardEvent& event, int, int)
{
    // Keys pressed with Ctrl are left alone, and so are all keys while the mouse is elsewhere.
    if (!GetIsMouseOver() || event.type != SDL_KEYDOWN || gState->GetIsControlDown())
        return;
    // Keys typed into a text input (a note for the selected cards, a chat line) are not table keys:
    // a space would drop the selection the note is meant for. Escape still lets go of everything.
    if (event.keysym.sym != SDLK_ESCAPE && IsTypingInTextInput())
        return;
    switch (event.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_SPACE:
        DeselectAll();
        break;
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_LEFT:
    case SDLK_RIGHT:
        RunCounterKey(event);
        break;
    case SDLK_HOME:
        // Lays the table flat for now but leaves mSavedTilt as it is, unlike the two tilt steps.
        SetAngle(0.0f);
        gTableHooks.RefreshTiltLabel();
        SetNeedsRedraw();
        break;
    case SDLK_END:
        SetPan(0.0f, 0.0f);
        SetNeedsRedraw();
        break;
    case SDLK_PAGEUP:
        TiltFlatter();
        break;
    case SDLK_PAGEDOWN:
        TiltSteeper();
        break;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        if (GetTableLegacyOverrides().shiftTogglesTableDrawFlag)
            gState->SetTableDrawFlag(gState->GetTableDrawFlag() != 0 ? 0 : 1);
        break;
    default:
        break;
    }
}

// Its keys partly differ from OnKeyDown's: the up and down arrows tilt by 3 degrees instead of
// changing counters, and End goes to the steepest angle instead of resetting the pan. Unknown keys
// return without a redraw.
void TableViewportClass::OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y)
{
    OnMouseMotion(x, y);
    if (!GetIsMouseOver())
        return;
    switch (event.keysym.sym) {
    case SDLK_UP:
        SetAngle(GetAngle() - 3.0f);
        break;
    case SDLK_DOWN:
        SetAngle(GetAngle() + 3.0f);
        break;
    case SDLK_HOME:
        SetAngle(0.0f);
        break;
    case SDLK_END:
        SetAngle(MaxTableAngle());
        break;
    case SDLK_PAGEUP:
        TiltFlatter();
        break;
    case SDLK_PAGEDOWN:
        TiltSteeper();
        break;
    default:
        return;
    }
    SetNeedsRedraw();
}

void TableViewportClass::RunCounterKey(const SDL_KeyboardEvent& event)
{
    // The arrows change counters only while a mouse button is held over the table, so a stray
    // arrow key does nothing.
    if (!YouMayChangeGame() || !GetIsMouseOver() || !mIsButtonHeld)
        return;
    RunCounterKeyFunctions(event.keysym.sym);
}

void RunCounterKeyFunctions(SDLKey key)
{
    PluginClass* plugin = gState->GetPlugin();
    if (plugin == nullptr)
        return;
    // The first and the second counter colour with an add function bound.
    int slots[2] = {-1, -1};
    int found = 0;
    // With add functions bound for colours 2, 5 and 7, slots become 2 and 5, and 7 is out of reach
    // of the arrow keys.
    for (int colour = 1; colour <= 9 && found < 2; ++colour)
        if (plugin->GetCardFunctionKindSlot(AddCounterChange(colour)) >= 0)
            slots[found++] = colour;
    // Up and down serve the first colour, left and right the second. With only one colour bound,
    // left and right find -1 and do nothing.
    const int colour = key == SDLK_UP || key == SDLK_DOWN ? slots[0] : slots[1];
    if (colour < 0)
        return;
    const bool add = key == SDLK_UP || key == SDLK_RIGHT;
    // The search above looked only at add functions, so a colour may have none for removing. The
    // slot is then negative and the key has no effect.
    const int function = plugin->GetCardFunctionKindSlot(add ? AddCounterChange(colour) : RemoveCounterChange(colour));
    if (function >= 0)
        RunCardFunction(*plugin, function);
}
