// ItemClass: the one value of the game model. A card (or token) wherever it lies, or a zone whose
// children are its cards, index 0 the top. Drawing an item belongs to the table views.
#pragma once

#include "core/Record.h"
#include "ui/draw/Color.h"

#include <string>
#include <utility>
#include <vector>

class ItemClass : public RecordClass
{
public:
    static constexpr int kMaxVisibleTo = 10;
    static constexpr int kNumCounters = 10;
    // Longest note a card keeps, in bytes: what the Edit Notes field lets a player type. A longer
    // text, which only a forged message brings, is cut, so notes stay small in every message,
    // hover text and saved game.
    static constexpr size_t kMaxNoteLength = 256;
    // Values of the kind field.
    static constexpr int kKindUnset = 0;
    static constexpr int kKindCard = 1;
    static constexpr int kKindZone = 2;

    // Every field at its default (Reset), no children.
    ItemClass();
    // Copies every field and every child as they stand.
    ItemClass(const ItemClass& other) = default;
    ItemClass(ItemClass&& other) noexcept = default;
    ItemClass& operator=(const ItemClass& other) = default;
    ItemClass& operator=(ItemClass&& other) noexcept = default;
    ~ItemClass() override;

    // Empties the children and clears the shuffled mark.
    void Clear() override;
    // Debug dump: a card's name (or "error unknown card {" and its card index), ids and counters;
    // a zone prints each child.
    void Print() override;
    // The number of children.
    int GetNumEntries() const override { return static_cast<int>(mChildren.size()); }

    // The game's copy: every field but the drop marker, the reveal slot and the highlight time;
    // the visible-to list entry by entry; children copied one by one; the shuffled mark ends cleared.
    void CopyFrom(const ItemClass& source);
    // A fresh item that is the game's copy of source (CopyFrom).
    static ItemClass CopyOf(const ItemClass& source);
    // Every field to its default; the children stay. The legacy program's table and strip sizes
    // start at 0.
    void Reset();
    // Empties the note and the children, then Reset.
    void ResetAll();
    // The " clears " card action: not immune, visible to you, upright, not selected, not under
    // the mouse, face up, controlled by its owner, no counters, note or arrow, not hovering.
    void ClearCard();
    // ClearCard on child i; nothing for an invalid i.
    void ClearChildCard(int i);

