// The drop-down menu: its entries, widths, hover, opening and choosing, and drawing.
#include "ui/menus/Menu.h"

#include "core/FontKinds.h"
#include "core/LoopClock.h"
#include "core/NumberText.h"
#include "core/Random.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Draw.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/WidgetTree.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

// ---- Entries ----

void MenuEntryClass::Reset()
{
    // An id of -1 is also what GetEntryId answers for an index that is no entry.
    label.clear();
    callback = nullptr;
    id = -1;
}

void MenuEntryClass::CopyFrom(const MenuEntryClass& other)
{
    label = other.label;
    id = other.id;
    callback = other.callback;
}

void MenuEntryClass::Print() const
{
    std::printf("MenuEntryClass:%s id:%d%s\n", label.c_str(), id, callback != nullptr ? " has Function" : "");
    std::fflush(stdout);
}

// ---- Construction and entries ----

MenuClass::MenuClass()
{
    SetObjectType(kObjectTypeMenu);
    SetNumEntries(0);
    SetMaxNumEntries(100);
    // Goes straight to the base class, as there is no entry to check the index against yet.
    ObjectClass::SetSelectedIndex(-1);
    SetIsMouseOver(false);
    SetIsOpen(false);
    SetResizeMode(2);
    SetTextOffset(GetTextOffsetX(), 3);
    SetIsMenu(true);
}

MenuClass::~MenuClass()
{
    mEntries.clear();
}

// Leaves the list width and the selection as they were.
void MenuClass::Clear()
{
    mEntries.clear();
}

void MenuClass::Print()
{
    PrintLabelAndInt("MenuClass::GetNumEntries()", GetNumEntries());
    for (const MenuEntryClass& entry : mEntries)
        entry.Print();
}

int MenuClass::GetNumEntries() const
{
    return static_cast<int>(mEntries.size());
}

void MenuClass::Setup(ObjectClass* parent, int x, int y, int width, int height)
{
    PlaceInParent(parent, x, y, width, height);
    // A starting width for the list; ComputeListWidth replaces it when an entry is added.
    mListWidth = 2 * width;
}

int MenuClass::AddEntry(const char* label, ObjectCallback callback)
{
    MenuEntryClass entry;
    entry.label = label != nullptr ? label : "";
    entry.callback = callback;
    return AddOrUpdateEntry(entry);
}

// Labels are matched exactly, case included, so adding a label twice updates its id and callback
// in place. An update works on a full menu and does not raise the add count.
int MenuClass::AddOrUpdateEntry(const MenuEntryClass& entry)
{
    const int found = FindEntryIndexByName(entry.label.c_str());
    if (found >= 0) {
        mEntries[static_cast<size_t>(found)].CopyFrom(entry);
        if (found == 0 && GetWidth() == -1)
            ComputeHeadWidth();
        ComputeListWidth();
        return found;
    }
    if (GetMaxNumEntries() != -1 && GetNumEntries() >= GetMaxNumEntries())
        return -1;
    mEntries.push_back(entry);
    // A width of -1 asks for the head to fit its label. The head is measured before the list
    // because the list is never made narrower than the head, and once measured the width is no
    // longer -1.
    if (GetWidth() == -1)
        ComputeHeadWidth();
    ComputeListWidth();
    IncrementAddCount();
    return GetNumEntries() - 1;
}

// Differs from AddOrUpdateEntry when the menu is full: the last entry is overwritten instead of
// the new one being refused. With a maximum of 3 and 3 entries the result is 2. The head width is
// not measured here.
int MenuClass::AddOrReplaceEntry(const MenuEntryClass& entry)
{
    const int found = FindEntryIndexByName(entry.label.c_str());
    if (found >= 0) {
        mEntries[static_cast<size_t>(found)].CopyFrom(entry);
        ComputeListWidth();
        return found;
    }
    if (GetMaxNumEntries() != -1 && GetNumEntries() >= GetMaxNumEntries()) {
        // With a maximum of 0 there is no last entry to overwrite.
        if (mEntries.empty())
            return -1;
        mEntries.back().CopyFrom(entry);
        IncrementAddCount();
        ComputeListWidth();
        return GetNumEntries() - 1;
    }
    mEntries.push_back(entry);
    IncrementAddCount();
    ComputeListWidth();
    return GetNumEntries() - 1;
}

