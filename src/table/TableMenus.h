// The table menu (general functions, "Draw X", "Roll X Dice", "Shuffle Zone"), the table card menu
// and the seat menus with their statistics and recent decks.
#pragma once

// The draw, roll and shuffle menus and the table menu (kind 1).
void BuildCountMenus();
// The send-to zone lists, the counter menus and the table card menu (kind 2).
void BuildTableCardMenu();
// The recent-deck menus, the statistic number menus and the ten seat menus (kinds 11 to 20).
void BuildStatMenus();
// Refills the ten recent-deck menus from the recent deck list, keeping their numbers.
void RefreshRecentDeckMenus();