    // ---- Plain fields ----
    int GetKind() const { return mKind; }
    void SetKind(int kind) { mKind = kind; }
    int GetCardIndex() const { return mCardId; }
    void SetCardIndex(int card) { mCardId = card; }
    int GetOwnerId() const { return mOwnerId; }
    // A list given to the legacy program's zone is read against its owner, so one given before
    // the owner is known takes its meaning when the owner is set.
    void SetOwnerId(int id)
    {
        mOwnerId = id;
        if (mIsListGiven)
            ReadGivenList();
    }
    int GetGameId() const { return mGameId; }
    void SetGameId(int id) { mGameId = id; }
    int GetControllerId() const { return mControllerId; }
    void SetControllerId(int id) { mControllerId = id; }
    int GetId() const { return mId; }
    void SetId(int id) { mId = id; }
    float GetX() const { return mX; }
    void SetX(float x) { mX = x; }
    float GetY() const { return mY; }
    void SetY(float y) { mY = y; }
    float GetElevation() const { return mElevation; }
    void SetElevation(float elevation) { mElevation = elevation; }
    float GetWidthOnTable() const { return mWidthOnTable; }
    void SetWidthOnTable(float width) { mWidthOnTable = width; }
    float GetHeightOnTable() const { return mHeightOnTable; }
    void SetHeightOnTable(float height) { mHeightOnTable = height; }
    int GetZoneX() const { return mZoneX; }
    void SetZoneX(int x) { mZoneX = x; }
    int GetZoneY() const { return mZoneY; }
    void SetZoneY(int y) { mZoneY = y; }
    int GetPixelWidth() const { return mPixelWidth; }
    void SetPixelWidth(int width) { mPixelWidth = width; }
    int GetPixelHeight() const { return mPixelHeight; }
    void SetPixelHeight(int height) { mPixelHeight = height; }
    // Grab offset entry i (0 x, 2 y) while carried; 0 for i outside 0 to 3.
    float GetGrabOffset(int i) const { return i >= 0 && i < 4 ? mGrabOffset[i] : 0.0f; }
    void SetGrabOffset(int i, float value)
    {
        if (i >= 0 && i < 4)
            mGrabOffset[i] = value;
    }
    // Quarter turns clockwise, 0 to 3 (callers step it modulo 4).
    int GetRotation() const { return mRotation; }
    void SetRotation(int rotation) { mRotation = rotation; }
    // Zone strips: true for the horizontal (bottom) strip.
    bool GetInSecondView() const { return mIsHorizontal; }
    void SetInSecondView(bool horizontal) { mIsHorizontal = horizontal; }
    const ColorClass& GetColour() const { return mColour; }
    void SetColour(const ColorClass& colour) { mColour = colour; }
    bool GetIsSelected() const { return mIsSelected; }
    void SetIsSelected(bool selected) { mIsSelected = selected; }
    bool GetIsMouseOver() const { return mIsMouseOver; }
    void SetIsMouseOver(bool over) { mIsMouseOver = over; }
    bool GetIsCarried() const { return mIsCarried; }
    void SetIsCarried(bool carried) { mIsCarried = carried; }
    bool GetIsTurnedOver() const { return mIsTurnedOver; }
    void SetIsTurnedOver(bool turned) { mIsTurnedOver = turned; }
    bool GetIsImmuneToTurnAll() const { return mIsImmuneToTurnAll; }
    void SetIsImmuneToTurnAll(bool immune) { mIsImmuneToTurnAll = immune; }
    bool GetIsHovering() const { return mIsHovering; }
    void SetIsHovering(bool hovering) { mIsHovering = hovering; }
    bool GetIsOnTable() const { return mIsOnTable; }
    void SetIsOnTable(bool onTable) { mIsOnTable = onTable; }
    bool GetIsShuffled() const { return mIsShuffled; }
    // Zones keep switches for their owner and the others, not lists of who sees them (the legacy
    // program's, whose override lists their viewers).
    static bool KeepsSwitches();
    void SetIsShuffled(bool shuffled) { mIsShuffled = shuffled; }
    int GetHighlightStartTime() const { return mHighlightStartTime; }
    void SetHighlightStartTime(int ticks) { mHighlightStartTime = ticks; }
    int GetArrowAngle() const { return mArrowAngle; }
    void SetArrowAngle(int degrees) { mArrowAngle = degrees; }
    float GetArrowLength() const { return mArrowLength; }
    void SetArrowLength(float length) { mArrowLength = length; }
    int GetScrollPosition() const { return mScrollPosition; }
    void SetScrollPosition(int first) { mScrollPosition = first; }
    int GetDropMarker() const { return mDropMarker; }
    void SetDropMarker(int position) { mDropMarker = position; }
    // The select band of a zone strip: its corners relative to the strip's view, and whether a
    // select or (Shift) deselect band is being dragged.
    void GetBand(int& left, int& bottom, int& right, int& top) const
    {
        left = mBandLeft;
        bottom = mBandBottom;
        right = mBandRight;
        top = mBandTop;
    }
    void SetBand(int left, int bottom, int right, int top)
    {
        mBandLeft = left;
        mBandBottom = bottom;
        mBandRight = right;
        mBandTop = top;
    }
    bool GetIsSelectBand() const { return mIsSelectBand; }
    void SetIsSelectBand(bool on) { mIsSelectBand = on; }
    bool GetIsDeselectBand() const { return mIsDeselectBand; }
    void SetIsDeselectBand(bool on) { mIsDeselectBand = on; }
    int GetRevealSlot() const { return mRevealSlot; }
    void SetRevealSlot(int slot) { mRevealSlot = slot; }
    // Counter i (0 to 9, kept in range by the caller; 0 outside it).
    int GetCounter(int i) const { return i >= 0 && i < kNumCounters ? mCounters[i] : 0; }
    void SetCounter(int i, int value)
    {
        if (i >= 0 && i < kNumCounters)
            mCounters[i] = value;
    }
    const char* GetNote() const { return mNote.c_str(); }
    int GetNoteLength() const { return static_cast<int>(mNote.size()); }
    // Both cut the text to kMaxNoteLength bytes.
    void SetNote(const char* text);
    void SetNoteString(const std::string& text) { mNote.assign(text, 0, kMaxNoteLength); }
    // The string comparison of the note with text; 0 when equal.
    int CompareNote(const char* text) const { return mNote.compare(text != nullptr ? text : ""); }

    // ---- Derived questions ----
    bool GetIsInRevealSlot() const { return mRevealSlot >= 0 && mRevealSlot <= 9; }
    bool GetIsUpright() const { return mRotation == 0 || mRotation == 2; }
    bool GetIsSideways() const { return mRotation == 1 || mRotation == 3; }
    // The controller is a player other than the local one who is not in the game or plays hidden.
    bool GetIsControllerHidden() const;
    // The font kind of card texts (the CARDTEXTSIZE setting).
    int GetCardTextFont() const;
    // The rotation a viewer at the local seat sees: a table card of a player on the other side of
    // the table is turned half around unless the settings keep everybody's cards one way up, or
    // cards stand and the table view is tilted (tableTilted).
    int GetViewedRotation(bool tableTilted) const;
    // Selects the item when its table rectangle meets the rectangle (table units, left <= right,
    // bottom <= top), deselects it otherwise; true when the selection changed. aspect is the table
    // view's height divided by its width, in pixels.
    bool SetSelectedIfInRectangle(float left, float bottom, float right, float top, float aspect);

