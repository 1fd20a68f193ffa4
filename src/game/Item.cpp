// ItemClass: cards and zones, their visibility lists, children, shuffling and copying.
#include "game/Item.h"

#include "core/EditionTraits.h"
#include "core/Random.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardSizing.h"
#include "game/Game.h"
#include "game/GameLegacyOverrides.h"
#include "game/GameShortcuts.h"
#include "game/PlayerGame.h"
#include "game/PlayerRights.h"
#include "plugin/Plugin.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <numeric>
#include <string>
#include <string_view>

namespace {

// Answers who sits in the game from the current player list, looked up at each call. Items store
// only player ids, so questions about seats, hidden controllers and viewers can change their
// answer while the item stays the same. A zone holds its cards by value in mChildren, with their
// game ids repeated in mChildGameIds at the same positions; searches read the ids alone, so
// whatever adds, removes or reorders children must change both lists alike.
const PlayerRecordClass& GamePlayers()
{
    return gState->GetGame().GetPlayerList();
}

// Picks the owners whose zones have other players to be shown to. The remaining special owners
// fail, and the questions about others then answer false.
bool IsPlayerOrShared(int owner)
{
    return owner >= 0 || owner == kSharedOwner;
}

// Palette colour 1, every fresh item's colour, worked out once rather than for each item made.
const ColorClass& FreshColour()
{
    // The palette is read on the first call only; a palette changed later does not reach this
    // colour.
    static const ColorClass colour = [] {
        ColorClass made;
        made.SetFromPalette(1);
        return made;
    }();
    return colour;
}

}  // namespace

// Goes through CopyFrom, so the copy has a fresh item's drop marker, reveal slot and highlight
// time, not the source's.
ItemClass ItemClass::CopyOf(const ItemClass& source)
{
    ItemClass copy;
    copy.CopyFrom(source);
    return copy;
}

// The members start as Reset leaves them: those that hang on the edition or the palette, or have
// no initializer, are set here; a deck makes a thousand items at once.
ItemClass::ItemClass()
{
    const EditionTraits& traits = GetEditionTraits();
    mWidthOnTable = mHeightOnTable = traits.newCardTableSize;
    mPixelWidth = traits.newCardPixelWidth;
    mPixelHeight = traits.newCardPixelHeight;
    mColour = FreshColour();
    // -1 marks a free entry. Zero would not do, since it can be a player's id.
    std::fill(std::begin(mVisibleTo), std::end(mVisibleTo), -1);
}

ItemClass::~ItemClass() = default;

// The two child lists are emptied together, and the shuffled mark goes because the order it spoke
// of is gone.
void ItemClass::Clear()
{
    mChildren.clear();
    mChildGameIds.clear();
    mIsShuffled = false;
}

void ItemClass::Print()
{
    if (mKind == kKindZone) {
        for (ItemClass& child : mChildren)
            child.Print();
        return;
    }
    const PluginClass* plugin = gState->GetPlugin();
    const char* name =
        plugin != nullptr && plugin->GetCard(mCardId) != nullptr ? plugin->GetCardField(mCardId, 0) : nullptr;
    if (name != nullptr)
        std::printf("Name{%s\n", name);
    else
        std::printf("error unknown card {%d\n", mCardId);
    std::printf("Id:%d\nGameId:%d\nCardId:%d\n", mId, mGameId, mCardId);
    // Only counters above zero are printed, each as its index and value.
    for (int i = 0; i < kNumCounters; ++i)
        if (mCounters[i] > 0)
            std::printf("%d:%d\n", i, mCounters[i]);
    std::fflush(stdout);
}

// A null text empties the note, and a longer one is cut to kMaxNoteLength bytes.
void ItemClass::SetNote(const char* text)
{
    const std::string_view note = text != nullptr ? text : "";
    mNote.assign(note.substr(0, kMaxNoteLength));
}

