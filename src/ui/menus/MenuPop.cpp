// The pop-up menu: its rows and width, the submenu tree, hover, choosing and drawing.
#include "ui/menus/MenuPop.h"

#include "core/FontKinds.h"
#include "core/LoopClock.h"
#include "core/NumberText.h"
#include "core/Random.h"
#include "core/State.h"
#include "ui/draw/Draw.h"
#include "ui/draw/FontMetrics.h"
#include "ui/menus/MenuPopRecord.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Keeps a pop-up's rows, sizes its box to their labels, and treats pop-ups linked by submenu rows
// as a tree, found by id in the shared list. Motion goes down the tree before a pop-up judges its
// own rows, so the deepest pop-up under the pointer takes the hover. A button event asks the list
// which row of which pop-up was hit, closes the pop-ups, then runs the callback. Drawing sets the
// height and places open submenus again; a pop-up of zero height ignores motion, so a root must be
// drawn or given a height first.
constexpr int kMaxRows = 100;
// Font kind whose line height is the row height.
constexpr int kRowFontKind = 3;

}  // namespace

// ---- Rows ----

void MenuPopEntryClass::Reset()
{
    value = -1;
    kind = 0;
}

void MenuPopEntryClass::CopyFrom(const MenuPopEntryClass& other)
{
    label = other.label;
    value = other.value;
    kind = other.kind;
}

// ---- Construction and rows ----

MenuPopClass::MenuPopClass()
{
    SetDefaults();
}

MenuPopClass::~MenuPopClass()
{
    mEntries.clear();
}

// Rows, list, opening side, position and width are not touched, so calling this on a filled menu
// keeps them.
void MenuPopClass::SetDefaults()
{
    mId = -1;
    SetIsMouseOver(false);
    SetIsOpen(false);
    SetIsEnabled(true);
    SetResizeMode(2);
    SetMaxNumEntries(kMaxRows);
    mIsRoot = false;
    mSelectionCallback = nullptr;
    mMinWidth = kDefaultMinWidth;
    mHighlightedRow = -1;
    mRowLimit = -1;
}

// The width stays as it was; the next AddEntry recomputes it under the rules of ComputeWidth.
void MenuPopClass::Clear()
{
    mEntries.clear();
}

void MenuPopClass::Print()
{
    const int count = GetNumEntries();
    std::printf("MENUPOP PRINT:%d entries.\n", count);
    for (int i = 0; i < count; ++i) {
        const MenuPopEntryClass& entry = mEntries[static_cast<size_t>(i)];
        std::printf("Type:%d\nId:%d\nData;%s\n", entry.kind, entry.value, entry.label.c_str());
    }
    std::fflush(stdout);
}

// With 5 rows, a limit of 3 gives 3, a limit of 8 gives 5 and a limit of -2 gives 0. The result
// never exceeds the stored rows, so loops can index mEntries by it.
int MenuPopClass::GetNumEntries() const
{
    const int count = static_cast<int>(mEntries.size());
    if (mRowLimit != -1 && mRowLimit < count)
        return std::max(mRowLimit, 0);
    return count;
}

void MenuPopClass::Setup(ObjectClass* parent)
{
    SetParent(parent);
}

int MenuPopClass::AddEntry(const MenuPopEntryClass& entry)
{
    // The row limit hides rows but does not make room for more.
    if (GetMaxNumEntries() != -1 && static_cast<int>(mEntries.size()) >= GetMaxNumEntries())
        return -1;
    // entry may be a row of this same menu: a deque that grows at its end keeps references to its
    // elements valid, which a vector would not.
    mEntries.emplace_back();
    mEntries.back().CopyFrom(entry);
    ComputeWidth();
    IncrementAddCount();
    return static_cast<int>(mEntries.size()) - 1;
}

