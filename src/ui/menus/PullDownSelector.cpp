// The pull-down selector: finding and choosing entries, the list's placement, input and drawing.
#include "ui/menus/PullDownSelector.h"

#include "core/FontKinds.h"
#include "core/State.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Draw.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/WidgetTree.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Runs a choice box whose current choice is whatever entry stands at index 0. The mouse handlers
// turn the pointer into a hover flag and a highlighted row, kept as the selected index, and
// OnMouseButton acts on those two. A choice goes through SelectHighlighted, which moves the entry
// to the front, and then CallChoiceCallbacks, so the change callback already finds the new choice
// at index 0. Draw paints the closed head and DrawOverlay the open list, with GetRowScreenY
// placing its rows.
constexpr int kMinDrawnWidth = 20;

}  // namespace

PullDownSelectorClass::PullDownSelectorClass()
{
    SetIsMouseOver(false);
    SetIsOpen(false);
    // The qualified name calls ObjectClass's own setter, whatever a derived class declares under
    // that name.
    ObjectClass::SetSelectedIndex(-1);
    SetFontKind(1);
    SetIsEnabled(true);
    SetOpenTime(0);
    SetTextOffset(GetTextOffsetX(), 3);
    SetIsMenu(true);
}

PullDownSelectorClass::~PullDownSelectorClass() = default;

void PullDownSelectorClass::Setup(ObjectClass* parent, int x, int y, int width, int height,
                                  ObjectCallback changeCallback)
{
    PlaceInParent(parent, x, y, width, height);
    SetChangeCallback(changeCallback);
}

// ---- Entries ----

int PullDownSelectorClass::FindOrAddEntry(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return -1;
    const int found = FindEntryByName(text);
    if (found >= 0)
        return found;
    MenuEntryClass entry;
    entry.label = text;
    entry.id = GetEntryCounter();
    const int index = AddOrReplaceEntry(entry);
    SetIsMouseOver(false);
    return index;
}

void PullDownSelectorClass::SelectEntry(int i)
{
    // Entry 0 is already the current choice. Returning here also leaves the selected index alone,
    // which CallChoiceCallbacks relies on.
    if (!IsValidIndex(i) || i == 0)
        return;
    // The entry is copied before RemoveEntry takes the original out. Choosing index 2 of A, B, C,
    // D gives C, A, B, D.
    MenuEntryClass chosen;
    chosen.CopyFrom(mEntries[static_cast<size_t>(i)]);
    RemoveEntry(i);
    mEntries.push_front(chosen);
    ComputeListWidth();
    // The move has shifted the rows, so the old index would now point at a different entry.
    ObjectClass::SetSelectedIndex(-1);
    SetIsMouseOver(false);
    SetNeedsRedraw();
}

void PullDownSelectorClass::SelectEntryByName(const char* text)
{
    const int index = FindOrAddEntry(text);
    if (IsValidIndex(index))
        SelectEntry(index);
}

void PullDownSelectorClass::SelectHighlighted()
{
    SelectEntry(GetSelectedIndex());
}

// ---- Input ----

int PullDownSelectorClass::GetRowScreenY(int i) const
{
    const int count = GetNumEntries();
    const int height = GetHeight();
    const int y = GetScreenY();
    const int screenHeight = gState->GetScreenHeight();
    // Here y grows upwards, so subtracting goes down the screen. Five rows of 20 need 100: a head
    // at y 300 puts row 2 below it at 260, while a head at 60 in a window 600 high puts it above
    // at 100. In a window 120 high neither side has room, and the rows run from 100 down to 20.
    if (count * height <= y)
        return y - i * height;
    if (count * height <= screenHeight - y)
        return y + i * height;
    return screenHeight - (i + 1) * height;
}

void PullDownSelectorClass::OnMouseMotion(int x, int y)
{
    // Being enabled is not asked for, so a disabled box still shows its tooltip; an open widget
    // list holds it back.
    const bool over = IsVisible() && !IsWidgetListOpen() && IsPointOver(x, y);
    if (GetIsEnabled()) {
        if (GetIsOpen())
            OnMouseDrag(x, y);
        else
            UpdateWidgetMouseOver(*this, IsPointOver(x, y));
    }
    if (over)
        gState->SetToolTipText(GetName());
}

void PullDownSelectorClass::OnMouseDrag(int x, int y)
{
    if (!GetIsEnabled())
        return;
    if (!GetIsOpen()) {
        UpdateWidgetMouseOver(*this, IsPointOver(x, y));
        // A closed box keeps no highlighted row, so a later release cannot choose one left over
        // from an earlier opening.
        ObjectClass::SetSelectedIndex(-1);
        return;
    }
    if (HighlightRowAt(x, y, 0))
        return;
    // The pointer is on no row. Dropping the hover flag is what makes a press here count as one
    // outside the list.
    SetNeedsRedraw();
    SetIsMouseOver(false);
    ObjectClass::SetSelectedIndex(-1);
}

