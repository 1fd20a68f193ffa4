// The tab: group selection, callbacks, split halves, drop highlight and visibility eyes.
#include "ui/widgets/Tab.h"

#include "core/NumberText.h"
#include "core/State.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Draw.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"

namespace {

// The eyes sit in the strip under the caption's baseline (text offset y 6), low enough that a
// row of tab colour stays between them and the caption's letters.
constexpr int kEyeRise = 2;

// One eye: a white diamond with a pupil of the colour.
void DrawEye(int cx, int cy, const ColorClass& pupil)
{
    // The white goes down first because the pupil is painted over its middle; in the other order
    // the larger white shape would hide it.
    DrawFilledDiamond(cx, cy, 4, 2, 1.0f, 1.0f, 1.0f);
    DrawFilledDiamond(cx, cy, 1, 2, pupil.GetRed(), pupil.GetGreen(), pupil.GetBlue());
}

}  // namespace

TabClass::TabClass()
{
    SetObjectType(kObjectTypeTab);
    SetResizeMode(2);
    SetKeepsTopDistance(true);
    SetIsEnabled(true);
    SetTextOffset(4, 6);
}

TabClass::~TabClass()
{
    // The callbacks and the selected-value pointer are borrowed, so they are dropped here and
    // nothing is freed.
    mPressFunction = nullptr;
    mReleaseFunction = nullptr;
    mSelectedValue = nullptr;
    mHalfPressFunction = nullptr;
    mMenuFunction = nullptr;
}

void TabClass::Setup(ObjectClass* parent, int x, int y, int width, int height, const char* text, TabPressFunction press,
                     TabReleaseFunction release, int value, const int* selectedValue)
{
    PlaceInParent(parent, x, y, width, height);
    mPressFunction = press;
    mReleaseFunction = release;
    mValue = value;
    mSelectedValue = selectedValue;
    SetText(text);
    // This has to follow SetText, because the width is measured from the text; it replaces the -1
    // that PlaceInParent was given.
    if (width == -1)
        FitWidthToText();
}

void TabClass::FitWidthToText()
{
    SetWidth(GetTextWidth() + 3);
}

void TabClass::AddObject(TabClass* tab)
{
    // The group keeps bare pointers and has no way to take one out, so a listed tab must stay
    // alive for as long as another tab may still call DeselectGroup on it.
    if (mGroupSize < kMaxGroup)
        mGroup[mGroupSize++] = tab;
}

void TabClass::DeselectGroup()
{
    for (int i = 0; i < mGroupSize; ++i) {
        TabClass* tab = mGroup[i];
        if (tab == nullptr)
            continue;
        tab->SetIsSelected(false);
        // Only the plain selected state is put back here. A tab in another state, such as the
        // selected one under the pointer, keeps it until its own UpdateSkinState runs.
        if (tab->GetSkinState() == kSkinSelected)
            tab->SetSkinState(kSkinDefault);
    }
}

void TabClass::ClearMouseOver()
{
    SetIsMouseOver(false);
    mIsLeftHalfOver = false;
    mIsRightHalfOver = false;
}

void TabClass::UpdateSkinState()
{
    // The old state is read before the new one is chosen so that the two can be compared; moving
    // the pointer within a tab whose state stays the same asks for no redraw here.
    const int before = GetSkinState();
    if (ChooseSkinState() != before)
        SetNeedsRedraw();
}

void TabClass::OnMouseMotion(int x, int y)
{
    const int sx = GetScreenX();
    const int sy = GetScreenY();
    // The enabled flag is left out of this test, so a disabled tab still shows its help text at
    // the end although it does not count as pointed at.
    const bool over = IsVisible() && !IsWidgetListOpen() && IsPointInRect(x, y, sx, sy, GetWidth(), GetHeight());
    UpdateWidgetMouseOver(*this, over && GetIsEnabled());
    if (mIsSplit) {
        bool left = false;
        bool right = false;
        if (GetIsMouseOver()) {
            // Integer division: a width of 61 gives two halves of 30 starting at sx and sx + 30,
            // together 60 of the 61 units. Testing the left half first keeps a point from counting
            // for both.
            const int half = GetWidth() / 2;
            left = IsPointInRect(x, y, sx, sy, half, GetHeight());
            right = !left && IsPointInRect(x, y, sx + half, sy, half, GetHeight());
        }
        if (left != mIsLeftHalfOver || right != mIsRightHalfOver) {
            mIsLeftHalfOver = left;
            mIsRightHalfOver = right;
            SetNeedsRedraw();
        }
    }
    // A split tab's selection lasts only while the pointer is on it. The selection of any other
    // tab is worked out again from the outside integer, so a press whose callback leaves that
    // integer at another value is undone by the next motion, and a tab without the pointer is
    // deselected.
    if (mIsSplit) {
        if (!GetIsMouseOver())
            SetIsSelected(false);
    } else {
        SetIsSelected(mSelectedValue != nullptr && *mSelectedValue == mValue);
    }
    if (over)
        gState->SetToolTipText(GetName());
    UpdateSkinState();
}

