// What the game model asks of the screens. The seat panels, player selectors, zone panels and
// viewers arrive with the game screens; until then there is nothing to refresh.
#include "game/GameServices.h"

void RefreshPlayerSelectors() {}

void RefreshSeats() {}

void RefreshZoneVisibilityButtons() {}

void RefreshDeckCountLabels() {}

void RefreshZoneViewers() {}

void RefreshZonePanels() {}