// Overwrites this item field by field. mDropMarker, mRevealSlot and mHighlightStartTime are not
// taken over and keep the values they had here. A field added to the class has to be added here
// too, or copies will lack it.
void ItemClass::CopyFrom(const ItemClass& source)
{
    // Copying onto itself would empty the children further down before they were read.
    if (&source == this)
        return;
    mIsHovering = source.mIsHovering;
    mKind = source.mKind;
    mId = source.mId;
    mCardId = source.mCardId;
    mX = source.mX;
    mY = source.mY;
    mElevation = source.mElevation;
    mWidthOnTable = source.mWidthOnTable;
    mHeightOnTable = source.mHeightOnTable;
    mZoneX = source.mZoneX;
    mZoneY = source.mZoneY;
    mPixelWidth = source.mPixelWidth;
    mPixelHeight = source.mPixelHeight;
    for (int i = 0; i < 4; ++i)
        mGrabOffset[i] = source.mGrabOffset[i];
    mIsSelectBand = source.mIsSelectBand;
    mIsDeselectBand = source.mIsDeselectBand;
    mBandLeft = source.mBandLeft;
    mBandBottom = source.mBandBottom;
    mBandRight = source.mBandRight;
    mBandTop = source.mBandTop;
    mIsCarried = source.mIsCarried;
    mIsSelected = source.mIsSelected;
    // The getter is asked, not the flag: a source in a reveal slot may answer from its viewer
    // list. The copy does not take the slot, so it stores that answer in its own flag.
    SetIsVisibleToYou(source.GetIsVisibleToYou());
    mGameId = source.mGameId;
    mRotation = source.mRotation;
    mScrollPosition = source.mScrollPosition;
    mColour = source.mColour;
    mIsMouseOver = source.mIsMouseOver;
    mIsOnTable = source.mIsOnTable;
    mIsTurnedOver = source.mIsTurnedOver;
    mNote = source.mNote;
    mIsImmuneToTurnAll = source.mIsImmuneToTurnAll;
    // mKind was taken over above, so IsZone now answers for the source's kind. A copied card ends
    // up with no children.
    Clear();
    if (IsZone()) {
        // Every child goes in the way an added child does, counted as an addition.
        mChildren.reserve(source.mChildren.size());
        for (const ItemClass& child : source.mChildren) {
            mChildren.push_back(CopyOf(child));
            mChildGameIds.push_back(child.mGameId);
            IncrementAddCount();
        }
    }
    for (int i = 0; i < kNumCounters; ++i)
        mCounters[i] = source.mCounters[i];
    mOwnerId = source.mOwnerId;
    mControllerId = source.mControllerId;
    mIsHorizontal = source.mIsHorizontal;
    // Entry by entry: a copy never shows a zone to someone the source hides it from.
    for (int i = 0; i < kMaxVisibleTo; ++i)
        mVisibleTo[i] = source.mVisibleTo[i];
    mShownToOwner = source.mShownToOwner;
    mShownToOthers = source.mShownToOthers;
    mIsListGiven = source.mIsListGiven;
    mArrowAngle = source.mArrowAngle;
    mArrowLength = source.mArrowLength;
    // The mark is not inherited, so DrawShuffle will not refuse the copy on the strength of the
    // source's shuffle.
    mIsShuffled = false;
}

// Puts the fields back to a fresh item's values but leaves the note and the children, which
// ResetAll clears as well.
void ItemClass::Reset()
{
    mIsVisibleToYou = true;
    mHighlightStartTime = 0;
    mIsShuffled = false;
    mId = -1;
    mX = mY = 0.0f;
    mElevation = 0.0f;
    const EditionTraits& traits = GetEditionTraits();
    mWidthOnTable = mHeightOnTable = traits.newCardTableSize;
    mZoneX = mZoneY = 0;
    mPixelWidth = traits.newCardPixelWidth;
    mPixelHeight = traits.newCardPixelHeight;
    for (float& offset : mGrabOffset)
        offset = 0.0f;
    mRotation = 0;
    mIsHorizontal = true;
    mKind = kKindUnset;
    mColour = FreshColour();
    mIsMouseOver = mIsCarried = mIsSelected = mIsTurnedOver = mIsImmuneToTurnAll = false;
    mCardId = mOwnerId = mGameId = mControllerId = -1;
    mIsHovering = false;
    mArrowAngle = 0;
    mArrowLength = 0.0f;
    for (int& counter : mCounters)
        counter = 0;
    mScrollPosition = 0;
    mIsOnTable = false;
    mDropMarker = -1;
    for (int& entry : mVisibleTo)
        entry = -1;
    mBandLeft = mBandBottom = mBandRight = mBandTop = 0;
    mIsSelectBand = mIsDeselectBand = false;
    mRevealSlot = -1;
    mShownToOwner = mShownToOthers = false;
    mIsListGiven = false;
}

void ItemClass::ResetAll()
{
    mNote.clear();
    Clear();
    Reset();
}

