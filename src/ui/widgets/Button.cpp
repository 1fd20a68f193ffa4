// The push button, check box and arrow button: input and drawing.
#include "ui/widgets/Button.h"

#include "core/EditionTraits.h"
#include "core/State.h"
#include "ui/draw/Draw.h"
#include "ui/menus/MenuPopRecord.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"

#include <cstring>

// Runs the push button from placement through input to drawing, with the face decided by the
// button's kind: text, check box or arrow. Motion and drag events update the mouse-over flag. A
// press refreshes that flag in TrackPressPointer and must then win TakeWidgetPress before a click
// function runs, so one press acts on one widget. Drawing writes the current colours into own
// colour slots 0, 1 and 4, paints the raised box from the first two, and then the face. The free
// functions for mouse-over, open list and press counting work on shared state and also serve other
// widgets.
ButtonClass::ButtonClass()
{
    SetObjectType(kObjectTypeButton);
    SetResizeMode(2);
    SetIsSelected(false);
    SetFontKind(1);
    SetOwnColor(0, MakeColor(0.1f, 0.5f, 0.9f));
    SetOwnColor(1, MakeColor(0.0f, 0.2f, 0.3f));
    SetOwnColor(4, MakeColor(0.0f, 0.0f, 0.05f));
}

ButtonClass::~ButtonClass()
{
    mLeftClickFunction = nullptr;
    mRightClickFunction = nullptr;
    mHoverFunction = nullptr;
}

void ButtonClass::Print()
{
    PrintText();
}

void ButtonClass::Setup(ObjectClass* parent, int x, int y, int width, int height)
{
    PlaceInParent(parent, x, y, width, height);
}

void ButtonClass::Setup(ObjectClass* parent, int x, int y, int width, int height, const char* text,
                        ObjectCallback leftClick, ObjectCallback rightClick)
{
    // Placement comes first and the fit last, because FitWidthToText needs the height for a check
    // box and the text for other kinds.
    PlaceInParent(parent, x, y, width, height);
    // The match is exact and case-sensitive. Any other text leaves the kind alone, so setting up a
    // check box again with plain text keeps it a check box.
    if (text != nullptr && strcmp(text, "YES") == 0)
        SetToggleState(true);
    else if (text != nullptr && strcmp(text, "NO") == 0)
        SetToggleState(false);
    mLeftClickFunction = leftClick;
    mRightClickFunction = rightClick;
    SetText(text);
    if (width == -1)
        FitWidthToText();
}

// ---- Kinds ----

bool ButtonClass::GetToggleState() const
{
    // The stored flag outlives a change to the arrow kind, so the kind is tested too.
    // FlipToggleState relies on this: flipping an arrow gives true, whatever flag was left from
    // before.
    return mKind == kButtonToggle && mToggleState;
}

void ButtonClass::SetToggleState(bool flag)
{
    mToggleState = flag;
    mKind = kButtonToggle;
}

bool ButtonClass::FlipToggleState()
{
    SetToggleState(!GetToggleState());
    return mToggleState;
}

void ButtonClass::SetImageIndexMode(int index)
{
    mImageIndex = index;
    mKind = kButtonArrow;
}

void ButtonClass::FitWidthToText()
{
    // A check box ignores its text here. For other kinds, text 40 wide with the default margin of
    // 3 gives a button 46 wide.
    if (mKind == kButtonToggle)
        SetWidth(GetHeight());
    else
        SetWidth(GetTextWidth() + 2 * mTextMarginX);
}

// ---- Input ----

bool ButtonClass::IsHit(int x, int y) const
{
    if (!IsPointOver(x, y))
        return false;
    // Only the left edge is compared: in a parent 180 wide, a button starting at 170 still reacts
    // over its whole width, and one starting at 180 not at all.
    return GetParent() == nullptr || GetX() < GetParent()->GetWidth();
}

bool UpdateWidgetMouseOver(ObjectClass& widget, bool over)
{
    if (over == widget.GetIsMouseOver())
        return false;
    widget.SetIsMouseOver(over);
    SetNeedsRedraw();
    return true;
}