int MenuClass::FindEntryIndexByName(const char* text) const
{
    const char* wanted = text != nullptr ? text : "";
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].label == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

// Ignores case, unlike FindEntryIndexByName, so "open" finds "Open". The first match wins.
int MenuClass::FindEntryByName(const char* text) const
{
    const char* wanted = text != nullptr ? text : "";
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (IsEqualNoCase(mEntries[i].label.c_str(), wanted))
            return static_cast<int>(i);
    }
    return -1;
}

int MenuClass::FindEntryById(int id) const
{
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

const char* MenuClass::GetEntryName(int i) const
{
    return IsValidIndex(i) ? mEntries[static_cast<size_t>(i)].label.c_str() : "";
}

int MenuClass::GetEntryId(int i) const
{
    return IsValidIndex(i) ? mEntries[static_cast<size_t>(i)].id : -1;
}

int MenuClass::GetEntryLabelLength(int i) const
{
    return IsValidIndex(i) ? static_cast<int>(mEntries[static_cast<size_t>(i)].label.size()) : 0;
}

void MenuClass::CallEntryFunction(int i)
{
    if (!IsValidIndex(i))
        return;
    // Taken first: the callback may change the entries.
    const ObjectCallback callback = mEntries[static_cast<size_t>(i)].callback;
    if (callback != nullptr)
        callback();
}

// An index that is no entry clears the selection and returns false, so the selection never points
// past the entries at the time it is set.
bool MenuClass::SetSelectedIndex(int i)
{
    const bool valid = IsValidIndex(i);
    ObjectClass::SetSelectedIndex(valid ? i : -1);
    return valid;
}

int MenuClass::RemoveEntry(int i)
{
    RemoveRecordEntryAt(mEntries, i);
    // The result is the new list width, not an index. The selection is not moved along with the
    // entries.
    return ComputeListWidth();
}

void MenuClass::SwapEntries(int a, int b)
{
    if (!IsValidIndex(a) || !IsValidIndex(b) || a == b)
        return;
    MenuEntryClass held;
    held.CopyFrom(mEntries[static_cast<size_t>(a)]);
    mEntries[static_cast<size_t>(a)].CopyFrom(mEntries[static_cast<size_t>(b)]);
    mEntries[static_cast<size_t>(b)].CopyFrom(held);
}

// A selection sort by label: "c", "a", "b" becomes "a", "c", "b" and then "a", "b", "c". Entry 0
// takes part, so the label shown on the head can change.
void MenuClass::SortEntries()
{
    const int count = GetNumEntries();
    if (count < 2)
        return;
    for (int i = 0; i < count; ++i) {
        int first = i;
        for (int j = i + 1; j < count; ++j) {
            // CompareNoCase answers 1 when its first text sorts first.
            if (CompareNoCase(mEntries[static_cast<size_t>(j)].label.c_str(),
                              mEntries[static_cast<size_t>(first)].label.c_str()) == 1)
                first = j;
        }
        // When the entry is already in place both indexes are equal and SwapEntries does nothing.
        SwapEntries(i, first);
    }
}

// Must run after a label or the head width changes, since drawing and hit tests both use
// mListWidth. A widest text of 50 gives 51 + 3 = 54, or the head's width if that is larger.
int MenuClass::ComputeListWidth()
{
    if (mEntries.empty()) {
        mListWidth = GetWidth() >= 3 ? GetWidth() : 3;
        return mListWidth;
    }
    int widest = 0;
    for (const MenuEntryClass& entry : mEntries)
        widest = std::max(widest, ::GetTextWidth(entry.label) + 1);
    mListWidth = std::max(widest + 3, GetWidth());
    return mListWidth;
}

void MenuClass::ComputeHeadWidth()
{
    // The text is drawn 3 in from the left edge, so adding 6 leaves 3 on either side: a text of 44
    // makes a head of 50.
    SetWidth(mEntries.empty() ? 6 : ::GetTextWidth(mEntries.front().label) + 6);
}

// ---- Input ----

int MenuClass::Now()
{
    return static_cast<int32_t>(GetLoopClock().GetCalendarSeconds());
}

int MenuClass::GetRowScreenY(int i) const
{
    // Row 0 is the head itself and later rows step towards smaller y. With the head at 200 and a
    // height of 20, row 3 is at 140.
    return GetScreenY() - i * GetHeight();
}

bool MenuClass::IsPointOnRow(int x, int y, int i) const
{
    return IsPointInRect(x, y, GetScreenX(), GetRowScreenY(i), mListWidth, GetHeight());
}

bool MenuClass::HighlightRowAt(int x, int y, int firstRow)
{
    for (int i = firstRow; i < GetNumEntries(); ++i) {
        if (!IsPointOnRow(x, y, i))
            continue;
        // A list row counts as being over the menu, so that OnMouseButton accepts presses and
        // releases on it.
        UpdateWidgetMouseOver(*this, true);
        if (GetSelectedIndex() != i) {
            SetSelectedIndex(i);
            SetNeedsRedraw();
        }
        return true;
    }
    return false;
}

// An open menu is tracked by OnMouseDrag, which knows its rows; a closed one just updates its
// hover. While any widget's list is open, over is false, so no tool tip is set and closed menus do
// not light up.
void MenuClass::OnMouseMotion(int x, int y)
{
    const bool over = IsVisible() && !IsWidgetListOpen() && IsPointOver(x, y);
    if (IsVisible() && GetIsEnabled() && GetWidth() > 0 && GetHeight() > 0) {
        if (GetIsOpen())
            OnMouseDrag(x, y);
        else
            UpdateWidgetMouseOver(*this, over);
    }
    if (over)
        gState->SetToolTipText(GetName());
}

void MenuClass::OnMouseDrag(int x, int y)
{
    if (!GetIsEnabled())
        return;
    if (!GetIsOpen()) {
        // A closed menu reacts just when the pointer crosses its edge, which spares a redraw on
        // each motion.
        const bool over = IsPointOver(x, y);
        if (over == GetIsMouseOver())
            return;
        SetIsMouseOver(over);
        if (!over)
            ObjectClass::SetSelectedIndex(-1);
        SetNeedsRedraw();
        return;
    }
    // On the head the last highlighted row stays chosen, so a press there picks it.
    if (IsPointOver(x, y)) {
        UpdateWidgetMouseOver(*this, true);
        return;
    }
    if (HighlightRowAt(x, y, 1))
        return;
    // The pointer is on neither the head nor a row. The highlight is dropped once, and the list
    // stays open until a press.
    if (GetIsMouseOver()) {
        SetIsMouseOver(false);
        ObjectClass::SetSelectedIndex(-1);
        SetNeedsRedraw();
    }
}

void MenuClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    // Brings hover and highlighted row up to date for this position, because the choices below
    // rely on both.
    OnMouseMotion(x, y);
    if (!GetIsEnabled())
        return;
    const int row = GetSelectedIndex();
    if (event.type == SDL_MOUSEBUTTONUP) {
        if (!GetIsMouseOver())
            return;
        // A release over the menu with no row highlighted, as when the pointer has stayed on the
        // head, chooses nothing and keeps the list open.
        if (!IsValidIndex(row)) {
            SetNeedsRedraw();
            return;
        }
        // The release of the press that opened the list chooses nothing.
        if (mOpenTime == -1 || static_cast<int64_t>(Now()) - mOpenTime < 2)
            return;
        // Closed before the callback runs, so the callback finds the menu shut and whatever it
        // opens is not closed again here.
        SetIsOpen(false);
        CallEntryFunction(row);
        ObjectClass::SetSelectedIndex(-1);
        SetNeedsRedraw();
        return;
    }
    if (event.type != SDL_MOUSEBUTTONDOWN)
        return;
    // A press away from the head and the rows closes the list without choosing.
    if (!GetIsMouseOver()) {
        SetIsOpen(false);
        ObjectClass::SetSelectedIndex(-1);
        SetNeedsRedraw();
        return;
    }
    // A press on an open menu chooses at once; the wait since opening applies to releases. On the
    // head it picks the row highlighted last, or just closes the list if there is none.
    if (GetIsOpen()) {
        SetIsOpen(false);
        if (IsValidIndex(row)) {
            CallEntryFunction(row);
            SetNeedsRedraw();
        }
        ObjectClass::SetSelectedIndex(-1);
        return;
    }
    ++gState->GetInputState().pressCount;
    // Starts the wait for releases. Opened at second 100, the menu ignores releases at 100 and 101
    // and accepts one at 102.
    mOpenTime = Now();
    // Must come before SetIsOpen(true), so that this menu is not among the open widgets being
    // closed.
    CloseAllOpenWidgets();
    SetIsOpen(true);
    ObjectClass::SetSelectedIndex(-1);
    SetNeedsRedraw();
}