// Takes off what play has put on a card: counters, note, rotation, arrow and borrowed control. Its
// ids, owner, position, size and colour stay, so it is still the same card, unlike after Reset.
void ItemClass::ClearCard()
{
    mIsImmuneToTurnAll = false;
    SetIsVisibleToYou(true);
    mRotation = 0;
    mIsSelected = mIsMouseOver = mIsTurnedOver = false;
    mControllerId = mOwnerId;
    for (int& counter : mCounters)
        counter = 0;
    mNote.clear();
    mArrowAngle = 0;
    mArrowLength = 0.0f;
    mIsHovering = false;
}

void ItemClass::ClearChildCard(int i)
{
    if (IsValidChild(i))
        mChildren[static_cast<size_t>(i)].ClearCard();
}

// ---- Derived questions ----

bool ItemClass::IsPlayerListed(int playerId)
{
    return GamePlayers().FindIndexById(playerId) >= 0;
}

// A controller who is no longer listed counts as hidden. No controller, the shared owner and you
// yourself do not. The lookup relies on GetEntry giving null for the negative index of an unlisted
// id.
bool ItemClass::GetIsControllerHidden() const
{
    if (mControllerId == -1 || mControllerId == kSharedOwner || mControllerId == YourId())
        return false;
    const PlayerRecordClass& players = GamePlayers();
    const PlayerClass* controller = players.GetEntry(players.FindIndexById(mControllerId));
    return controller == nullptr || controller->GetIsHidden();
}

int ItemClass::GetCardTextFont() const
{
    return gState->GetCardTextFont();
}

// Rotation counts quarter turns. On the table, a card controlled from a seat of the other parity
// than yours is shown half a turn round; off the table the stored rotation stands.
int ItemClass::GetViewedRotation(bool tableTilted) const
{
    if (!mIsOnTable)
        return mRotation;
    const PluginClass* plugin = gState->GetPlugin();
    // Sitting on the same side makes both parities equal, so no card is turned.
    const bool sameSide = plugin != nullptr && plugin->GetSitOnSameSide();
    const PlayerRecordClass& players = GamePlayers();
    const bool controllerEven = sameSide || IsSeatEvenById(players, mControllerId);
    const bool yourEven = sameSide || IsSeatEvenById(players, YourId());
    if ((gState->GetIsDrawCardsStanding() && tableTilted) || gState->GetOpponentsCardsFaceYou() != 0 ||
        controllerEven == yourEven)
        return mRotation;
    // The remainder keeps the result within 0 to 3: a rotation of 3 becomes 5, then 1.
    return (mRotation + 2) % 4;
}

// Selects the item when its box overlaps the rectangle, touching edges included, and deselects it
// otherwise. Returns whether the selection changed. The edges must come in order, left not above
// right and bottom not above top.
bool ItemClass::SetSelectedIfInRectangle(float left, float bottom, float right, float top, float aspect)
{
    float halfWidth = aspect * mWidthOnTable / 2.0f;
    float halfHeight = mHeightOnTable / 2.0f;
    // A quarter turn swaps the sides, while aspect still scales the horizontal one. At 0.2 wide,
    // 0.3 high and aspect 0.5, the half sizes are 0.05 and 0.15 upright, and 0.075 and 0.1 turned.
    if (mRotation == 1 || mRotation == 3) {
        halfWidth = aspect * mHeightOnTable / 2.0f;
        halfHeight = mWidthOnTable / 2.0f;
    }
    const bool inside =
        mX + halfWidth >= left && mX - halfWidth <= right && mY + halfHeight >= bottom && mY - halfHeight <= top;
    const bool changed = inside != mIsSelected;
    mIsSelected = inside;
    return changed;
}

// ---- Visibility ----

bool ItemClass::KeepsSwitches()
{
    // Chooses between two ways of recording viewers for the whole program. With the override set,
    // a zone has one switch for its owner and one for the others; without it, the player ids in
    // mVisibleTo decide.
    return GetGameLegacyOverrides().switchViewers != nullptr;
}

bool ItemClass::HasVisibilityFlags() const
{
    return IsZone() && KeepsSwitches();
}

// With switches, i counts through the viewers the override works out. Without them it names a raw
// entry, which may be a free one, so -1 does not mean the end of the list.
int ItemClass::GetVisibleTo(int i) const
{
    if (HasVisibilityFlags()) {
        int ids[kMaxVisibleTo];
        return i >= 0 && i < GetVisibleToList(ids) ? ids[i] : -1;
    }
    return IsZone() && i >= 0 && i < kMaxVisibleTo ? mVisibleTo[i] : -1;
}

