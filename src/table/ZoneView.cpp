// ZoneViewportClass: what the view shows, its copy of the zone with the game model, drawing,
// hovering, scrolling and keys.
#include "table/ZoneView.h"

#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/PlayerRights.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "game/ViewedZones.h"
#include "plugin/Plugin.h"
#include "table/TableHooks.h"
#include "table/TableLegacyOverrides.h"
#include "table/ZoneStrip.h"
#include "ui/WidgetTree.h"
#include "ui/draw/Draw.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/draw/Textures.h"
#include "ui/images/Image.h"
#include "ui/widgets/Object.h"

namespace {

// The hover frame is this many nested outlines, each one pixel further in.
constexpr int kHighlightThickness = 3;

}  // namespace

ZoneViewportClass* GetZoneViewer()
{
    return gTableHooks.ZoneViewer();
}

ZoneViewportClass* GetRightZoneViewer()
{
    return gTableHooks.RightZoneViewer();
}

void RefreshBothZoneViewers()
{
    for (ZoneViewportClass* viewer : {GetZoneViewer(), GetRightZoneViewer()})
        if (viewer != nullptr)
            viewer->Refresh();
}

// The two matches are joined by "or", so a viewer that shows both the source and the target of a
// move is still refreshed once.
void RefreshZoneViewersShowing(int owner, int zone, int otherOwner, int otherZone)
{
    for (ZoneViewportClass* viewer : {GetZoneViewer(), GetRightZoneViewer()})
        if (viewer != nullptr && (viewer->ShowsMoveZone(owner, zone) || viewer->ShowsMoveZone(otherOwner, otherZone)))
            viewer->Refresh();
}

// The registration made here refers to this object's own copy of the zone, and the destructor must
// undo it before that copy goes away.
ZoneViewportClass::ZoneViewportClass()
{
    mZone.SetKind(ItemClass::kKindZone);
    mZone.DeselectAll();
    RegisterViewedZone(mZone);
}

ZoneViewportClass::~ZoneViewportClass()
{
    UnregisterViewedZone(mZone);
}

void ZoneViewportClass::ScrollToEnd()
{
    Scroll(kScrollBottom, 0);
}

void ZoneViewportClass::ClearMouseOver()
{
    SetIsMouseOver(false);
    mHoveredGameId = -1;
    mContextGameId = -1;
    mZone.SetDropMarker(-1);
}

// ---- What the view shows ----

int ZoneViewportClass::GetOwnerId() const
{
    // The owner comes from the pane's setting even while the pane shows a shared zone; code that
    // names a zone for a move uses GetMoveOwnerCode, which puts kSharedOwner in its place.
    switch (mViewKind) {
    case kViewBottom:
        return gState->GetZoneListOwnerId();
    case kViewRight:
        return gState->GetZoneListSelectedOwnerId();
    case kViewReveal:
        return kRevealSlotOwner;
    default:
        return -1;
    }
}

int ZoneViewportClass::GetZoneIndex() const
{
    switch (mViewKind) {
    case kViewBottom:
        return mIsSharedZone ? gState->GetZoneListSharedZone() : gState->GetZoneListZone();
    case kViewRight:
        return mIsSharedZone ? gState->GetZoneListSelectedSharedZone() : gState->GetZoneListSelectedZone();
    case kViewReveal:
        // The slot number lives in the zone copy itself, so a reveal view depends on it staying
        // set there across refreshes.
        return mZone.GetRevealSlot();
    default:
        return -1;
    }
}

// A reveal slot's owner is a code, not a player of the game, which is why callers that require a
// valid index here exempt kViewReveal first.
int ZoneViewportClass::GetOwnerIndex() const
{
    const int owner = GetOwnerId();
    return owner >= 0 ? Game().GetPlayerIndexFromId(owner) : -1;
}

void ZoneViewportClass::SetOwnerId(int id)
{
    if (id < 0 || Game().GetPlayerIndexFromId(id) < 0)
        return;
    // The pane is chosen by direction here but by view kind in GetOwnerId, so reading back what
    // was set relies on kind 1 being horizontal and kind 2 vertical. SetZoneIndex has the same
    // dependency.
    if (mIsHorizontal)
        gState->SetZoneListOwnerId(id);
    else
        gState->SetZoneListSelectedOwnerId(id);
}

