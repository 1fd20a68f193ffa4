// The table area of the game window.
#include "screens/TableArea.h"

// Least forms: the table and the zone viewers arrive with the table area.
void BuildTableToolButtons(ViewportClass* centre) {}
void BuildZoneViewerBelowTable(ViewportClass* zonePane) {}
void BuildRightAreaZoneViewer(ViewportClass* zonesPage) {}