bool IsWidgetListOpen()
{
    return gState->GetIsMouseDown();
}

bool TakeWidgetPress()
{
    // Must stay a reference, so that the increment reaches the shared counter and the next widget
    // to ask is refused.
    int& pressCount = gState->GetInputState().pressCount;
    if (pressCount != 0)
        return false;
    // Counted before any function runs, so nothing the function does lets a second widget take
    // the same press.
    ++pressCount;
    return true;
}

void ButtonClass::OnMouseMotion(int x, int y)
{
    // Leaves out the enabled test, so a disabled button still offers its tooltip although it does
    // not highlight.
    const bool inside = IsVisible() && !IsWidgetListOpen() && IsPointOver(x, y);
    if (IsVisible() && GetIsEnabled() && !IsWidgetListOpen()) {
        const bool over = inside && IsHit(x, y);
        if (over != GetIsMouseOver()) {
            // The flag changes before the hover function runs, which therefore sees the new state.
            // It is called on entering and on leaving alike.
            SetIsMouseOver(over);
            if (mHoverFunction != nullptr)
                mHoverFunction();
            SetNeedsRedraw();
        }
    }
    if (inside && GetEditionTraits().showsHelpTexts)
        gState->SetToolTipText(GetName());
    ChooseSkinState();
}

void ButtonClass::OnMouseDrag(int x, int y)
{
    if (!IsVisible())
        return;
    if (!GetIsEnabled()) {
        SetSkinState(kSkinInactive);
        return;
    }
    if (!IsWidgetListOpen())
        UpdateWidgetMouseOver(*this, IsHit(x, y));
    ChooseSkinState();
}

bool ButtonClass::TrackPressPointer(int x, int y)
{
    if (!IsVisible())
        return false;
    if (!GetIsEnabled()) {
        SetSkinState(kSkinInactive);
        return false;
    }
    // An open list clears the flag here, whereas OnMouseMotion leaves it as it was. A press made
    // while a list is open therefore fails the mouse-over test in the callers.
    UpdateWidgetMouseOver(*this, IsHit(x, y) && !IsWidgetListOpen());
    return true;
}

void ButtonClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (!TrackPressPointer(x, y))
        return;
    // TakeWidgetPress has to come last: it counts the press as a side effect, and asked earlier it
    // would use up presses that belong to other widgets.
    if (event.type == SDL_MOUSEBUTTONDOWN && GetIsMouseOver() && TakeWidgetPress()) {
        // Another mouse button, such as the middle one, finds no function, yet its press stays
        // counted and the pop-up menu is still closed.
        const ObjectCallback function = event.button == SDL_BUTTON_LEFT    ? mLeftClickFunction
                                        : event.button == SDL_BUTTON_RIGHT ? mRightClickFunction
                                                                           : nullptr;
        if (function != nullptr)
            function();
        OpenPopupMenuAtMouse(0);
    }
    ChooseSkinState();
}

// ---- Drawing ----

void ButtonClass::ChooseColors()
{
    const bool over = GetIsMouseOver();
    // The mouse over a button outweighs its being disabled here.
    const int overState = GetIsSelected() ? kSkinSelectedMouseOver : kSkinMouseOver;
    const int plainState = !GetIsEnabled() ? kSkinInactive : GetIsSelected() ? kSkinSelected : kSkinDefault;
    // With own colours on, only slot 0, the body, keeps what was set. Slots 1 and 4 are rewritten
    // at each draw, from slots 6 or 9 and 7 under the mouse and from the skin otherwise.
    if (GetUsesOwnColors()) {
        if (over) {
            SetOwnColor(1, GetOwnColor(GetIsSelected() ? 9 : 6));
            SetOwnColor(4, GetOwnColor(7));
        } else {
            SetOwnColor(1, SkinColor(kSkinButton, plainState, kSkinBorder));
            SetOwnColor(4, SkinColor(kSkinButton, plainState, kSkinText));
        }
        return;
    }
    const int skinState = over ? overState : plainState;
    // Slot 0 is overwritten as well, so a body colour set earlier is lost once the button draws
    // with own colours off.
    SetOwnColor(0, SkinColor(kSkinButton, skinState, kSkinBody));
    SetOwnColor(1, SkinColor(kSkinButton, skinState, kSkinBorder));
    SetOwnColor(4, SkinColor(kSkinButton, skinState, kSkinText));
}