void ZoneViewportClass::SetZoneIndex(int zone)
{
    if (zone < 0 || zone >= gState->GetPlugin()->GetNumGameZones())
        return;
    if (mIsHorizontal)
        gState->SetZoneListZone(zone);
    else
        gState->SetZoneListSelectedZone(zone);
}

bool ZoneViewportClass::GetIsZoneVisibleToYou() const
{
    // The answer comes from the viewer list of the copy, so it is as recent as the last Refresh.
    return mZone.GetIsVisibleToPlayer(YourId());
}

bool ZoneViewportClass::ShowsValidSharedZone() const
{
    if (!mIsSharedZone || mViewKind == kViewReveal)
        return false;
    return Game().GetSharedDecks().IsValidIndex(GetZoneIndex());
}

bool ZoneViewportClass::ShowsValidPlayerZone() const
{
    if (mIsSharedZone || mViewKind == kViewReveal)
        return false;
    const int zone = GetZoneIndex();
    return GetOwnerIndex() >= 0 && zone >= 0 && zone < gState->GetPlugin()->GetNumGameZones();
}

bool ZoneViewportClass::ShowsZone() const
{
    return mViewKind == kViewReveal || ShowsValidSharedZone() || ShowsValidPlayerZone();
}

bool ZoneViewportClass::ShowsSameZoneAs(const ZoneViewportClass& other) const
{
    return mIsSharedZone == other.mIsSharedZone && GetOwnerId() == other.GetOwnerId() &&
           GetZoneIndex() == other.GetZoneIndex();
}

// A view that is neither of the two panes, such as a reveal view, gets null, and
// RefreshOtherViewer then does nothing.
ZoneViewportClass* ZoneViewportClass::OtherViewer() const
{
    ZoneViewportClass* bottom = GetZoneViewer();
    ZoneViewportClass* right = GetRightZoneViewer();
    if (this == bottom)
        return right;
    if (this == right)
        return bottom;
    return nullptr;
}

void ZoneViewportClass::RefreshOtherViewer()
{
    ZoneViewportClass* other = OtherViewer();
    if (other != nullptr && mViewKind != kViewReveal && ShowsSameZoneAs(*other))
        other->Refresh();
}

// ---- Strip geometry ----

void ZoneViewportClass::PrepareStrip()
{
    // The strip functions take only the zone, so the frame's current rectangle, the direction and
    // the visibility must be put into the copy before any of them measures, draws or hit-tests.
    ColorClass highlight;
    highlight.SetRGB(1.0f, 0.0f, 1.0f);
    mZone.SetColour(highlight);
    mZone.SetZoneX(GetX());
    mZone.SetZoneY(GetY());
    mZone.SetPixelWidth(GetWidth());
    mZone.SetPixelHeight(GetHeight());
    mZone.SetInSecondView(mIsHorizontal);
    mZone.SetIsVisibleToYou(GetIsZoneVisibleToYou());
}

// The result counts from the scroll position, not from the first card; a caller must add the
// scroll position to get an index into the copy.
int ZoneViewportClass::HitTest(int x, int y)
{
    PrepareStrip();
    return DrawZoneStrip(mZone, kZoneStripHitTest, x, y, GetParentScreenX(), GetParentScreenY());
}

int ZoneViewportClass::FittingCount()
{
    PrepareStrip();
    return GetZoneFittingCount(mZone);
}

void ZoneViewportClass::ClampScroll()
{
    // With 10 cards and 4 fitting the last position is 6, so a scroll of 8 becomes 6; with 3 cards
    // the difference is -1 and the limit becomes 0. The fitting count reads the rectangle in the
    // copy, so PrepareStrip must have run first.
    int last = mZone.GetNumEntries() - GetZoneFittingCount(mZone);
    if (last < 0)
        last = 0;
    if (mZone.GetScrollPosition() > last)
        mZone.SetScrollPosition(last);
}

float ZoneViewportClass::GetCardStep()
{
    if ((mViewKind != kViewReveal && (GetOwnerIndex() < 0 || GetZoneIndex() < 0)) || mZone.GetNumEntries() == 0)
        return 0.0f;
    PrepareStrip();
    return GetZoneCardStep(mZone);
}

