// TabClass: one tab of a tab row. Pressing it selects it, deselects the rest of its group and
// calls its callbacks with its value; a tab can follow an outside integer holding the group's value.
#pragma once

#include "ui/Color.h"
#include "ui/Object.h"

#include <cstdint>

// Press callback: receives the tab's value. Release callback: the same, returning a byte.
using TabPressFunction = void (*)(int32_t);
using TabReleaseFunction = uint8_t (*)(int32_t);

// Tab kinds: plain, the game-zone tabs of the first and second zone window, the shared-zone tabs
// of both windows, and the seat tabs of the stats area.
enum TabKind {
    kTabPlain = 0,
    kTabGameZoneFirst = 1,
    kTabGameZoneSecond = 2,
    kTabSharedZoneFirst = 3,
    kTabSharedZoneSecond = 4,
    kTabSeat = 5,
};

// The eyes a zone tab shows, as the screen that refreshes the tab found who sees the zone: a pair
// at the left end in ownerColor while its owner sees it, and at the right end one eye in
// othersColor while some other players see it, or a red pair while all of them do.
struct TabEyes
{
    bool owner = false;
    ColorClass ownerColor;
    int others = 0;  // 0 none, 1 some, 2 all
    ColorClass othersColor;
};

class TabClass : public ObjectClass
{
public:
    static constexpr int kMaxGroup = 40;

    // Type TAB, resize mode 2, keeps its top distance, plain, enabled, text offset (4, 6), seat -1.
    TabClass();
    ~TabClass() override;

    // Mouse-over and both half flags off.
    void ClearMouseOver() override;
    void Draw() override;
    // Tracks mouse-over and, for a tab with a selected-value pointer, the selected state.
    void OnMouseMotion(int x, int y) override;
    void OnMouseDrag(int x, int y) override;
    // A left press selects the tab and calls the press callback; a release the release callback;
    // a right press on a zone tab opens the zone's pop-up menu.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;
    using ObjectClass::Setup;

    // Places the tab with its text, callbacks, value and selected-value pointer (may be null); a
    // width of -1 fits the text.
    void Setup(ObjectClass* parent, int x, int y, int width, int height, const char* text, TabPressFunction press,
               TabReleaseFunction release, int value, const int* selectedValue);
    // Width = text width + 3.
    void FitWidthToText();
    // Appends tab to the group (builders give every tab the whole row, itself included); nothing
    // once the group holds 40.
    void AddObject(TabClass* tab);
    int GetGroupSize() const { return mGroupSize; }
    // Every tab of the group loses its selection; a SELECTED skin state goes back to DEFAULT.
    void DeselectGroup();

    void SetOwnerPointer(const int* owner) { mOwner = owner; }
    // The player behind the owner pointer; without one the seat's player for a seat tab with a
    // seat, kSharedOwner for shared-zone tabs, else -1.
    int GetOwnerId() const;
    // The player in a seat tab's seat (-1 empty), kept by the screen as the seats change.
    void SetSeatPlayerId(int id) { mSeatPlayerId = id; }
    void SetEyes(const TabEyes& eyes) { mEyes = eyes; }
    const TabEyes& GetEyes() const { return mEyes; }
    // Whether the mouse carries cards that the tab's zone could take; the screen keeps it.
    void SetAreCardsCarried(bool carried) { mAreCardsCarried = carried; }
    // Kinds 1 to 4.
    bool IsZoneTab() const { return mTabKind >= kTabGameZoneFirst && mTabKind <= kTabSharedZoneSecond; }
    void SetTabKind(int kind) { mTabKind = kind; }
    int GetTabKind() const { return mTabKind; }
    int GetValue() const { return mValue; }
    void SetValue(int value) { mValue = value; }
    void SetSeat(int seat) { mSeat = seat; }
    int GetSeat() const { return mSeat; }
    void SetIsSplit(bool split) { mIsSplit = split; }
    void SetIsDropTarget(bool on) { mIsDropTarget = on; }
    bool GetIsLeftHalfOver() const { return mIsLeftHalfOver; }
    bool GetIsRightHalfOver() const { return mIsRightHalfOver; }

private:
    // The skin state by the rule of the widget base; a change asks for a redraw.
    void UpdateSkinState();
    // True while cards are carried over this tab and it can take them.
    bool IsDropTargetUnderPointer() const;
    void DrawEyes();

    int mTabKind = kTabPlain;
    TabPressFunction mPressFunction = nullptr;
    TabReleaseFunction mReleaseFunction = nullptr;
    int mValue = 0;
    const int* mSelectedValue = nullptr;
    const int* mOwner = nullptr;
    int mSeat = -1;
    int mSeatPlayerId = -1;
    TabEyes mEyes;
    bool mAreCardsCarried = false;
    bool mIsLeftHalfOver = false;
    bool mIsRightHalfOver = false;
    bool mIsSplit = false;
    bool mIsDropTarget = false;
    int mGroupSize = 0;
    TabClass* mGroup[kMaxGroup] = {};
};