// Writes the entry as given, with no look for duplicates; AddVisibleTo is the one that keeps a
// player from being listed twice.
void ItemClass::SetVisibleTo(int i, int playerId)
{
    if (IsZone() && !HasVisibilityFlags() && i >= 0 && i < kMaxVisibleTo)
        mVisibleTo[i] = playerId;
}

bool ItemClass::GetIsVisibleToPlayer(int playerId) const
{
    if (!IsZone())
        return false;
    // The owner is answered by his own switch. Anyone else falls under the other switch, except
    // -1, which is nobody.
    if (HasVisibilityFlags())
        return playerId == mOwnerId ? mShownToOwner : mShownToOthers && playerId != -1;
    for (int entry : mVisibleTo)
        if (entry == playerId)
            return true;
    return false;
}

// Lists the player once. If he is there already, only his repeats are freed: adding 4 to 4, 7, 4
// leaves 4, 7, -1. Otherwise he takes the first free entry.
void ItemClass::AddVisibleTo(int playerId)
{
    if (!IsZone() || HasVisibilityFlags())
        return;
    bool found = false;
    for (int& entry : mVisibleTo) {
        if (entry != playerId)
            continue;
        if (found)
            entry = -1;
        found = true;
    }
    if (found)
        return;
    for (int& entry : mVisibleTo) {
        if (entry == -1) {
            entry = playerId;
            return;
        }
    }
    // With no entry free, the first one whose player has left the list is taken over. If all the
    // entries belong to listed players, the call changes nothing.
    for (int& entry : mVisibleTo) {
        if (!IsPlayerListed(entry)) {
            entry = playerId;
            return;
        }
    }
}

void ItemClass::RemoveVisibleTo(int playerId)
{
    if (!IsZone() || HasVisibilityFlags())
        return;
    for (int& entry : mVisibleTo)
        if (entry == playerId)
            entry = -1;
}

// Clears both records, the switches and the ids, whichever is in use.
void ItemClass::ClearVisibleTo()
{
    if (!IsZone())
        return;
    mShownToOwner = mShownToOthers = false;
    mIsListGiven = false;
    for (int& entry : mVisibleTo)
        entry = -1;
}

// Replaces the whole list. Entries past count become -1, ids past kMaxVisibleTo are dropped, and
// null ids empty it. With switches in use, the list is kept and also read into them.
void ItemClass::SetVisibleToList(int count, const int* ids)
{
    if (!IsZone())
        return;
    for (int i = 0; i < kMaxVisibleTo; ++i)
        mVisibleTo[i] = i < count && ids != nullptr ? ids[i] : -1;
    if (HasVisibilityFlags()) {
        mIsListGiven = true;
        ReadGivenList();
    }
}

// Sorts the listed ids by mOwnerId, so the owner has to be set first. For owner 3, a list of 3 and
// 5 sets both switches, and a list of 5 alone sets only the one for others.
void ItemClass::ReadGivenList()
{
    mShownToOwner = mShownToOthers = false;
    for (int entry : mVisibleTo) {
        if (entry == mOwnerId)
            mShownToOwner = true;
        else if (entry != -1)
            mShownToOthers = true;
    }
}

// ids needs room for kMaxVisibleTo entries. The viewers are packed at its front without the free
// entries, and the count is returned; what lies behind them is not written.
int ItemClass::GetVisibleToList(int* ids) const
{
    if (!IsZone())
        return 0;
    if (HasVisibilityFlags())
        return GetGameLegacyOverrides().switchViewers(*this, ids);
    int count = 0;
    for (int entry : mVisibleTo)
        if (entry != -1)
            ids[count++] = entry;
    return count;
}

void ItemClass::PrintVisibleTo() const
{
    int ids[kMaxVisibleTo];
    const int count = GetVisibleToList(ids);
    for (int i = 0; i < count; ++i)
        std::printf("Visible to %d\n", ids[i]);
    std::fflush(stdout);
}

void ItemClass::SetVisibleToPlayer(int playerId, bool visible)
{
    if (visible)
        AddVisibleTo(playerId);
    else
        RemoveVisibleTo(playerId);
}

void ItemClass::SetOwnerVisibility(bool visible)
{
    if (HasVisibilityFlags()) {
        mShownToOwner = visible;
        // Once a switch is set by hand, the list given earlier no longer describes the switches.
        mIsListGiven = false;
        return;
    }
    SetVisibleToPlayer(mOwnerId, visible);
}