float ZoneViewportClass::GetFullCardHeight()
{
    if ((mViewKind != kViewReveal && (GetOwnerIndex() < 0 || GetZoneIndex() < 0)) || mZone.GetNumEntries() == 0)
        return 0.0f;
    PrepareStrip();
    return static_cast<float>(GetZoneSlotHeight(mZone));
}

// ---- Drawing ----

void ZoneViewportClass::DrawStrip()
{
    // This order matters: the clamp needs the current rectangle, and the drawing needs the clamped
    // scroll position. It also catches positions left too high by a resize, a refresh or Scroll.
    PrepareStrip();
    ClampScroll();
    DrawZoneStrip(mZone, kZoneStripDraw, -1, -1, GetParentScreenX(), GetParentScreenY());
}

void ZoneViewportClass::Draw()
{
    // These are the conditions of CoversItsRect, which promises a filled rectangle; the two must
    // change together.
    if (!IsVisible() || GetWidth() <= 0 || GetHeight() <= 0)
        return;
    DrawBoxColor(GetX(), GetY(), GetWidth(), GetHeight(), GetBodyColor(), GetBorderColor());
    if (ImageClass* background = GetZoneBackgroundImage()) {
        if (mIsHorizontal) {
            // Images are placed in window coordinates, not the parent's.
            background->DrawStretched(GetParentScreenX() + GetX(), GetParentScreenY() + GetY(), GetWidth(),
                                      GetHeight());
        } else {
            background->DrawFlatRotated(static_cast<float>(GetX()), static_cast<float>(GetY()),
                                        static_cast<float>(GetWidth()), static_cast<float>(GetHeight()), 3);
        }
    }
    // Both checks are false for a reveal slot, so such a view gets its box and background here but
    // no cards.
    if (ShowsValidSharedZone() || ShowsValidPlayerZone())
        DrawStrip();
    if (mIsHoverHighlighted) {
        // A frame in the border colour of the pointed half of the seat tab, over the cards' edges.
        const ColorClass lit = SkinColor(kSkinTab, kSkinMouseOver, kSkinBorder);
        // For a view 100 pixels wide the outlines are 100, 98 and 96 wide, starting 0, 1 and 2
        // pixels in, so the frame stays inside the rectangle.
        for (int inset = 0; inset < kHighlightThickness; ++inset)
            DrawRectOutlineColor(GetX() + inset, GetY() + inset, GetWidth() - 2 * inset, GetHeight() - 2 * inset, lit);
    }
}

// ---- Hovering ----

bool ZoneViewportClass::RefreshMouseOver(int x, int y)
{
    // A hidden view counts as not pointed at, and a redraw is asked for only when the state flips,
    // not on every motion.
    const bool over = IsVisible() && IsPointOver(x, y);
    if (over != GetIsMouseOver()) {
        SetIsMouseOver(over);
        SetNeedsRedraw();
    }
    return over;
}

void ZoneViewportClass::OnMouseMotion(int x, int y)
{
    const bool over = RefreshMouseOver(x, y);
    const int j = over ? HitTest(x, y) : -1;
    // With scroll position 5 and shown position 2 the card is 7. A miss must stay -1: adding it to
    // the scroll position would give 4, a valid but wrong card.
    const int i = j >= 0 ? mZone.GetScrollPosition() + j : -1;
    if (!IsValidCardIndex(i)) {
        mHoveredGameId = -1;
        mZone.SetDropMarker(-1);
    } else {
        const ItemClass& card = mZone.ChildAt(i);
        const PluginClass* plugin = gState->GetPlugin();
        const bool manyImages = plugin->GetNumCardImages(card.GetCardIndex()) > 1;
        const bool previewsSecond = GetTableLegacyOverrides().previewsSecondImage;
        // The second image counts only for a card that has more than one, and then when the legacy
        // setting asks for it or the card is turned over.
        const bool twoFaced = manyImages && (previewsSecond || card.GetIsTurnedOver());
        mHoveredGameId = card.GetGameId();
        UpdateHoverText(mHoveredGameId);
        const bool showsSecondImage = twoFaced && (previewsSecond || plugin->GetBackVisibility() != 2);
        // In a zone hidden from the viewer this passes only through showsSecondImage, which
        // implies twoFaced, so image 1 is previewed and never image 0. Loosening either condition
        // could reveal the front of a hidden card.
        if (GetIsZoneVisibleToYou() || showsSecondImage) {
            ShowCardPreviewFrom(card.GetCardIndex(), twoFaced ? 1 : 0);
        } else {
            mZone.SetDropMarker(-1);
            ShowCardPreview(-2);
        }
    }
    // The hover text is shared by the whole table, so it is changed only while the pointer is over
    // this view and on no card; elsewhere it is left to others.
    if (over && mHoveredGameId < 0 && gState->GetTableHoverText()[0] != '\0')
        gState->SetTableHoverText("");
}

