// Placeholder builders, replaced by the table and seat menus.
#include "table/TableMenus.h"

void BuildCountMenus() {}
void BuildTableCardMenu() {}
void BuildStatMenus() {}
void RefreshRecentDeckMenus() {}