void ItemClass::SetOthersVisibility(bool visible)
{
    const PlayerRecordClass& players = GamePlayers();
    if (HasVisibilityFlags()) {
        mShownToOthers = visible;
        mIsListGiven = false;
    }
    if (!IsZone() || HasVisibilityFlags() || !IsPlayerOrShared(mOwnerId))
        return;
    // Only players listed at this moment are added or removed. One who joins later has no entry
    // until this is called again.
    for (int i = 0; i < players.GetNumEntries(); ++i) {
        const int id = players.GetEntry(i)->GetId();
        if (id != mOwnerId)
            SetVisibleToPlayer(id, visible);
    }
}

bool ItemClass::GetIsVisibleToOwner() const
{
    if (HasVisibilityFlags())
        return mShownToOwner;
    // The check for -1 has to come first: it also marks a free entry, so an unowned zone would
    // seem visible to its owner.
    return mOwnerId != -1 && GetIsVisibleToPlayer(mOwnerId);
}

// One viewer other than the owner is enough. Listed players who do not count as viewers are passed
// over.
bool ItemClass::GetIsVisibleToOthers() const
{
    const PlayerRecordClass& players = GamePlayers();
    if (HasVisibilityFlags())
        return mShownToOthers;
    if (!IsZone() || !IsPlayerOrShared(mOwnerId))
        return false;
    for (int i = 0; i < players.GetNumEntries(); ++i) {
        const PlayerClass* player = players.GetEntry(i);
        if (CountsAsViewer(*player) && player->GetId() != mOwnerId && GetIsVisibleToPlayer(player->GetId()))
            return true;
    }
    return false;
}

bool ItemClass::GetIsVisibleToAllOthers() const
{
    const PlayerRecordClass& players = GamePlayers();
    if (HasVisibilityFlags())
        return mShownToOthers;
    if (!IsZone())
        return false;
    int others = 0;
    int listed = 0;
    for (int i = 0; i < players.GetNumEntries(); ++i) {
        const PlayerClass* player = players.GetEntry(i);
        if (player->GetId() == mOwnerId)
            continue;
        if (CountsAsViewer(*player))
            ++others;
        if (IsPlayerOrShared(mOwnerId) && GetIsVisibleToPlayer(player->GetId()))
            ++listed;
    }
    // Requiring at least one listed player makes the answer false when the owner is alone, where
    // none out of none would otherwise pass for all.
    return listed > 0 && listed == others;
}

// The owner is asked for like the others. Without switches, a zone answers true if no player
// counts as a viewer.
bool ItemClass::GetIsVisibleToEveryone() const
{
    const PlayerRecordClass& players = GamePlayers();
    if (HasVisibilityFlags())
        return mShownToOwner && mShownToOthers;
    if (!IsZone())
        return false;
    for (int i = 0; i < players.GetNumEntries(); ++i) {
        const PlayerClass* player = players.GetEntry(i);
        if (CountsAsViewer(*player) && !GetIsVisibleToPlayer(player->GetId()))
            return false;
    }
    return true;
}

bool ItemClass::GetIsVisibleToYou() const
{
    // In a reveal slot the viewer list decides and mIsVisibleToYou is passed over, unless switches
    // are in use.
    if (GetIsInRevealSlot() && !KeepsSwitches()) {
        const int you = YourId();
        for (int entry : mVisibleTo)
            if (entry == you)
                return true;
        return false;
    }
    return mIsVisibleToYou;
}

void ItemClass::SetIsVisibleToYou(bool visible)
{
    const auto seeingEnds = GetGameLegacyOverrides().seeingEndsShuffle;
    // Without an override, the shuffled mark goes if you will see the item or could see it until
    // now; going from hidden to hidden keeps it. The test must run before the flag is overwritten,
    // because it reads the old state.
    if (seeingEnds != nullptr ? seeingEnds(*this, visible) : visible || GetIsVisibleToYou())
        mIsShuffled = false;
    mIsVisibleToYou = visible;
}

// ---- Children ----

bool ItemClass::GetChild(int i, ItemClass& out) const
{
    // Past the last child it returns false and leaves out alone, so a caller can count upwards
    // until it fails.
    if (!IsValidChild(i))
        return false;
    out.CopyFrom(mChildren[static_cast<size_t>(i)]);
    return true;
}

// An index out of range gives a harmless default here and in the getters that follow: -1 for an
// id, false, zero or an empty note.
int ItemClass::GetChildCardIndex(int i) const
{
    return IsValidChild(i) ? ChildAt(i).mCardId : -1;
}

