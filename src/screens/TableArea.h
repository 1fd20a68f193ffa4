// The table area of the game window: the table view with its tool bars, and the zone viewers.
#pragma once

class ViewportClass;

// The table view, the tool bar above it and the function-button bar below it.
void BuildTableToolButtons(ViewportClass* centre);
// The zone viewer under the table with its shared-zone tabs, player selector and zone tabs.
void BuildZoneViewerBelowTable(ViewportClass* zonePane);
// The right area's "Zones" page: the same controls as columns over the second zone viewer.
void BuildRightAreaZoneViewer(ViewportClass* zonesPage);
