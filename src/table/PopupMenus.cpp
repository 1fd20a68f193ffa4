// The pop-up menu list's life cycle and the three operations every menu builder uses.
#include "table/PopupMenus.h"

#include "core/State.h"
#include "table/TableHooks.h"
#include "table/TableMenus.h"
#include "table/ZoneMenus.h"

#include <algorithm>
#include <deque>

namespace {

// Every function here works on this one list in the state, where a menu's index is its number.
// Appending to a deque leaves references to earlier menus valid; clearing it in BuildAllPopupMenus
// ends them all.
std::deque<PopupMenu>& Menus()
{
    return gState->GetPopupState().menus;
}

}  // namespace

int ShownPopupRows(const PopupMenu& menu)
{
    const int count = static_cast<int>(menu.entries.size());
    // A limit of -1 means no limit: with 12 entries, limit 3 shows 3, limit 20 shows 12, and -2
    // shows 0.
    if (menu.rowLimit != -1 && menu.rowLimit < count)
        return std::max(menu.rowLimit, 0);
    return count;
}

void BuildAllPopupMenus()
{
    Menus().clear();
    gTableHooks.ClearPopupMenus();
    BuildTableMenus();
    BuildZoneViewerCardMenu();
    BuildPlayerZoneMenu();
    BuildSharedZoneMenu();
    BuildStatMenus();
    // Shown only after every builder has run, because entries are still added to a menu after its
    // creation.
    for (const PopupMenu& menu : Menus())
        gTableHooks.ShowPopupMenu(menu);
}

void BuildTableMenus()
{
    BuildCountMenus();
    BuildTableCardMenu();
}

int CreatePopupMenu(MenuPopCallback callback)
{
    std::deque<PopupMenu>& menus = Menus();
    PopupMenu& menu = menus.emplace_back();
    // The first menu after a clear is 0. FindPopupMenu indexes by this number, so menus must not
    // be removed singly or reordered.
    menu.id = static_cast<int>(menus.size()) - 1;
    menu.callback = callback;
    return menu.id;
}

namespace {

void AddEntry(const char* label, int value, int kind)
{
    // Only the newest menu takes entries, so a builder must create its submenus before the parent
    // that lists them.
    if (!Menus().empty())
        Menus().back().entries.push_back({label, value, kind});
}

}  // namespace

void AddPopupMenuEntry(const char* label, int value)
{
    AddEntry(label, value, kMenuPopCommand);
}

void AddPopupSubmenuEntry(const char* label, int menu)
{
    AddEntry(label, menu, kMenuPopSubmenu);
}

void SetPopupMenuForKind(int kind, int menu)
{
    PopupState& popups = gState->GetPopupState();
    if (kind >= 0 && kind < PopupState::kNumPopupKinds)
        popups.popupMenuByKind[kind] = menu;
}

PopupMenu* FindPopupMenu(int menu)
{
    std::deque<PopupMenu>& menus = Menus();
    return menu >= 0 && menu < static_cast<int>(menus.size()) ? &menus[static_cast<size_t>(menu)] : nullptr;
}