// Only shown rows are measured. With a minimum of 40 and a current width of 120, a lone 60 pixel
// label computes 65 and the width stays 120, while a 20 pixel label computes 25, falls below the
// minimum and sets the width to 40.
int MenuPopClass::ComputeWidth()
{
    int widest = 0;
    for (int i = 0; i < GetNumEntries(); ++i)
        widest = std::max(widest, ::GetTextWidth(mEntries[static_cast<size_t>(i)].label));
    // The 19 leaves room for the arrow that DrawAt puts 13 pixels from the right edge: a 60 pixel
    // label gives 79, its text spans 3 to 63 and the arrow starts at 66.
    const int width = widest + (HasSubmenuEntries() ? 19 : 5);
    SetWidth(width < mMinWidth ? mMinWidth : std::max(width, GetWidth()));
    return GetWidth();
}

bool MenuPopClass::HasSubmenuEntries() const
{
    for (int i = 0; i < GetNumEntries(); ++i) {
        if (mEntries[static_cast<size_t>(i)].kind == kMenuPopSubmenu)
            return true;
    }
    return false;
}

// The index is checked against the stored rows, not the row limit, so hidden rows can be reached
// too. Clear makes the returned pointer invalid.
MenuPopEntryClass* MenuPopClass::GetEntry(int i)
{
    if (i < 0 || static_cast<size_t>(i) >= mEntries.size())
        return nullptr;
    return &mEntries[static_cast<size_t>(i)];
}

// other must be a different menu, because this menu's rows are cleared before the copying. The
// entry limit and minimum width come first since AddEntry and ComputeWidth read them. List, root
// flag, opening side and position stay this menu's own.
void MenuPopClass::AssignFrom(const MenuPopClass& other)
{
    mId = other.mId;
    SetMaxNumEntries(other.GetMaxNumEntries());
    mMinWidth = other.mMinWidth;
    Clear();
    for (const MenuPopEntryClass& entry : other.mEntries)
        AddEntry(entry);
    SetText(other.GetText());
    mSelectionCallback = other.mSelectionCallback;
    SetIsOpen(other.GetIsOpen());
    mHighlightedRow = other.mHighlightedRow;
    mRowLimit = other.mRowLimit;
}

int MenuPopClass::GetRowHeight()
{
    if (gState->GetFonts() != nullptr)
        return gState->GetFonts()->GetLineHeight(kRowFontKind);
    return FontClass().GetLineHeight(kRowFontKind);
}

// For a height of 36, a y of 20 comes back as 37, while 37 or more is returned unchanged. The top
// edge is not considered.
int MenuPopClass::KeepAboveWindowBottom(int y, int height)
{
    // y counts from the row under the window (the pointer's bottom row is 1), and a box's lower
    // outline lies one row below its filled rows.
    return y - height < 1 ? height + 1 : y;
}

// ---- The submenu tree ----

MenuPopClass* MenuPopClass::GetSubmenu(const MenuPopEntryClass& entry) const
{
    // Rows refer to pop-ups by id and are resolved on every call, so no pop-up holds a pointer to
    // another one.
    if (entry.kind != kMenuPopSubmenu || mList == nullptr)
        return nullptr;
    return mList->GetPopup(mList->FindIndexById(entry.value));
}

bool MenuPopClass::IsTooDeep(int depth) const
{
    // In a list of 3 pop-ups a chain without repeats reaches depth 2 at most, so stopping beyond
    // depth 3 cuts only loops. Without a list every walk stops at once.
    return mList == nullptr || depth > mList->GetNumEntries();
}

void MenuPopClass::SetOpensLeft(bool flag)
{
    SetOpensLeftAt(flag, 0);
}

void MenuPopClass::SetOpensLeftAt(bool flag, int depth)
{
    // Set before the depth test, so a pop-up without a list still takes the flag.
    mOpensLeft = flag;
    if (IsTooDeep(depth))
        return;
    for (int i = 0; i < GetNumEntries(); ++i) {
        if (MenuPopClass* submenu = GetSubmenu(mEntries[static_cast<size_t>(i)]))
            submenu->SetOpensLeftAt(flag, depth + 1);
    }
}

// Submenus keep their own open flags. Clearing hover and highlight along with the open flag
// matters: OnMouseMotionAt takes either one left on a closed pop-up as a reason to close the whole
// list.
void MenuPopClass::Close()
{
    SetIsOpen(false);
    SetIsMouseOver(false);
    mHighlightedRow = -1;
}