int ItemClass::GetChildGameId(int i) const
{
    return IsValidChild(i) ? mChildGameIds[static_cast<size_t>(i)] : -1;
}

int ItemClass::GetChildOwnerId(int i) const
{
    return IsValidChild(i) ? ChildAt(i).mOwnerId : -1;
}

int ItemClass::GetChildControllerId(int i) const
{
    return IsValidChild(i) ? ChildAt(i).mControllerId : -1;
}

bool ItemClass::GetChildIsSelected(int i) const
{
    return IsValidChild(i) && ChildAt(i).mIsSelected;
}

const char* ItemClass::GetChildNote(int i) const
{
    return IsValidChild(i) ? ChildAt(i).GetNote() : "";
}

float ItemClass::GetChildElevation(int i) const
{
    return IsValidChild(i) ? ChildAt(i).mElevation : 0.0f;
}

int ItemClass::GetChildRotation(int i) const
{
    return IsValidChild(i) ? ChildAt(i).mRotation : 0;
}

bool ItemClass::GetChildIsTurnedOver(int i) const
{
    return IsValidChild(i) && ChildAt(i).mIsTurnedOver;
}

int ItemClass::GetChildCounter(int i, int counter) const
{
    return IsValidChild(i) ? ChildAt(i).GetCounter(counter) : 0;
}

// Like the child setters that follow, this ignores an index out of range without telling the
// caller.
void ItemClass::SetChildOwnerId(int i, int id)
{
    if (IsValidChild(i))
        mChildren[static_cast<size_t>(i)].mOwnerId = id;
}

void ItemClass::SetChildControllerId(int i, int id)
{
    if (IsValidChild(i))
        mChildren[static_cast<size_t>(i)].mControllerId = id;
}

void ItemClass::SetChildIsSelected(int i, bool selected)
{
    if (IsValidChild(i))
        mChildren[static_cast<size_t>(i)].mIsSelected = selected;
}

void ItemClass::SetChildIsMouseOver(int i, bool over)
{
    if (IsValidChild(i))
        mChildren[static_cast<size_t>(i)].mIsMouseOver = over;
}

void ItemClass::SetChildNote(int i, const char* text)
{
    if (IsValidChild(i))
        mChildren[static_cast<size_t>(i)].SetNote(text);
}

void ItemClass::SetChildRotation(int i, int rotation)
{
    if (IsValidChild(i))
        mChildren[static_cast<size_t>(i)].mRotation = rotation;
}

void ItemClass::SetChildIsTurnedOver(int i, bool turned)
{
    if (IsValidChild(i))
        mChildren[static_cast<size_t>(i)].mIsTurnedOver = turned;
}

void ItemClass::SetChildIsCarried(int i, bool carried)
{
    if (IsValidChild(i))
        mChildren[static_cast<size_t>(i)].mIsCarried = carried;
}

void ItemClass::SetChildCounter(int i, int counter, int value)
{
    if (IsValidChild(i))
        mChildren[static_cast<size_t>(i)].SetCounter(counter, value);
}

// Gives the cards this player controls but does not own back to their owners, and returns how many
// changed. His own cards are not counted.
int ItemClass::ReturnChildControl(int playerId)
{
    int count = 0;
    for (ItemClass& child : mChildren) {
        if (child.mControllerId == playerId && child.mOwnerId != playerId) {
            child.mControllerId = child.mOwnerId;
            ++count;
        }
    }
    return count;
}

// Scans the packed id list, not the much larger items, and returns the first match or -1.
int ItemClass::FindChildByGameId(int gameId) const
{
    const size_t count = mChildGameIds.size();
    const int* ids = mChildGameIds.data();
    for (size_t i = 0; i < count; ++i)
        if (ids[i] == gameId)
            return static_cast<int>(i);
    return -1;
}

// After an insertion this returns the index of the last child, not the position used. -1 means
// that no child was added.
int ItemClass::InsertChild(int position, const ItemClass& item)
{
    if (!IsZone())
        return -1;
    mIsShuffled = false;
    const int count = GetNumEntries();
    if (position < 0 || position > count)
        return -1;
    if (position < count) {
        const int maximum = GetMaxNumEntries();
        if (maximum >= 0 && count >= maximum)
            return -1;
        // The same card already lies at this position, so its contents are renewed and no second
        // child is made.
        if (mChildGameIds[static_cast<size_t>(position)] == item.mGameId) {
            mChildren[static_cast<size_t>(position)].CopyFrom(item);
            return -1;
        }
    }
    mChildren.insert(mChildren.begin() + position, CopyOf(item));
    mChildGameIds.insert(mChildGameIds.begin() + position, item.mGameId);
    IncrementAddCount();
    return GetNumEntries() - 1;
}