void ZoneViewportClass::UpdateHoverText(int gameId)
{
    // An id that is not in the copy leaves the hover text as it was.
    const int i = FindCardByGameId(gameId);
    if (i < 0)
        return;
    // The note of a card in a zone the viewer may not see stays hidden.
    const char* note = GetIsZoneVisibleToYou() || mViewKind == kViewReveal ? mZone.GetChildNote(i) : "";
    if (note[0] != '\0') {
        gState->SetTableHoverText(note);
        SetNeedsRedraw();
    } else if (gState->GetTableHoverText()[0] != '\0') {
        gState->SetTableHoverText("");
        SetNeedsRedraw();
    }
}

// ---- Scrolling and keys ----

void ZoneViewportClass::OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (!GetIsEnabled() || !IsVisible() || GetWidth() <= 0 || GetHeight() <= 0)
        return;
    // The mouse-over state is recomputed from the event's own position, so the wheel does not rely
    // on an earlier motion event.
    if (!RefreshMouseOver(x, y))
        return;
    if (event.button == SDL_BUTTON_WHEELUP)
        Scroll(kScrollRowUp, 0);
    else if (event.button == SDL_BUTTON_WHEELDOWN)
        Scroll(kScrollRowDown, 0);
}

void ZoneViewportClass::ScrollForwardPage(int fitting)
{
    const int count = mZone.GetNumEntries();
    const int scroll = mZone.GetScrollPosition();
    // The smaller of one page on and the last full page is taken. With 20 cards and 6 fitting,
    // scroll 10 would go to 16 but stops at 14; with 4 cards the result is -2 and becomes 0.
    int next = count - fitting < fitting + scroll ? count - fitting : scroll + fitting;
    mZone.SetScrollPosition(next < 0 ? 0 : next);
}

void ZoneViewportClass::ScrollBackPage(int fitting)
{
    const int next = mZone.GetScrollPosition() - fitting;
    mZone.SetScrollPosition(next < 0 ? 0 : next);
}

void ZoneViewportClass::Scroll(int kind, int position)
{
    if (mViewKind != kViewReveal && (GetOwnerIndex() < 0 || GetZoneIndex() < 0))
        return;
    // GetCardStep also prepares the strip, so it must come before GetZoneStripLength reads the
    // rectangle. It gives 0 for an empty zone, and the test below then avoids dividing by it.
    const float step = GetCardStep();
    const int fitting = step > 0.0f ? static_cast<int>(static_cast<float>(GetZoneStripLength(mZone)) / step) : 0;
    const int count = mZone.GetNumEntries();
    const int scroll = mZone.GetScrollPosition();
    switch (kind) {
    case kScrollRowDown:
        // With 10 cards, 4 fitting and scroll 6 the test is 4 >= 4 and the position becomes 7; the
        // end of the strip is enforced by ClampScroll when the strip is drawn.
        if (count - scroll >= fitting)
            mZone.SetScrollPosition(scroll + 1);
        break;
    case kScrollRowUp:
        if (scroll > 0)
            mZone.SetScrollPosition(scroll - 1);
        break;
    // In a horizontal view page up moves towards the last card and page down towards the first,
    // the reverse of a vertical view. OnKeyDown swaps the two kinds for a horizontal view, so the
    // Page Up key goes back in both.
    case kScrollPageUp:
        if (mIsHorizontal)
            ScrollForwardPage(fitting);
        else
            ScrollBackPage(fitting);
        break;
    case kScrollPageDown:
        if (mIsHorizontal)
            ScrollBackPage(fitting);
        else
            ScrollForwardPage(fitting);
        break;
    case kScrollTop:
        mZone.SetScrollPosition(0);
        break;
    case kScrollBottom:
        mZone.SetScrollPosition(count - fitting > 0 ? count - fitting : 0);
        break;
    case kScrollSet:
        // Only the lower bound is checked here; a position past the end stays until ClampScroll
        // lowers it at the next drawing.
        if (position < 0)
            position = 0;
        mZone.SetScrollPosition(position);
        break;
    default:
        return;
    }
    // Page and bottom scrolls ask for a redraw even when the position is unchanged; the other
    // kinds do so only when it moved.
    if (kind == kScrollPageUp || kind == kScrollPageDown || kind == kScrollBottom ||
        mZone.GetScrollPosition() != scroll)
        SetNeedsRedraw();
}