bool MenuPopClass::ContainsPoint(int x, int y) const
{
    if (!GetIsOpen())
        return false;
    // Worked out from the rows because the stored height is set only by drawing or placing.
    const int height = GetRowHeight() * GetNumEntries();
    return IsPointInRect(x, y, GetX(), GetY() - height, GetWidth(), height);
}

// With the corner at y 200 and rows of 12, row 0 answers for 189 to 199 and row 1 for 177 to 187;
// 188 gives -1. The open flag is not checked here.
int MenuPopClass::GetRowAt(int x, int y) const
{
    const int rowHeight = GetRowHeight();
    if (x < GetX() || x >= GetX() + GetWidth())
        return -1;
    for (int i = 0; i < GetNumEntries(); ++i) {
        // Row i answers on the 11 pixel lines above its bottom line, which is left dead.
        const int bottom = GetY() - rowHeight * (i + 1);
        if (y > bottom && y < bottom + rowHeight)
            return i;
    }
    return -1;
}

bool MenuPopClass::SubmenusContainPoint(int x, int y) const
{
    return SubmenusContainPointAt(x, y, 0);
}

bool MenuPopClass::SubmenusContainPointAt(int x, int y, int depth) const
{
    if (IsTooDeep(depth))
        return false;
    for (int i = 0; i < GetNumEntries(); ++i) {
        const MenuPopClass* submenu = GetSubmenu(mEntries[static_cast<size_t>(i)]);
        if (submenu != nullptr && (submenu->ContainsPoint(x, y) || submenu->SubmenusContainPointAt(x, y, depth + 1)))
            return true;
    }
    return false;
}

bool MenuPopClass::TreeContainsPoint(int x, int y) const
{
    return ContainsPoint(x, y) || SubmenusContainPoint(x, y);
}

bool MenuPopClass::IsSubmenuActive() const
{
    return IsSubmenuActiveAt(0);
}

bool MenuPopClass::IsSubmenuActiveAt(int depth) const
{
    if (IsTooDeep(depth))
        return false;
    for (int i = 0; i < GetNumEntries(); ++i) {
        const MenuPopClass* submenu = GetSubmenu(mEntries[static_cast<size_t>(i)]);
        if (submenu != nullptr && (submenu->GetIsMouseOver() || submenu->IsSubmenuActiveAt(depth + 1)))
            return true;
    }
    return false;
}

int MenuPopClass::GetTreeWidth() const
{
    return GetTreeWidthAt(0);
}

// Closed submenus count as well, so the result is the room the tree may need. A width of 80 with
// submenus 60 and 90 gives 170; if the 60 has a submenu of 50 below it, the result is 190.
int MenuPopClass::GetTreeWidthAt(int depth) const
{
    int widestBelow = 0;
    if (!IsTooDeep(depth)) {
        for (int i = 0; i < GetNumEntries(); ++i) {
            if (const MenuPopClass* submenu = GetSubmenu(mEntries[static_cast<size_t>(i)]))
                widestBelow = std::max(widestBelow, submenu->GetTreeWidthAt(depth + 1));
        }
    }
    return GetWidth() + widestBelow;
}

bool MenuPopClass::FitsOnScreen() const
{
    if (!mIsRoot)
        return true;
    return GetX() + GetTreeWidth() <= gState->GetScreenWidth();
}

void MenuPopClass::PlaceSubmenu(int index)
{
    MenuPopClass* submenu = mList != nullptr ? mList->GetPopup(index) : nullptr;
    if (submenu == nullptr)
        return;
    // When opening to the right, x stays as OpenSubmenu set it.
    if (mOpensLeft)
        submenu->SetX(GetX() - submenu->GetWidth());
    // The height it is drawn with, even before its first drawing.
    submenu->SetHeight(GetRowHeight() * submenu->GetNumEntries());
    submenu->SetY(KeepAboveWindowBottom(submenu->GetY(), submenu->GetHeight()));
}

