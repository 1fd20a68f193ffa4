// What the game model asks of the screens. The seat panels, player selectors, zone panels and
// viewers arrive with the game screens; until then there is nothing to refresh.
#include "game/GameServices.h"

void RefreshPlayerSelectors() {}  // Least form: arrives with the game screens.

void RefreshSeats() {}  // Least form: arrives with the game screens.

void RefreshZoneVisibilityButtons() {}  // Least form: arrives with the game screens.

void RefreshDeckCountLabels() {}  // Least form: arrives with the game screens.

void RefreshZoneViewers() {}  // Least form: arrives with the game screens.

void RefreshZonePanels() {}  // Least form: arrives with the game screens.

void RefreshPlayerPanels() {}  // Least form: arrives with the game screens.

void LayoutSeatPanels(int /*count*/) {}  // Least form: arrives with the game screens.

void ShowGameConnectionWidgets(bool /*shown*/) {}  // Least form: arrives with the game window's buttons.