void ZoneViewportClass::OnKeyDown(const SDL_KeyboardEvent& event, int x, int y)
{
    // The hover state is brought up to date first, because keys act only while the pointer is over
    // the view and counter keys may act on the card under it.
    OnMouseMotion(x, y);
    if (event.type != SDL_KEYDOWN || !GetIsMouseOver())
        return;
    const SDLKey key = event.keysym.sym;
    // Keys typed into a text input are not the view's: a space would drop its selection.
    if (key != SDLK_ESCAPE && IsTypingInTextInput())
        return;
    const bool arrow = key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT;
    // While a drag is armed the arrows change counters instead of scrolling, so this test must
    // stay ahead of the switch.
    if (arrow && mIsDragArmed) {
        RunCounterKey(event);
        return;
    }
    switch (key) {
    // Escape passes the text input test above, so it drops the selection even while the user is
    // typing.
    case SDLK_ESCAPE:
    case SDLK_SPACE:
        DeselectAll();
        break;
    case SDLK_UP:
        Scroll(kScrollRowUp, 0);
        break;
    case SDLK_DOWN:
        Scroll(kScrollRowDown, 0);
        break;
    case SDLK_RIGHT:
        // Right lowers the scroll position in a horizontal view and raises it in a vertical one;
        // Left does the opposite.
        Scroll(mIsHorizontal ? kScrollRowUp : kScrollRowDown, 0);
        break;
    case SDLK_LEFT:
        Scroll(mIsHorizontal ? kScrollRowDown : kScrollRowUp, 0);
        break;
    case SDLK_HOME:
        Scroll(kScrollTop, 0);
        break;
    case SDLK_END:
        Scroll(kScrollBottom, 0);
        break;
    case SDLK_PAGEUP:
        Scroll(mIsHorizontal ? kScrollPageDown : kScrollPageUp, 0);
        break;
    case SDLK_PAGEDOWN:
        Scroll(mIsHorizontal ? kScrollPageUp : kScrollPageDown, 0);
        break;
    default:
        break;
    }
}

// ---- Cards of the copy ----

void ZoneViewportClass::RemoveCardByGameId(int gameId)
{
    // Only the copy loses the card; the game model keeps it until WriteBackZone runs.
    mZone.RemoveChildByGameId(gameId);
}

void ZoneViewportClass::DeselectCards()
{
    mZone.DeselectAll();
}

int ZoneViewportClass::DeselectAll()
{
    if (mViewKind != kViewReveal && (GetOwnerIndex() < 0 || GetZoneIndex() < 0))
        return -1;
    mZone.DeselectAll();
    return mZone.GetNumEntries();
}

// ---- The model ----