// Row 2 of a pop-up at y 200 with rows of 12 puts the corner at 176. Placing comes last because it
// may override both coordinates. mList must be set, which holds for a submenu obtained from
// GetSubmenu.
void MenuPopClass::OpenSubmenu(MenuPopClass& submenu, int row)
{
    submenu.SetX(GetX() + GetWidth() + 1);
    submenu.SetY(GetY() - GetRowHeight() * row);
    submenu.SetIsOpen(true);
    PlaceSubmenu(mList->FindIndexById(submenu.GetId()));
}

// ---- Input ----

void MenuPopClass::OnMouseMotion(int x, int y)
{
    OnMouseMotionAt(x, y, 0);
}

void MenuPopClass::OnMouseMotionAt(int x, int y, int depth)
{
    if (!GetIsEnabled() || GetWidth() <= 0 || GetHeight() <= 0)
        return;
    if (!GetIsOpen()) {
        // Close clears both tested values, so this cleanup runs once and later motion over a
        // closed pop-up costs no redraw.
        if (GetIsMouseOver() || mHighlightedRow != -1) {
            Close();
            if (mList != nullptr) {
                mList->SetOpenId(-1);
                mList->CloseAll();
            }
            SetNeedsRedraw();
        }
        return;
    }
    bool changed = false;
    const bool over = ContainsPoint(x, y);
    if (over != GetIsMouseOver())
        changed = true;
    SetIsMouseOver(over);
    // The root's highlight is found anew on each motion and vanishes when the pointer leaves; a
    // submenu keeps its last highlight and redraws on each motion.
    if (mIsRoot)
        mHighlightedRow = -1;
    else
        changed = true;

    // Submenus, closed ones included, go first: IsSubmenuActiveAt below reads the mouse-over flags
    // they set here and would otherwise see those of the previous motion.
    if (!IsTooDeep(depth)) {
        for (int i = 0; i < GetNumEntries(); ++i) {
            if (MenuPopClass* submenu = GetSubmenu(mEntries[static_cast<size_t>(i)]))
                submenu->OnMouseMotionAt(x, y, depth + 1);
        }
    }

    if (GetIsMouseOver() && !IsSubmenuActiveAt(depth)) {
        const int hit = GetRowAt(x, y);
        for (int j = 0; j < GetNumEntries(); ++j) {
            MenuPopClass* submenu = GetSubmenu(mEntries[static_cast<size_t>(j)]);
            // A row naming its own pop-up is skipped, as opening it would move this menu.
            if (submenu == nullptr || submenu == this)
                continue;
            // On a dead line hit is -1 and matches no row, so open submenus close.
            if (j == hit) {
                OpenSubmenu(*submenu, j);
            } else if (submenu->GetIsOpen()) {
                submenu->Close();
                changed = true;
            }
        }
        if (hit != -1 && hit != mHighlightedRow) {
            mHighlightedRow = hit;
            changed = true;
        }
    }
    if (changed)
        SetNeedsRedraw();
}

void MenuPopClass::OnMouseDrag(int x, int y)
{
    if (GetIsEnabled())
        OnMouseMotion(x, y);
}

void MenuPopClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (!GetIsEnabled())
        return;
    const bool isPress = event.type == SDL_MOUSEBUTTONDOWN;
    if (GetIsOpen() && mList != nullptr) {
        int id = -1;
        int row = -1;
        // The list searches its pop-ups, so the menu that receives the event can choose a row
        // belonging to another one.
        mList->FindRowAt(x, y, id, row);
        MenuPopClass* owner = mList->GetPopup(mList->FindIndexById(id));
        if (row != -1 && owner != nullptr) {
            const int openTime = mList->GetOpenTime();
            const int now = static_cast<int32_t>(GetLoopClock().GetCalendarSeconds());
            // A right release soon after the opening is the end of the click that opened it.
            const bool choose = (openTime != -1 && static_cast<int64_t>(now) - openTime >= 2) ||
                                event.button == SDL_BUTTON_LEFT || isPress;
            const MenuPopEntryClass* entry = owner->GetEntry(row);
            const MenuPopCallback callback = owner->GetSelectionCallback();
            if (choose && entry != nullptr && entry->kind == kMenuPopCommand && callback != nullptr) {
                // Value and callback are held in locals, so nothing reads the row or its owner
                // once closing starts.
                const int value = entry->value;
                // Everything is closed before the call: a callback may rebuild the whole list.
                MenuPopRecordClass* list = mList;
                Close();
                list->CloseAll();
                list->SetOpenId(-1);
                SetNeedsRedraw();
                // Nothing of this object may be used after the call, since a rebuilt list may have
                // replaced it.
                callback(value);
                return;
            }
            SetNeedsRedraw();
        }
    }
    // Mouse-over is the result of the last motion; the press's own coordinates are not tested
    // here. Buttons other than the left only cause a redraw.
    if (isPress && GetIsOpen() && !GetIsMouseOver()) {
        if (event.button == SDL_BUTTON_LEFT) {
            Close();
            if (mList != nullptr)
                mList->SetOpenId(-1);
        }
        SetNeedsRedraw();
    }
}

