// TabClass: one tab of a tab row. Pressing it selects it, deselects the rest of its group and
// calls its callbacks with its value; a tab can follow an outside integer holding the group's value.
#pragma once

#include "ui/draw/Color.h"
#include "ui/widgets/Object.h"

#include <cstdint>

class TabClass;

// Press callback: receives the tab's value. Release callback: the same, returning a byte.
using TabPressFunction = void (*)(int32_t);
using TabReleaseFunction = uint8_t (*)(int32_t);
// A split tab's press on one of its halves: 0 the left, 1 the right.
using TabHalfPressFunction = void (*)(TabClass& tab, int half);
// A right press on the tab.
using TabMenuFunction = void (*)(TabClass& tab);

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

    // Type TAB, resize mode 2, keeps its top distance, enabled, text offset (4, 6).
    TabClass();
    ~TabClass() override;

    // Mouse-over and both half flags off.
    void ClearMouseOver() override;
    void Draw() override;
    // Tracks mouse-over and, for a tab with a selected-value pointer, the selected state.
    void OnMouseMotion(int x, int y) override;
    void OnMouseDrag(int x, int y) override;
    // A left press selects the tab and calls the press callback (a split tab's half-press function
    // with the half under the pointer); a release the release callback; a right press the menu
    // function.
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

    void SetEyes(const TabEyes& eyes) { mEyes = eyes; }
    const TabEyes& GetEyes() const { return mEyes; }
    // Whether the mouse carries cards that the tab's zone can take; the screen keeps it.
    void SetTakesCarriedCards(bool takes) { mTakesCarriedCards = takes; }
    bool GetTakesCarriedCards() const { return mTakesCarriedCards; }
    // Set by the screen that builds the tab; none by default.
    void SetHalfPressFunction(TabHalfPressFunction function) { mHalfPressFunction = function; }
    void SetMenuFunction(TabMenuFunction function) { mMenuFunction = function; }
    int GetValue() const { return mValue; }
    void SetValue(int value) { mValue = value; }
    // A split tab tracks which half the pointer is over, and a press goes to the half-press function.
    void SetIsSplit(bool split) { mIsSplit = split; }
    bool GetIsLeftHalfOver() const { return mIsLeftHalfOver; }
    bool GetIsRightHalfOver() const { return mIsRightHalfOver; }

private:
    // The skin state by the rule of the widget base; a change asks for a redraw.
    void UpdateSkinState();
    // True while cards are carried over this tab and it can take them.
    bool IsDropTargetUnderPointer() const;
    void DrawEyes();

    TabPressFunction mPressFunction = nullptr;
    TabReleaseFunction mReleaseFunction = nullptr;
    int mValue = 0;
    const int* mSelectedValue = nullptr;
    TabHalfPressFunction mHalfPressFunction = nullptr;
    TabMenuFunction mMenuFunction = nullptr;
    TabEyes mEyes;
    bool mTakesCarriedCards = false;
    bool mIsLeftHalfOver = false;
    bool mIsRightHalfOver = false;
    bool mIsSplit = false;
    int mGroupSize = 0;
    TabClass* mGroup[kMaxGroup] = {};
};
