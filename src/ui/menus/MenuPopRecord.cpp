// The list of pop-up menus: adding, finding, closing, and passing input and drawing to the open one;
// the state taking a new list; opening a menu at the mouse.
#include "ui/menus/MenuPopRecord.h"

#include "core/LoopClock.h"
#include "core/State.h"
#include "ui/draw/DrawBatch.h"
#include "ui/draw/Redraw.h"

#include <cstdio>

// Keeps a list of pop-up menus in which the one opened at the mouse is singled out by id, not by
// index. OpenPopupMenuAtMouse looks up a menu number by kind, stores it as the open id, then sets
// the flags and position of the entry that carries it. Input, drawing and placement calls each
// resolve that id again through GetOpenIndex and GetPopup, so they do nothing when no entry
// matches. The open id and a menu's own open flag are set separately, and opening or closing has
// to deal with both.
MenuPopRecordClass::MenuPopRecordClass()
{
    SetDefaults();
}

void MenuPopRecordClass::SetDefaults()
{
    SetEntryCounter(0);
    // AddPopup reads -1 as no maximum; any other value, 0 included, is a real limit.
    SetMaxNumEntries(-1);
    mOpenId = -1;
    mOpenTime = -1;
}

void MenuPopRecordClass::Print()
{
    std::printf("MenuPopRecordClass::Print NumEntries:%d\n", GetNumEntries());
    for (size_t i = 0; i < mEntries.size(); ++i) {
        MenuPopClass& popup = mEntries[i];
        // A pop-up without rows is skipped but still counted, so the printed number is the
        // pop-up's index in the list.
        if (const MenuPopEntryClass* first = popup.GetEntry(0))
            std::printf("%d. %s\n", static_cast<int>(i), first->label.c_str());
    }
    std::fflush(stdout);
}

int MenuPopRecordClass::AddPopup(const MenuPopClass& popup)
{
    // With a maximum of 3, the third menu goes in at index 2 and a fourth is turned away.
    if (GetMaxNumEntries() != -1 && GetNumEntries() >= GetMaxNumEntries())
        return -1;
    mEntries.emplace_back();
    mEntries.back().AssignFrom(popup);
    // Set on the stored copy and after AssignFrom, so that the copy's list is this one whatever it
    // was copied from.
    mEntries.back().SetList(this);
    IncrementAddCount();
    return GetNumEntries() - 1;
}

int MenuPopRecordClass::FindIndexById(int id) const
{
    // With duplicate ids the lowest index wins. An open id of -1 finds nothing only as long as no
    // pop-up has -1 as its own id.
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].GetId() == id)
            return static_cast<int>(i);
    }
    return -1;
}

int MenuPopRecordClass::GetIndexFromId(int id) const
{
    return FindIndexById(id);
}

int MenuPopRecordClass::GetOpenIndex() const
{
    return FindIndexById(mOpenId);
}

void MenuPopRecordClass::CloseAll()
{
    for (MenuPopClass& popup : mEntries)
        popup.Close();
}

bool MenuPopRecordClass::IsAnyOpen() const
{
    for (const MenuPopClass& popup : mEntries) {
        if (popup.GetIsOpen())
            return true;
    }
    return false;
}

void MenuPopRecordClass::FindRowAt(int x, int y, int& id, int& row) const
{
    id = -1;
    row = -1;
    for (const MenuPopClass& popup : mEntries) {
        if (!popup.GetIsOpen() || !popup.ContainsPoint(x, y))
            continue;
        const int found = popup.GetRowAt(x, y);
        // An open menu can hold the point without having a row there; the search then goes on to
        // the next one.
        if (found != -1) {
            id = popup.GetId();
            row = found;
            return;
        }
    }
}

void MenuPopRecordClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    // Without an open menu the index is -1, for which GetPopup gives null, and the event is
    // dropped.
    if (MenuPopClass* popup = GetPopup(GetOpenIndex()))
        popup->OnMouseButton(event, x, y);
}

void MenuPopRecordClass::OnMouseMotion(int x, int y)
{
    if (MenuPopClass* popup = GetPopup(GetOpenIndex()))
        popup->OnMouseMotion(x, y);
}