// ---- Drawing ----

void MenuPopClass::Draw()
{
    DrawAt(0);
}

void MenuPopClass::DrawAt(int depth)
{
    // A negative id, the default, keeps a menu undrawn even while it is open.
    if (GetWidth() <= 0 || mId < 0 || !GetIsOpen())
        return;
    const int rowHeight = GetRowHeight();
    const int count = GetNumEntries();
    const int x = GetX();
    const int y = GetY();
    const int width = GetWidth();
    SetHeight(rowHeight * count);
    DrawRaisedBoxColor(x, y - GetHeight(), width, GetHeight(), SkinColor(kSkinMenu, kSkinDefault, kSkinBody),
                       SkinColor(kSkinMenu, kSkinDefault, kSkinBorder));
    for (int i = 0; i < count; ++i) {
        const MenuPopEntryClass& entry = mEntries[static_cast<size_t>(i)];
        const int bottom = y - rowHeight * (i + 1);
        const bool highlighted = i == mHighlightedRow;
        if (entry.kind == kMenuPopCommand) {
            if (highlighted)
                DrawFilledRectColor(x + 1, bottom, width - 1, rowHeight,
                                    SkinColor(kSkinMenu, kSkinMouseOver, kSkinBody));
            DrawTextColor(entry.label.c_str(), x + 3, bottom + 2,
                          SkinColor(kSkinMenu, highlighted ? kSkinMouseOver : kSkinDefault, kSkinText), GetFontKind());
        } else if (entry.kind == kMenuPopSubmenu) {
            MenuPopClass* submenu = GetSubmenu(entry);
            const bool submenuOpen = submenu != nullptr && submenu->GetIsOpen();
            // An open submenu keeps its row marked after the pointer has moved into it and the
            // root's highlight is gone.
            if (highlighted || submenuOpen) {
                DrawBoxColor(x + 1, bottom, width - 2, rowHeight, SkinColor(kSkinMenu, kSkinMouseOver, kSkinBody),
                             SkinColor(kSkinMenu, kSkinMouseOver, kSkinBorder));
                DrawTextColor(entry.label.c_str(), x + 3, bottom + 2, SkinColor(kSkinMenu, kSkinMouseOver, kSkinText),
                              GetFontKind());
            } else {
                DrawTextColor(entry.label.c_str(), x + 3, bottom + 2, SkinColor(kSkinScroll, kSkinDefault, kSkinBorder),
                              GetFontKind());
            }
            // The arrow follows the highlight alone, not the open submenu.
            const int arrowState = highlighted ? kSkinMouseOver : kSkinDefault;
            DrawTriangleColor(x + width - 13, bottom, 10, 10, SkinColor(kSkinScroll, arrowState, kSkinBody),
                              SkinColor(kSkinScroll, arrowState, kSkinBorder), 0);
            // Placing again on each drawing keeps the submenu beside its row when this pop-up has
            // moved or widened. The two tests stop a pop-up that names itself, or one above it,
            // from being drawn without end.
            if (submenuOpen && submenu != this && !IsTooDeep(depth)) {
                OpenSubmenu(*submenu, i);
                submenu->DrawAt(depth + 1);
            }
        }
    }
}