    // ---- Who may see a zone (false or nothing for any other kind) ----
    // The legacy program's zone keeps two flags, shown to its owner and shown to the other
    // players, in place of the list: the list's questions are answered from them there, a list
    // given to the zone sets them, and single players are neither added nor removed.
    // Entry i of the visible-to list; -1 outside 0 to 9.
    int GetVisibleTo(int i) const;
    void SetVisibleTo(int i, int playerId);
    bool GetIsVisibleToPlayer(int playerId) const;
    // Lists playerId once: a later duplicate entry is emptied; a new id takes the first empty
    // entry, or when all ten are taken the first entry of a player who left the game.
    void AddVisibleTo(int playerId);
    // Empties every entry of playerId.
    void RemoveVisibleTo(int playerId);
    void ClearVisibleTo();
    // Entries 0 to count-1 take ids (indices above 9 ignored); the rest become -1.
    void SetVisibleToList(int count, const int* ids);
    // Writes the non-empty entries in entry order into ids (room for 10); returns their number.
    int GetVisibleToList(int* ids) const;
    // "Visible to " and the id, one line per entry, to standard output.
    void PrintVisibleTo() const;
    void SetVisibleToPlayer(int playerId, bool visible);
    // SetVisibleToPlayer for the owner / for every other player of the game.
    void SetOwnerVisibility(bool visible);
    void SetOthersVisibility(bool visible);
    bool GetIsVisibleToOwner() const;
    // Some non-spectator other than the owner may see it (owner a player or a shared zone).
    bool GetIsVisibleToOthers() const;
    // Every non-spectator other than the owner may see it, and there is at least one.
    bool GetIsVisibleToAllOthers() const;
    // Every non-spectator of the game may see it.
    bool GetIsVisibleToEveryone() const;
    // In a reveal slot: whether the local player is listed; otherwise the stored flag.
    bool GetIsVisibleToYou() const;
    // Stores the flag; clears the shuffled mark unless the zone stays hidden from you (the legacy
    // program: only when the flag changes).
    void SetIsVisibleToYou(bool visible);

    // ---- Children (a zone; i counts from the top) ----
    // The child at i, which the caller keeps valid. No copy is made.
    const ItemClass& ChildAt(int i) const { return mChildren[static_cast<size_t>(i)]; }
    // Copies child i into out; false for an invalid i.
    bool GetChild(int i, ItemClass& out) const;
    int GetChildCardIndex(int i) const;
    int GetChildGameId(int i) const;
    int GetChildOwnerId(int i) const;
    int GetChildControllerId(int i) const;
    bool GetChildIsSelected(int i) const;
    const char* GetChildNote(int i) const;
    float GetChildElevation(int i) const;
    int GetChildRotation(int i) const;
    bool GetChildIsTurnedOver(int i) const;
    int GetChildCounter(int i, int counter) const;
    void SetChildOwnerId(int i, int id);
    void SetChildControllerId(int i, int id);
    void SetChildIsSelected(int i, bool selected);
    void SetChildIsMouseOver(int i, bool over);
    void SetChildNote(int i, const char* text);
    void SetChildRotation(int i, int rotation);
    void SetChildIsTurnedOver(int i, bool turned);
    void SetChildIsCarried(int i, bool carried);
    void SetChildCounter(int i, int counter, int value);
    // Every child controlled by playerId is controlled by its owner again; returns how many.
    int ReturnChildControl(int playerId);