void TabClass::OnMouseDrag(int x, int y)
{
    // A drag refreshes only the mouse-over flag, which is what the drop highlight in Draw depends
    // on; the half flags and the selection keep their values from the last motion or press.
    UpdateWidgetMouseOver(*this, GetIsEnabled() && IsPointOver(x, y));
}

void TabClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    UpdateWidgetMouseOver(*this, GetIsEnabled() && IsVisible() && IsPointOver(x, y));
    if (GetIsMouseOver()) {
        const bool press = event.type == SDL_MOUSEBUTTONDOWN;
        if (event.button == SDL_BUTTON_LEFT && press) {
            // The group is cleared before this tab is selected because the tab may be listed in
            // its own group and would otherwise lose the selection again.
            DeselectGroup();
            SetIsSelected(true);
            if (mIsSplit) {
                // The half flags date from the last OnMouseMotion. When neither is set, the tab is
                // still selected but no half is reported.
                if ((mIsLeftHalfOver || mIsRightHalfOver) && mHalfPressFunction != nullptr)
                    mHalfPressFunction(*this, mIsLeftHalfOver ? 0 : 1);
            } else if (mPressFunction != nullptr) {
                mPressFunction(mValue);
            }
            SetNeedsRedraw();
        } else if (event.button == SDL_BUTTON_LEFT && !press) {
            // A seat tab's release callback drops the carried cards on that zone of its seat's player.
            if (mReleaseFunction != nullptr)
                mReleaseFunction(mValue);
        } else if (event.button == SDL_BUTTON_RIGHT && press && mMenuFunction != nullptr) {
            mMenuFunction(*this);
        }
    }
    UpdateSkinState();
}

bool TabClass::IsDropTargetUnderPointer() const
{
    return GetIsMouseOver() && mTakesCarriedCards;
}

void TabClass::Draw()
{
    if (!IsVisible() || GetWidth() <= 0 || GetHeight() <= 0)
        return;
    const int x = GetX();
    const int y = GetY();
    const int width = GetWidth();
    const int height = GetHeight();
    const int state = GetSkinState();
    // A drop target takes the lit body and border whatever its skin state, while its caption below
    // keeps the colour of the real state.
    const bool dropTarget = IsDropTargetUnderPointer();
    const ColorClass litBody = SkinColor(kSkinTab, kSkinSelectedMouseOver, kSkinBody);
    const ColorClass litBorder = SkinColor(kSkinTab, kSkinSelectedMouseOver, kSkinBorder);
    if (mIsSplit) {
        if (dropTarget)
            DrawTabShapeColor(x, y, width, height, litBody, litBorder);
        else if (GetIsMouseOver() && (mIsLeftHalfOver || mIsRightHalfOver)) {
            // Both halves share the body colour of the current state; only the border tells them
            // apart, with the pointed half in the mouse-over colour and the other in the default
            // one.
            const ColorClass pointed = SkinColor(kSkinTab, kSkinMouseOver, kSkinBorder);
            const ColorClass other = SkinColor(kSkinTab, kSkinDefault, kSkinBorder);
            DrawTabShapePartColor(x, y, width, height, SkinColor(kSkinTab, state, kSkinBody),
                                  mIsLeftHalfOver ? pointed : other, 1);
            DrawTabShapePartColor(x, y, width, height, SkinColor(kSkinTab, state, kSkinBody),
                                  mIsRightHalfOver ? pointed : other, 2);
        } else
            DrawTabShapeColor(x, y, width, height, SkinColor(kSkinTab, state, kSkinBody),
                              SkinColor(kSkinTab, state, kSkinBorder));
    } else if (dropTarget)
        DrawUpperTabShapeColor(x, y, width, height, litBody, litBorder);
    else
        DrawUpperTabShapeColor(x, y, width, height, SkinColor(kSkinTab, state, kSkinBody),
                               SkinColor(kSkinTab, state, kSkinBorder));
    DrawTextColor(GetText(), x + GetTextOffsetX(), y + GetTextOffsetY(), SkinColor(kSkinTab, state, kSkinText),
                  GetFontKind());
    DrawEyes();
}

void TabClass::DrawEyes()
{
    const int x = GetX();
    const int width = GetWidth();
    const int eyeY = GetY() + kEyeRise;
    // The pairs mirror each other: with x 100 and width 60 the owner's eyes stand at 106 and 113,
    // the others' at 154 and 147. A single eye for the others takes the inner place, 147.
    if (mEyes.owner) {
        DrawEye(x + 6, eyeY, mEyes.ownerColor);
        DrawEye(x + 13, eyeY, mEyes.ownerColor);
    }
    if (mEyes.others >= 2) {
        ColorClass red;
        red.SetRGB(1.0f, 0.0f, 0.0f);
        DrawEye(x + width - 6, eyeY, red);
        DrawEye(x + width - 13, eyeY, red);
    } else if (mEyes.others == 1) {
        DrawEye(x + width - 13, eyeY, mEyes.othersColor);
    }
}
