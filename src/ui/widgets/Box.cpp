// The framed box with the seat stats boxes' mouse and key behaviour, and the progress box.
#include "ui/widgets/Box.h"

#include "core/NumberText.h"
#include "core/State.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Draw.h"
#include "ui/widgets/Label.h"
#include "ui/menus/MenuPopRecord.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextInput.h"
#include "ui/WidgetTree.h"

#include <algorithm>
#include <cstdio>

namespace {

// The identifier of the box whose hover change asked for the last redraw; shared by all boxes,
// so that leaving one box and entering none does not draw again.
int gLastHoverRedrawId = -2;

// OnMouseButton acts through this test alone, so releasing a button updates the hover state but
// triggers nothing.
bool IsPress(const SDL_MouseButtonEvent& event, int button)
{
    return event.type == SDL_MOUSEBUTTONDOWN && event.button == button;
}

}  // namespace

// ---- BoxClass ----

BoxClass::BoxClass()
{
    SetObjectType(kObjectTypeBox);
    SetIsSelected(false);
    SetIsEnabled(true);
    SetResizeMode(2);
    SetResizeMode(6);
}

void BoxClass::SetParentAndRect(ObjectClass* parent, int x, int y, int width, int height)
{
    PlaceInParent(parent, x, y, width, height);
}

void BoxClass::Setup(ObjectClass* parent, int x, int y, int width, int height)
{
    SetParentAndRect(parent, x, y, width, height);
}

void BoxClass::Draw()
{
    if (!IsVisible() || GetWidth() <= 0 || GetHeight() <= 0)
        return;
    // Being disabled outranks being selected, so a selected box that is disabled is drawn
    // inactive.
    const int state = !GetIsEnabled() ? kSkinInactive : GetIsSelected() ? kSkinSelected : kSkinDefault;
    // The colours are looked up again at each draw, so a change of state shows without any other
    // update.
    SetOwnColor(0, SkinColor(kSkinBox, state, kSkinBody));
    SetOwnColor(1, SkinColor(kSkinBox, state, kSkinBorder));
    DrawRaisedBoxColor(GetX(), GetY(), GetWidth(), GetHeight(), GetOwnColor(0), GetOwnColor(1));
    // The hover outline lies one pixel inside the border: a box at x 10 and 100 wide gets an
    // outline from 11, 98 wide.
    if (GetIsMouseOver() && GetIsEnabled())
        DrawRectOutlineColor(GetX() + 1, GetY() + 1, GetWidth() - 2, GetHeight() - 2,
                             SkinColor(kSkinList, kSkinMouseOver, kSkinBorder));
}

void BoxClass::AddOpaqueRects(std::vector<PixelRect>& covers) const
{
    AddShownRect(covers);
}

void BoxClass::OnKeyDown(const SDL_KeyboardEvent& event, int x, int y)
{
    // Keys go to the box under the mouse, not to one with focus. The row passed on is the one
    // OnMouseMotion found last, and is -1 when there is none.
    if (mKeyFunction != nullptr && GetIdentifier() >= 0 && GetIsMouseOver() && event.type == SDL_KEYDOWN)
        mKeyFunction(GetIdentifier(), mHoveredStatRow, event.keysym.sym);
}

// Expects the rows from the bottom up, with row 0 lowest. Each label's top less 6 pixels is the
// border to the row above, and the last border that y lies above decides. With the parent at
// screen y 100 and labels at 80, 60 and 40, the borders are 174 and 154: y 180 gives row 0, 160
// gives row 1 and 150 gives row 2. A null label is skipped.
int BoxClass::FindHoveredStatRow(int y) const
{
    int row = 0;
    for (int j = 1; j < static_cast<int>(mStatRows.size()); ++j) {
        const LabelClass* label = mStatRows[j - 1].label;
        if (label != nullptr && y < GetParentScreenY() + label->GetY() - 6)
            row = j;
    }
    return row;
}

void BoxClass::OnMouseMotion(int x, int y)
{
    const int id = GetIdentifier();
    if (id == -1)
        return;
    const bool inside = IsPointOver(x, y);
    if (inside != GetIsMouseOver()) {
        SetIsMouseOver(inside);
        if (id != gLastHoverRedrawId) {
            SetNeedsRedraw();
            gLastHoverRedrawId = id;
        }
    }
    const int numStats = static_cast<int>(mStatRows.size());
    if (GetIsMouseOver() && numStats >= 1 && mSelectsStatRows) {
        // Several rows are told apart only while the seat is in the game; otherwise the row found
        // before is kept. A single row needs no position test.
        int row = mHoveredStatRow;
        if (numStats == 1)
            row = 0;
        else if (mIsSeatInGame)
            row = FindHoveredStatRow(y);
        if (row != mHoveredStatRow) {
            mHoveredStatRow = row;
            SetNeedsRedraw();
        }
    } else {
        mHoveredStatRow = -1;
    }
    // Called on each motion, also with the pointer outside the box; row -1 then tells the receiver
    // that no row is hovered.
    if (mRowFunction != nullptr)
        mRowFunction(id, mHoveredStatRow);
}

bool BoxClass::IsZoneButtonHit() const
{
    for (const TabClass* tab : mZoneTabs)
        if (tab != nullptr && tab->GetIsMouseOver())
            return true;
    return false;
}

void BoxClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    const int id = GetIdentifier();
    if (id < 0 && mPressFunction == nullptr)
        return;
    // A disabled box counts as not hovered, which also rules out the actions below.
    const bool inside = GetIsEnabled() && IsPointOver(x, y);
    const bool redrawDue = inside != GetIsMouseOver();
    SetIsMouseOver(inside);
    // Needs no identifier, so a box with a negative one can still act as a plain button.
    if (GetIsMouseOver() && mPressFunction != nullptr && IsPress(event, SDL_BUTTON_LEFT))
        mPressFunction();
    if (GetIsMouseOver() && id >= 0 && IsPress(event, SDL_BUTTON_RIGHT)) {
        bool statHit = false;
        bool zoneHit = false;
        bool noSeat = false;
        // A box without selectable rows leaves all three flags false, so only the last popup kind
        // can keep its menu from opening.
        if (mSelectsStatRows) {
            for (const BoxStatRow& row : mStatRows) {
                // A right click on a value field is the field's own.
                if (row.field != nullptr && row.field->GetIsMouseOver())
                    return;
                for (const ButtonClass* button : row.buttons)
                    statHit = statHit || (button != nullptr && button->GetIsMouseOver());
            }
            zoneHit = IsZoneButtonHit();
            // The box of a seat that is not in the game opens no menu.
            noSeat = !statHit && !mIsSeatInGame;
        }
        if (id != gState->GetPopupState().lastPopupKind && !statHit && !zoneHit && !noSeat)
            OpenPopupMenuAtMouse(id);
    } else if (GetIsMouseOver() && mSelectsStatRows && IsPress(event, SDL_BUTTON_LEFT)) {
        for (const BoxStatRow& row : mStatRows) {
            for (const ButtonClass* button : row.buttons) {
                // The stat buttons take their own clicks.
                if (button != nullptr &&
                    IsPointInRect(x, y, GetParentScreenX() + button->GetX(), GetParentScreenY() + button->GetY(),
                                  button->GetWidth(), button->GetHeight()))
                    return;
            }
        }
        // The old field loses focus first, so that two fields do not hold it at once. Clicking a
        // row without a field just ends the typing.
        if (mHoveredStatRow >= 0 && !IsZoneButtonHit()) {
            DeactivateFocusedTextInput();
            // The hovered row dates from the last mouse motion, so it is checked against the
            // present number of rows.
            if (TextInputClass* field =
                    mHoveredStatRow < static_cast<int>(mStatRows.size()) ? mStatRows[mHoveredStatRow].field : nullptr) {
                field->MoveCaretToEnd();
                field->SetHasFocus(true);
            }
            SetNeedsRedraw();
        }
    }
    if (redrawDue)
        SetNeedsRedraw();
}

// ---- BoxProgressClass ----

BoxProgressClass::BoxProgressClass()
{
    SetIsVisible(false);
}

// Trailing zeros and the point are dropped while more than three characters remain, then the text
// is cut to five: 100 gives "100%", 5 gives "5.0%" and 33.333332 gives "33.33%".
std::string FormatProgressLabel(float percent)
{
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%f", static_cast<double>(percent));
    std::string label = buffer;
    while (label.size() > 3 && (label.back() == '0' || label.back() == '.'))
        label.pop_back();
    // This cuts and does not round, so 99.999 shows as "99.99%" and not as 100.
    if (label.size() > 5)
        label.resize(5);
    return label + "%";
}

void BoxProgressClass::Draw()
{
    if (!IsVisible() || GetWidth() < 1 || GetHeight() < 1)
        return;
    const int x = GetX();
    const int y = GetY();
    const int width = GetWidth();
    const int height = GetHeight();
    const int state = !GetIsEnabled() ? kSkinInactive : GetIsSelected() ? kSkinSelected : kSkinDefault;
    SetOwnColor(0, SkinColor(kSkinBox, state, kSkinBody));
    SetOwnColor(1, SkinColor(kSkinBox, state, kSkinBorder));
    const ColorClass body = GetOwnColor(0);
    DrawBoxColor(x, y, width, height, body, GetOwnColor(1));
    // The darker strip fills the middle third: a height of 20 gives t = 6, so it starts 6 pixels
    // in and 7 down and is 6 high. The bar is drawn later and covers its left part.
    const int t = height / 3;
    DrawFilledRect(x + t, y + t + 1, width - 2 * t, t, body.GetRed() - 0.05f, body.GetGreen() - 0.05f,
                   body.GetBlue() - 0.05f);
    // mProgress is a percentage: 25 in a box 200 wide gives a bar of 50 pixels, with fractions of
    // a pixel dropped.
    const int barWidth = static_cast<int>(mProgress * static_cast<float>(width) / 100.0f);
    DrawBox(x, y, barWidth, height, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    // Drawn after the bar so that the bar does not hide it. The text is not measured; it simply
    // starts 10 pixels left of the middle.
    DrawTextColor(FormatProgressLabel(mProgress).c_str(), x + static_cast<int>(width * 0.5) - 10, y + 3,
                  SkinColor(kSkinButton, kSkinDefault, kSkinText), GetFontKind());
    if (GetIsMouseOver() && GetIsEnabled())
        DrawRectOutlineColor(x + 2, y + 2, width - 2, height - 3, SkinColor(kSkinList, kSkinMouseOver, kSkinBorder));
}