    // The zone's id index: each child's game id, from the top.
    const std::vector<int>& GetChildGameIds() const { return mChildGameIds; }
    // The number of children with gameId. Reads the zone's id index, no child is touched.
    int CountChildrenWithGameId(int gameId) const;
    // The first child with gameId; -1 none. Reads the zone's id index, no child is touched.
    int FindChildByGameId(int gameId) const;
    // Inserts a copy before position (0 the top, the count the bottom). -1 for a card item, a
    // position outside 0..count, a full zone (between the ends), or when the child at position
    // has the same game id (that child is overwritten); else the new count - 1.
    int InsertChild(int position, const ItemClass& item);
    int AddChildAtTop(const ItemClass& item) { return InsertChild(0, item); }
    int AddChildAtBottom(const ItemClass& item) { return InsertChild(GetNumEntries(), item); }
    int AddChild(const ItemClass& item) { return AddChildAtBottom(item); }
    // Adds a fresh item with gameId at the bottom, as AddChildAtBottom adds a copy of one, and
    // returns it for the caller to fill in (all but its game id); null for a card item. Made in
    // place, so a zone is filled with many new cards without a copy of each.
    ItemClass* AddFreshChildAtBottom(int gameId);
    // Moves a card made for this zone alone in as the bottom child, as the game's copy of it
    // (CopyFrom) would stand there, without a copy; null for a card item.
    ItemClass* MoveCardInAtBottom(ItemClass&& card);
    // Child i moved out for MoveCardInAtBottom; the child stays behind emptied, for the zone to
    // be dropped. The caller keeps i valid.
    ItemClass&& TakeChildAt(int i) { return std::move(mChildren[static_cast<size_t>(i)]); }
    // Moves every child of zone, cards made for this zone alone, in at the bottom in their order,
    // each as MoveCardInAtBottom moves it and controlled by its owner; zone keeps no child and its
    // other fields. False (nothing moved) for a card item.
    bool MoveCardsInAtBottom(ItemClass& zone);
    // Makes room for count children in all, so that adding up to that many moves none of them.
    void ReserveChildren(int count);
    // Removes child i (the caller keeps i valid); the later ones move up.
    void RemoveChild(int i);
    // Clears the shuffled mark and removes every child with gameId; true when one was removed.
    bool RemoveChildByGameId(int gameId);
    // Adds a new card of the plug-in's card database at the bottom, owned and controlled by owner,
    // with a new game id of the local player; -1 (nothing added) for an invalid card index.
    int AddNewCard(int cardIndex, int owner);
    // Permutes the children unless the zone is hidden from you and already marked; marks the zone
    // shuffled exactly when nobody is listed to see it. The legacy program never reshuffles a
    // marked zone and marks every zone it shuffles (an empty one stays as it was).
    void Shuffle();
    // What Shuffle does to this zone were it holding count children, the children left to the
    // caller: draws the order (child k takes child order[k]'s place) and marks the zone. False,
    // with nothing drawn or marked, where Shuffle would leave the zone alone; order stays empty for
    // a card, which Shuffle only marks. A deck is shuffled this way before its cards are made.
    bool DrawShuffle(int count, std::vector<int>& order);
    // On a zone every child, on any other kind the item itself: not selected / not under the
    // mouse / not carried.
    void DeselectAll();
    void ClearMouseOver();
    void ClearCarried();

private:
    bool IsZone() const { return mKind == kKindZone; }
    bool IsValidChild(int i) const { return i >= 0 && i < GetNumEntries(); }
    // Clears what the game's copy (CopyFrom) does not take from its source, on an item moved in
    // as a child in place of a copy.
    void ForgetWhatCopiesDrop();
    static bool IsPlayerListed(int playerId);
    // Whether the legacy program's flags stand for the visible-to list of this zone.
    bool HasVisibilityFlags() const;
    // The legacy program's two flags from the list last given to the zone and its owner.
    void ReadGivenList();

    std::vector<ItemClass> mChildren;
    // The children's game ids in child order, so a card is found without touching the children.
    std::vector<int> mChildGameIds;
    bool mIsVisibleToYou = true;
    int mHighlightStartTime = 0;
    bool mIsShuffled = false;
    int mId = -1;
    float mX = 0.0f;
    float mY = 0.0f;
    float mElevation = 0.0f;
    float mWidthOnTable = 0.5f;
    float mHeightOnTable = 0.5f;
    int mZoneX = 0;
    int mZoneY = 0;
    int mPixelWidth = 205;
    int mPixelHeight = 285;
    float mGrabOffset[4] = {};
    int mRotation = 0;
    bool mIsHorizontal = true;
    int mKind = kKindUnset;
    ColorClass mColour;
    bool mIsMouseOver = false;
    bool mIsCarried = false;
    bool mIsSelected = false;
    bool mIsTurnedOver = false;
    bool mIsImmuneToTurnAll = false;
    int mCardId = -1;
    int mOwnerId = -1;
    int mGameId = -1;
    int mControllerId = -1;
    std::string mNote;
    bool mIsHovering = false;
    int mArrowAngle = 0;
    float mArrowLength = 0.0f;
    int mCounters[kNumCounters] = {};
    int mScrollPosition = 0;
    bool mIsOnTable = false;
    int mDropMarker = -1;
    int mVisibleTo[kMaxVisibleTo];
    int mBandLeft = 0;
    int mBandBottom = 0;
    int mBandRight = 0;
    int mBandTop = 0;
    bool mIsSelectBand = false;
    bool mIsDeselectBand = false;
    int mRevealSlot = -1;
    // The legacy program's two visibility flags of a zone.
    bool mShownToOwner = false;
    bool mShownToOthers = false;
    // The flags come from the list in mVisibleTo, last given to the zone, not from a flag's setter.
    bool mIsListGiven = false;
};
