// The game table's pop-up menus: every menu, with all its submenus, is built ahead of time into
// the state's one list (at start-up and with every plug-in); a right click only picks which ready
// menu opens at the mouse (OpenPopupMenuAtMouse, ui/MenuPopRecord.h).
#pragma once

#include "ui/MenuPop.h"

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

// Deletes the list (it owns its menus), makes an empty one and runs every builder.
void BuildAllPopupMenus();
// The table menu with its count submenus, then the table card menu.
void BuildTableMenus();

// Appends a closed, empty menu with callback; the following entry calls add to it. Its number,
// or -1 when there is no list.
int CreatePopupMenu(MenuPopCallback callback);
// Appends an action entry (the value goes to the callback) / a submenu entry (opening menu
// number) to the menu created last. Nothing without a list or when that menu is full.
void AddPopupMenuEntry(const char* label, int value);
void AddPopupSubmenuEntry(const char* label, int menu);
// Stores menu number under kind (0 to 20); other kinds are ignored.
void SetPopupMenuForKind(int kind, int menu);
// The menu with that number in the list; null when there is none.
MenuPopClass* FindPopupMenu(int menu);