void PullDownSelectorClass::CallChoiceCallbacks()
{
    // Only row 0 keeps its index through SelectHighlighted: the current choice chosen again.
    if (IsSelectedIndexValid())
        CallEntryFunction(0);
    // Called even when the current choice was chosen again, so the callback is no proof that entry
    // 0 changed.
    if (ObjectCallback change = GetChangeCallback())
        change();
}

void PullDownSelectorClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    // Brings hover and highlighted row up to this event's position, since the tests below read
    // them rather than x and y.
    OnMouseDrag(x, y);
    if (!GetIsEnabled() || GetNumEntries() == 0)
        return;
    const bool wasOpen = GetIsOpen();
    // A list opened in second 100 ignores a release in second 100 and takes one from second 101
    // on. On a closed box OnMouseDrag has just set the row to -1, so no choice can follow.
    if (event.type == SDL_MOUSEBUTTONUP) {
        gState->SetToolTipText("");
        // A release in the second of the opening press leaves the list open for a second click.
        if (GetIsMouseOver() && IsSelectedIndexValid() && static_cast<int64_t>(Now()) - GetOpenTime() >= 1) {
            SetIsOpen(false);
            SelectHighlighted();
            CallChoiceCallbacks();
        }
        if (GetIsMouseOver())
            SetNeedsRedraw();
    } else if (event.type == SDL_MOUSEBUTTONDOWN) {
        gState->SetToolTipText("");
        if (GetIsMouseOver())
            ++gState->GetInputState().pressCount;
        // A press with this flag set can still close this list or choose from it, but cannot open
        // it.
        const bool leftPressWhileListOpen = gState->GetInputState().isLeftPressWhileListOpen;
        if (GetIsOpen() && !GetIsMouseOver()) {
            SetIsOpen(false);
            SetNeedsRedraw();
        } else if (GetIsOpen()) {
            SetIsOpen(false);
            SelectHighlighted();
            CallChoiceCallbacks();
            SetNeedsRedraw();
        } else if (GetIsMouseOver() && GetNumEntries() > 1) {
            if (!leftPressWhileListOpen) {
                // Comes before SetIsOpen so that closing the open widgets cannot undo this
                // opening.
                CloseAllOpenWidgets();
                // The release branch measures its one second from this time.
                SetOpenTime(Now());
                SetIsOpen(true);
                SetNeedsRedraw();
            }
        } else if (GetIsMouseOver() && !leftPressWhileListOpen) {
            SetIsOpen(true);
        }
    }
    // One test covers the ways of closing above; a box that was closed all along leaves the
    // mouse-down state as it is.
    if (wasOpen && !GetIsOpen())
        gState->SetIsMouseDown(false);
}

// ---- Drawing ----

void PullDownSelectorClass::Draw()
{
    // While open, the head is left out because DrawOverlay draws the current choice as row 0.
    if (!IsVisible() || GetWidth() <= 0 || GetHeight() <= 0 || GetIsOpen())
        return;
    const int width = std::max(GetWidth(), kMinDrawnWidth);
    // A box with a single entry looks inactive even when enabled, as there is nothing else to
    // choose.
    const int state = !GetIsEnabled() || GetNumEntries() <= 1 ? kSkinInactive
                      : GetIsMouseOver()                      ? kSkinMouseOver
                                                              : kSkinDefault;
    const ColorClass body = MenuColor(state, kSkinBody);
    const ColorClass border = MenuColor(state, kSkinBorder);
    const ColorClass text = MenuColor(state, kSkinText);
    SetOwnColor(0, body);
    SetOwnColor(1, border);
    SetOwnColor(4, text);
    SetSkinState(state);
    DrawMenuBoxColor(GetX(), GetY(), width, GetHeight(), body, border);
    const char* label = GetEntryName(0);
    if (label[0] == '\0')
        return;
    std::string shown;
    CutTextToWidth(GetFontKind(), width, label, shown);
    DrawTextColor(shown.c_str(), GetX() + 3, GetY() + GetTextOffsetY(), text, GetFontKind());
}

void PullDownSelectorClass::DrawOverlay()
{
    if (!IsVisible() || !GetIsOpen())
        return;
    const int x = GetScreenX();
    for (int i = 0; i < GetNumEntries(); ++i) {
        const int rowY = GetRowScreenY(i);
        const int state = GetIsMouseOver() && i == GetSelectedIndex() ? kSkinMouseOver : kSkinDefault;
        // Rows take the list's width instead of the head's, and their labels are drawn uncut.
        DrawRaisedBoxColor(x, rowY, GetListWidth(), GetHeight(), MenuColor(state, kSkinBody),
                           MenuColor(state, kSkinBorder));
        const char* label = GetEntryName(i);
        if (label[0] != '\0')
            DrawTextColor(label, x + 3, rowY + GetTextOffsetY(), MenuColor(kSkinSelected, kSkinText), GetFontKind());
    }
}
