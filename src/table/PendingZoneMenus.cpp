// Placeholder builders, replaced by the zone menus.
#include "table/ZoneMenus.h"

#include "game/GameShortcuts.h"
#include "table/Shuffles.h"

void BuildPlayerZoneMenu() {}
void BuildSharedZoneMenu() {}
void BuildZoneViewerCardMenu() {}
void LabelPlayerZoneRevealToMenu() {}
void LabelSharedZoneRevealToMenu() {}

void ShuffleYourZoneFromMenu(int zone)
{
    ShuffleZone(YourId(), zone, true);
}
