// Placeholder builders, replaced by the zone menus.
#include "table/ZoneMenus.h"

void BuildPlayerZoneMenu() {}
void BuildSharedZoneMenu() {}
void BuildZoneViewerCardMenu() {}
void LabelPlayerZoneRevealToMenu() {}
void LabelSharedZoneRevealToMenu() {}