// ---- Drawing ----

ColorClass MenuClass::MenuColor(int state, int component)
{
    return SkinColor(kSkinMenu, state, component);
}

void MenuClass::Draw()
{
    if (!IsVisible() || GetWidth() <= 0 || GetHeight() <= 0)
        return;
    // Runs for an open menu too, although the open menu's head and rows are drawn by DrawOverlay.
    ChooseSkinState();
    if (GetIsOpen())
        return;
    // Hover is tested first, so a menu marked as hovered gets the hover colours even when it is
    // disabled.
    const int state = GetIsMouseOver() ? kSkinMouseOver : GetIsEnabled() ? kSkinDefault : kSkinInactive;
    DrawMenuBoxColor(GetX(), GetY(), GetWidth(), GetHeight(), MenuColor(state, kSkinBody),
                     MenuColor(state, kSkinBorder));
    const char* label = GetEntryName(0);
    if (label[0] != '\0')
        DrawTextColor(label, GetX() + 3, GetY() + GetTextOffsetY(), MenuColor(state, kSkinText), GetFontKind());
}

void MenuClass::DrawOverlay()
{
    if (!IsVisible() || GetWidth() <= 0 || GetHeight() <= 0 || !GetIsOpen())
        return;
    // Screen coordinates, unlike Draw, and the same ones IsPointOnRow tests, so the drawn rows and
    // the clickable rows match.
    const int x = GetScreenX();
    const int y = GetScreenY();
    const int height = GetHeight();
    DrawMenuBoxColor(x, y, GetWidth(), height, MenuColor(kSkinMouseOver, kSkinBody),
                     MenuColor(kSkinMouseOver, kSkinBorder));
    const char* head = GetEntryName(0);
    if (head[0] != '\0')
        DrawTextColor(head, x + 3, y + GetTextOffsetY(), MenuColor(kSkinSelected, kSkinText), GetFontKind());
    // Starts at 1 because entry 0 is the head, already drawn above; OnMouseDrag skips it in the
    // same way.
    for (int i = 1; i < GetNumEntries(); ++i) {
        const int rowY = GetRowScreenY(i);
        const int state = i == GetSelectedIndex() ? kSkinSelectedMouseOver : kSkinDefault;
        DrawRaisedBoxColor(x, rowY, mListWidth, height, MenuColor(state, kSkinBody), MenuColor(state, kSkinBorder));
        DrawTextColor(GetEntryName(i), x + 3, rowY + GetTextOffsetY(), MenuColor(state, kSkinText), GetFontKind());
    }
}
