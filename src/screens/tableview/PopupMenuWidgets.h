// The pop-up menu widgets that show the table's menus (table/PopupMenus.h), kept in the state's
// pop-up list under the table's menu numbers.
#pragma once

struct PopupMenu;

// Replaces the state's pop-up list with an empty one: no menu, none open.
void ClearPopupMenuWidgets();
// The widget of menu number menu.id, appended when there is none, takes menu's callback, rows and
// row limit. Rows of the same kinds as before are relabelled in place; other rows replace the old.
void ShowPopupMenuWidget(const PopupMenu& menu);