void MenuPopRecordClass::OnMouseDrag(int x, int y)
{
    if (MenuPopClass* popup = GetPopup(GetOpenIndex()))
        popup->OnMouseDrag(x, y);
}

void MenuPopRecordClass::DrawOpen()
{
    MenuPopClass* popup = GetPopup(GetOpenIndex());
    if (popup == nullptr)
        return;
    // Pop-ups are placed in window coordinates.
    SetDrawViewport(0, 0, gState->GetScreenWidth(), gState->GetScreenHeight());
    popup->Draw();
}

bool MenuPopRecordClass::OpenFitsOnScreen() const
{
    const MenuPopClass* popup = GetPopup(GetOpenIndex());
    return popup == nullptr || popup->FitsOnScreen();
}

void MenuPopRecordClass::SetOpenOpensLeft(bool opensLeft)
{
    if (MenuPopClass* popup = GetPopup(GetOpenIndex()))
        popup->SetOpensLeft(opensLeft);
}

void MenuPopRecordClass::CloseOpen()
{
    MenuPopClass* popup = GetPopup(GetOpenIndex());
    if (popup != nullptr && popup->GetIsOpen())
        popup->ClearOpen();
}

void ReplacePopupMenus(StateClass& state, MenuPopRecordClass* menus)
{
    // Pointers to the old list, or to menus inside it, must not be used after this call.
    ReplaceStateObject(state.GetOwnedObjects().popupMenus, menus);
}

void OpenPopupMenuAtMouse(int kind)
{
    MenuPopRecordClass* menus = gState->GetPopupMenus();
    PopupState& popups = gState->GetPopupState();
    // Whoever may not open one gets no menu, and asking closes the open one.
    if ((menus != nullptr && !menus->MayOpen()) || kind == 0) {
        if (menus != nullptr) {
            menus->SetOpenId(-1);
            menus->CloseAll();
        }
        return;
    }
    // The range test has to come before the table read, because kind is the table's index.
    if (kind < 0 || kind >= PopupState::kNumPopupKinds || popups.popupMenuByKind[kind] == -1)
        return;
    gState->SetToolTipText("");
    if (menus == nullptr) {
        SetNeedsRedraw();
        return;
    }
    // Stored before GetOpenIndex is called, since that searches by this id.
    menus->SetOpenId(popups.popupMenuByKind[kind]);
    menus->SetOpenTime(static_cast<int32_t>(GetLoopClock().GetCalendarSeconds()));
    MenuPopClass* menu = menus->GetPopup(menus->GetOpenIndex());
    const InputState& input = gState->GetInputState();
    // A right click inside the open menu leaves it where it is.
    if (menu != nullptr && menu->GetIsOpen() && menu->TreeContainsPoint(input.mouseX, input.mouseY))
        return;
    popups.lastPopupKind = kind;
    if (menu != nullptr) {
        // This goes over the chosen menu too, so its own open flag can only be set afterwards.
        menus->CloseAll();
        menu->SetIsMouseOver(false);
        menu->SetHighlightedRow(-1);
        menu->SetIsOpen(true);
        menu->SetIsRoot(true);
        int x = input.mouseX + 1;
        const int y = input.mouseY + 2;
        // With a screen 800 wide, a menu 150 wide and the mouse at 700, 701 + 150 passes the edge,
        // so x becomes 549 and the menu ends just left of the mouse.
        if (x + menu->GetWidth() > gState->GetScreenWidth())
            x = input.mouseX - menu->GetWidth() - 1;
        const int height = MenuPopClass::GetRowHeight() * menu->GetNumEntries();
        // The menu hangs below its corner and never leaves the window's bottom edge.
        menu->SetX(x);
        menu->SetY(MenuPopClass::KeepAboveWindowBottom(y, height));
        menu->SetHeight(height);
    }
    SetNeedsRedraw();
}

void ClearOpenPopupHighlight()
{
    MenuPopRecordClass* menus = gState->GetPopupMenus();
    if (MenuPopClass* menu = menus == nullptr ? nullptr : menus->GetPopup(menus->GetOpenIndex()))
        menu->SetHighlightedRow(-1);
}