void ZoneViewportClass::Refresh()
{
    // A slot that is not found leaves the copy as it was, while the pane kinds below empty theirs
    // when they have no valid zone.
    if (mViewKind == kViewReveal) {
        // The reveal slot holds the cards and viewers; the view keeps its place and scroll.
        if (const ItemClass* slot = FindRevealSlotZone(mZone.GetRevealSlot())) {
            int ids[ItemClass::kMaxVisibleTo];
            const int n = slot->GetVisibleToList(ids);
            mZone.Clear();
            for (int i = 0; i < slot->GetNumEntries(); ++i)
                mZone.AddChildAtBottom(slot->ChildAt(i));
            mZone.SetVisibleToList(n, ids);
            mZone.SetOwnerId(slot->GetOwnerId());
        }
        return;
    }
    // Filling the copy from the model can overwrite these view values, so they are saved here and
    // put back at the end.
    const int left = mZone.GetZoneX(), bottom = mZone.GetZoneY();
    const int width = mZone.GetPixelWidth(), height = mZone.GetPixelHeight();
    const int scroll = mZone.GetScrollPosition();
    GameClass& game = gState->GetGame();
    const int zone = GetZoneIndex();
    const PlayerClass* owner = GetOwnerIndex() >= 0 ? game.GetPlayerList().GetEntry(GetOwnerIndex()) : nullptr;
    if (ShowsValidSharedZone()) {
        mZone = game.GetSharedDecks().ZoneAt(zone);
        // A selection belongs to the view, so any marks that come with the model's cards are
        // dropped; a refresh therefore also loses the selection the user had made.
        mZone.DeselectAll();
    } else if (ShowsValidPlayerZone() && owner != nullptr && TakesPart(*owner)) {
        game.GetAllDecks().GetZoneCopy(GetOwnerId(), zone, mZone);
        mZone.DeselectAll();
        int ids[ItemClass::kMaxVisibleTo];
        // For a player's zone the viewer list is fetched separately from the cards, and
        // WriteBackZone stores it separately as well.
        const int n = game.GetAllDecks().GetZoneVisibleToList(GetOwnerId(), zone, ids);
        mZone.SetVisibleToList(n, ids);
    } else {
        // Without a valid zone, or with an owner who takes no part, the copy ends up with no cards
        // and no viewers, so nothing of the previous zone remains.
        mZone.ClearVisibleTo();
        mZone.Clear();
    }
    mZone.SetKind(ItemClass::kKindZone);
    mZone.SetInSecondView(mIsHorizontal);
    mZone.SetZoneX(left);
    mZone.SetZoneY(bottom);
    mZone.SetPixelWidth(width);
    mZone.SetPixelHeight(height);
    // The old position may lie past the end if the zone has shrunk; it is kept here and clamped
    // when the strip is drawn.
    mZone.SetScrollPosition(scroll);
    mZone.SetOwnerId(GetOwnerId());
}

void ZoneViewportClass::WriteBackZone()
{
    if (mViewKind == kViewReveal) {
        // Only the cards go back to a reveal slot; its owner and viewer list are read by Refresh
        // but not written here.
        if (ItemClass* slot = FindRevealSlotZone(mZone.GetRevealSlot())) {
            slot->Clear();
            for (int i = 0; i < mZone.GetNumEntries(); ++i)
                slot->AddChildAtBottom(mZone.ChildAt(i));
        }
        return;
    }
    GameClass& game = gState->GetGame();
    int ids[ItemClass::kMaxVisibleTo];
    const int n = mZone.GetVisibleToList(ids);
    const int zone = GetZoneIndex();
    if (ShowsValidSharedZone()) {
        // The cards go back too, so changes made here reach the shared zone.
        SharedDeckClass& shared = game.GetSharedDecks().ZoneAt(zone);
        // The shuffled flag is saved around emptying and refilling the zone, so rewriting the same
        // cards does not alter it.
        const bool shuffled = shared.GetIsShuffled();
        shared.Clear();
        for (int i = 0; i < mZone.GetNumEntries(); ++i)
            shared.AddChildAtBottom(mZone.ChildAt(i));
        shared.SetIsShuffled(shuffled);
        // The copy may still hold the user's selection, so the marks are removed from the model
        // after the cards are copied.
        shared.DeselectAll();
        shared.SetVisibleToList(n, ids);
        shared.SetIsVisibleToYou(mZone.GetIsVisibleToYou());
    } else if (ShowsValidPlayerZone()) {
        const int owner = GetOwnerId();
        AllDecksRecordClass& decks = game.GetAllDecks();
        decks.SetZoneOwner(owner, zone, owner);
        decks.SetZone(owner, zone, mZone);
        decks.DeselectZone(owner, zone);
        decks.SetZoneVisibleToList(owner, zone, n, ids);
    }
}
