// The game table's pop-up menus: every menu, with all its submenus, is described ahead of time as
// plain data (at start-up and with every plug-in) and shown by the screens as menus of the same
// numbers; a right click only picks which ready menu opens at the mouse (OpenPopupMenuAtMouse,
// ui/menus/MenuPopRecord.h).
#pragma once

#include "core/StateSettings.h"
#include "ui/menus/MenuPop.h"

// The number of rows menu shows: its row count, or its row limit when that is set and smaller.
int ShownPopupRows(const PopupMenu& menu);

// Pop-up kinds: the slots of the state's table of menu numbers by kind.
enum PopupKind {
    kPopupClose = 0,
    kPopupTable = 1,
    kPopupTableCard = 2,
    kPopupPlayerZone = 3,
    kPopupZoneViewerCard = 4,
    kPopupSharedZone = 5,
    kPopupTurnControls = 10,  // no menu
    kPopupFirstSeat = 11,     // seat s is kind 11 + s
};

// Empties the list, runs every builder and has the screens show the new menus in place of the old.
void BuildAllPopupMenus();
// The table menu with its count submenus, then the table card menu.
void BuildTableMenus();

// Appends an empty menu with callback; the following entry calls add to it. Its number.
int CreatePopupMenu(MenuPopCallback callback);
// Appends an action entry (the value goes to the callback) / a submenu entry (opening menu
// number) to the menu created last; nothing before the first menu.
void AddPopupMenuEntry(const char* label, int value);
void AddPopupSubmenuEntry(const char* label, int menu);
// Stores menu number under kind (0 to 20); other kinds are ignored.
void SetPopupMenuForKind(int kind, int menu);
// The menu with that number in the list; null when there is none.
PopupMenu* FindPopupMenu(int menu);