// The id is passed in because it goes into mChildGameIds now; changing it later through the
// pointer would leave the lists apart. The pointer holds until children are next added or removed.
ItemClass* ItemClass::AddFreshChildAtBottom(int gameId)
{
    if (!IsZone())
        return nullptr;
    mIsShuffled = false;
    ItemClass& child = mChildren.emplace_back();
    child.mGameId = gameId;
    mChildGameIds.push_back(gameId);
    IncrementAddCount();
    return &child;
}

// A move carries every field along, so the ones CopyFrom leaves out are put back to fresh values.
// A moved card then matches a copied one.
void ItemClass::ForgetWhatCopiesDrop()
{
    mDropMarker = -1;
    mRevealSlot = -1;
    mHighlightStartTime = 0;
    if (!IsZone())
        Clear();
    mIsShuffled = false;
}

ItemClass* ItemClass::MoveCardInAtBottom(ItemClass&& card)
{
    // The card has not been moved from at this point, so the caller still has it whole when null
    // comes back.
    if (!IsZone())
        return nullptr;
    mIsShuffled = false;
    ItemClass& child = mChildren.emplace_back(std::move(card));
    child.ForgetWhatCopiesDrop();
    // The id is read from the child in its new place, since card has been moved from.
    mChildGameIds.push_back(child.mGameId);
    IncrementAddCount();
    return &child;
}

bool ItemClass::MoveCardsInAtBottom(ItemClass& zone)
{
    if (!IsZone())
        return false;
    // Nothing arrives from an empty zone, so this zone keeps its shuffled mark.
    if (zone.mChildren.empty())
        return true;
    const int count = zone.GetNumEntries();
    mIsShuffled = false;
    // Cards moved as a whole zone also return to their owners' control, which MoveCardInAtBottom
    // does not do.
    for (ItemClass& child : zone.mChildren) {
        child.ForgetWhatCopiesDrop();
        child.mControllerId = child.mOwnerId;
    }
    if (mChildren.empty()) {
        // The whole run of cards changes hands: none of them is moved.
        mChildren = std::move(zone.mChildren);
        mChildGameIds = std::move(zone.mChildGameIds);
    } else {
        mChildren.insert(mChildren.end(), std::make_move_iterator(zone.mChildren.begin()),
                         std::make_move_iterator(zone.mChildren.end()));
        mChildGameIds.insert(mChildGameIds.end(), zone.mChildGameIds.begin(), zone.mChildGameIds.end());
    }
    SetEntryCounter(GetEntryCounter() + count);
    // Moving the elements out leaves their emptied shells in the source, so both its lists are
    // cleared explicitly.
    zone.mChildren.clear();
    zone.mChildGameIds.clear();
    return true;
}

// count is the total to make room for, not the number to add. Growing the list moves the children,
// which ends pointers to them.
void ItemClass::ReserveChildren(int count)
{
    if (count <= 0)
        return;
    mChildren.reserve(static_cast<size_t>(count));
    mChildGameIds.reserve(static_cast<size_t>(count));
}

// Does not check i, so the caller must pass a valid index.
void ItemClass::RemoveChild(int i)
{
    mChildren.erase(mChildren.begin() + i);
    mChildGameIds.erase(mChildGameIds.begin() + i);
}

int ItemClass::CountChildrenWithGameId(int gameId) const
{
    // Every card move searches every zone, so the ids are compared in fixed blocks of eight,
    // which the compiler turns into vector compares even where it vectorizes no open loop.
    const size_t count = mChildGameIds.size();
    const int* ids = mChildGameIds.data();
    int lanes[8] = {};
    size_t i = 0;
    for (; i + 8 <= count; i += 8)
        for (size_t k = 0; k < 8; ++k)
            lanes[k] += ids[i + k] == gameId;
    int hits = 0;
    for (int lane : lanes)
        hits += lane;
    // Takes the ids left over after the blocks: of 19, two blocks cover 0 to 15 and this loop
    // covers 16 to 18.
    for (; i < count; ++i)
        hits += ids[i] == gameId;
    return hits;
}