void ButtonClass::Draw()
{
    DrawButton(GetText(), true);
}

void ButtonClass::DrawButton(const char* text, bool drawsArrow)
{
    if (!IsVisible() || GetWidth() < 1 || GetHeight() < 1)
        return;
    ChooseSkinState();
    ChooseColors();
    DrawRaisedBoxColor(GetX(), GetY(), GetWidth(), GetHeight(), GetOwnColor(0), GetOwnColor(1));
    if (mKind == kButtonToggle)
        DrawCheckBox();
    else if (mKind == kButtonArrow && drawsArrow)
        DrawArrow();
    else
        DrawFaceText(text);
}

void ButtonClass::DrawCheckBox()
{
    const int x = GetX();
    const int y = GetY();
    const int width = GetWidth();
    const int height = GetHeight();
    const bool enabled = GetIsEnabled();
    // The fill is inset by one pixel so that the raised border stays visible. It has no mouse-over
    // shade; the check mark or its outline shows that instead.
    DrawBoxColor(x + 1, y + 1, width - 2, height - 2, ColorClass(),
                 SkinColor(kSkinButton, enabled ? kSkinDefault : kSkinInactive, kSkinBody));
    if (mToggleState) {
        if (!enabled)
            DrawCheckMark(x, y, width, height, 0.3f, 0.3f, 0.3f, 0.0f, 0.0f, 0.0f);
        else if (GetIsMouseOver())
            DrawCheckMark(x, y, width, height, 0.4f, 1.0f, 0.4f, 0.0f, 0.4f, 0.0f);
        else
            DrawCheckMark(x, y, width, height, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    } else if (enabled && GetIsMouseOver()) {
        DrawCheckMarkOutline(x, y, width, height, 0.4f, 0.4f, 0.4f);
    }
}

void ButtonClass::DrawArrow()
{
    // An index outside 0 to 3 leaves the plain raised box.
    if (mImageIndex < 0 || mImageIndex > 3)
        return;
    const int state = !GetIsEnabled() ? kSkinInactive : GetIsMouseOver() ? kSkinMouseOver : kSkinDefault;
    DrawTriangleColor(GetX(), GetY(), GetWidth(), GetHeight(), SkinColor(kSkinScroll, state, kSkinBody),
                      SkinColor(kSkinScroll, state, kSkinBorder), mImageIndex);
}

void ButtonClass::DrawFaceText(const char* text)
{
    const int x = GetX();
    const int y = GetY();
    const ColorClass color = GetOwnColor(4);
    // The second character is read only after a backquote, so empty text is fine, but text must
    // not be null.
    const bool eyeBlue = text[0] == '`' && text[1] == 'b';
    const bool eyeRed = text[0] == '`' && text[1] == 'r';
    if (!eyeBlue && !eyeRed) {
        // Plain text sits at a fixed height of 3; the vertical margin counts only for the blue eye
        // below.
        DrawTextColor(text, x + mTextMarginX, y + 3, color, GetFontKind());
        return;
    }
    // An eye: two white diamonds with a blue or red pupil each.
    const float pupilRed = eyeRed ? 1.0f : 0.0f;
    const float pupilBlue = eyeRed ? 0.0f : 1.0f;
    for (const int centreX : {x + 12, x + 3}) {
        DrawFilledDiamond(centreX, y + 6, 4, 2, 1.0f, 1.0f, 1.0f);
        DrawFilledDiamond(centreX, y + 6, 1, 2, pupilRed, 0.0f, pupilBlue);
    }
    // Skips the two-character mark: "`bAll" draws blue pupils, then "All" from x + 16.
    DrawTextColor(text + 2, x + 16, y + (eyeRed ? 2 : mTextMarginY), color, GetFontKind());
}
