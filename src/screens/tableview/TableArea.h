// The table area of the game window: the table view with its tool bars, and the zone viewers.
#pragma once

class MenuClass;
class PluginClass;
class ViewportClass;

// A standard button or bar of the table's tool rows: the line height of font kind 1 plus 4.
inline constexpr int kTableToolBarHeight = 14;

// A menu of the tool row: its head, then the plug-in's card functions (their apply actions, on the
// selected cards) or its general functions, each as its button would run it.
MenuClass* AddFunctionMenu(ViewportClass* centre, int x, int y, const char* head, const PluginClass& plugin,
                           bool cardFunctions);

// The table view, the tool bar above it and the function-button bar below it.
void BuildTableToolButtons(ViewportClass* centre);
// The zone viewer under the table with its shared-zone tabs, player selector and zone tabs.
void BuildZoneViewerBelowTable(ViewportClass* zonePane);
// The right area's "Zones" page: the same controls as columns over the second zone viewer.
void BuildRightAreaZoneViewer(ViewportClass* zonesPage);