bool ItemClass::RemoveChildByGameId(int gameId)
{
    mIsShuffled = false;
    // Most of the work on a miss ends here, after the quick count over the ids.
    if (CountChildrenWithGameId(gameId) == 0)
        return false;
    bool removed = false;
    // Walks backwards so that an erased child shifts only those already looked at. Every child
    // with the id goes, not just the first.
    for (int i = GetNumEntries() - 1; i >= 0; --i) {
        if (mChildGameIds[static_cast<size_t>(i)] == gameId) {
            RemoveChild(i);
            removed = true;
        }
    }
    return removed;
}

// Returns 0 once the card is made, which is not its index, and -1 when there is no plugin or it
// does not know the card.
int ItemClass::AddNewCard(int cardIndex, int owner)
{
    const PluginClass* plugin = gState->GetPlugin();
    if (plugin == nullptr || plugin->GetCard(cardIndex) == nullptr)
        return -1;
    ItemClass card;
    card.SetKind(kKindCard);
    card.SetCardIndex(cardIndex);
    card.SetOwnerId(owner);
    card.SetControllerId(owner);
    card.SetGameId(MakeNewCardId(YourId()));
    card.SetElevation(0.005f);
    PrepareCardForTable(card);
    AddChildAtBottom(card);
    return 0;
}

// Draws the order without moving a child; Shuffle applies it. False means there is nothing to do.
// An item that is not a zone gets true with an empty order.
bool ItemClass::DrawShuffle(int count, std::vector<int>& order)
{
    // A zone that keeps switches tells nobody its order, as one that lists nobody does.
    const bool listed = !KeepsSwitches();
    order.clear();
    if (IsZone()) {
        if (count <= 0)
            return false;
        // A zone still marked as shuffled is not shuffled again while you cannot see it. With
        // switches in use, the mark alone is enough to refuse.
        if ((!listed || !GetIsVisibleToYou()) && mIsShuffled)
            return false;
        order.resize(static_cast<size_t>(count));
        // Starting from 0 to count - 1 puts each child in the order exactly once, which the cycle
        // walk in Shuffle depends on.
        std::iota(order.begin(), order.end(), 0);
        ShuffleIntArray(count, order.data());
    }
    bool nobodyListed = true;
    for (int entry : mVisibleTo)
        if (entry != -1)
            nobodyListed = false;
    // With viewer lists, the mark is set only if nobody is listed. A zone somebody can see is
    // shuffled anew each time.
    mIsShuffled = !listed || nobodyListed;
    return true;
}

void ItemClass::Shuffle()
{
    std::vector<int> order;
    if (!DrawShuffle(GetNumEntries(), order) || order.empty())
        return;
    // Child k takes child order[k]'s place: each cycle of the permutation is walked once, its
    // first child held aside, so every child is moved once and no second list is built.
    std::vector<int> ids(order.size());
    std::vector<bool> done(order.size(), false);
    // The new ids are read from the old list, which stays untouched until the children are in
    // place.
    for (size_t k = 0; k < order.size(); ++k)
        ids[k] = mChildGameIds[static_cast<size_t>(order[k])];
    for (size_t start = 0; start < order.size(); ++start) {
        // Skips children already placed by an earlier cycle and those that keep their position.
        if (done[start] || static_cast<size_t>(order[start]) == start)
            continue;
        ItemClass held = std::move(mChildren[start]);
        size_t k = start;
        // Order 2, 0, 1 on cards A, B, C holds A aside, puts C in place 0 and B in place 2, then
        // stops because the next source is the start. A goes into place 1, giving C, A, B.
        for (size_t from = static_cast<size_t>(order[k]); from != start; from = static_cast<size_t>(order[k])) {
            mChildren[k] = std::move(mChildren[from]);
            done[k] = true;
            k = from;
        }
        mChildren[k] = std::move(held);
        done[k] = true;
    }
    mChildGameIds = std::move(ids);
}

// A zone clears the flag on its direct children and leaves its own as it is; any other item clears
// its own.
void ItemClass::DeselectAll()
{
    if (!IsZone()) {
        mIsSelected = false;
        return;
    }
    for (ItemClass& child : mChildren)
        child.mIsSelected = false;
}

// Works one level deep, as DeselectAll does, on the mouse-over flag.
void ItemClass::ClearMouseOver()
{
    if (!IsZone()) {
        mIsMouseOver = false;
        return;
    }
    for (ItemClass& child : mChildren)
        child.mIsMouseOver = false;
}

// Only the carried flag goes; the selection of the same cards stays.
void ItemClass::ClearCarried()
{
    if (!IsZone()) {
        mIsCarried = false;
        return;
    }
    for (ItemClass& child : mChildren)
        child.mIsCarried = false;
}
