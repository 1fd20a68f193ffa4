// The zone menus (player zone, kind 3; shared zone, kind 5) with their move, reveal and
// visibility branches, and the zone viewer card menu (kind 4).
#pragma once

void BuildPlayerZoneMenu();
void BuildSharedZoneMenu();
void BuildZoneViewerCardMenu();
// Fit the "Reveal to" submenu of the player / shared zone menu to the game's players, right
// before a zone tab opens that menu.
void LabelPlayerZoneRevealToMenu();
void LabelSharedZoneRevealToMenu();
// The "Shuffle Zone" menu of the table menu: shuffles the local player's game zone, announced.
void ShuffleYourZoneFromMenu(int zone);
