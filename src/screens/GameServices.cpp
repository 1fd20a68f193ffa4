// What the game model asks of the screens. The seat panels, player selectors and zone panels
// arrive with the game screens; until then there is nothing to refresh there.
#include "game/GameServices.h"

#include "table/ZoneView.h"

void RefreshPlayerSelectors() {}  // Least form: arrives with the game screens.

void RefreshSeats() {}  // Least form: arrives with the game screens.

void RefreshZoneVisibilityButtons() {}  // Least form: arrives with the game screens.

void RefreshDeckCountLabels() {}  // Least form: arrives with the game screens.

void RefreshZoneViewers()
{
    RefreshBothZoneViewers();
}

void RefreshZonePanels() {}  // Least form: arrives with the game screens.

void RefreshUnseenGameChatCount() {}  // Least form: arrives with the game tab's label.

void RefreshPlayerPanels() {}  // Least form: arrives with the game screens.

void LayoutSeatPanels(int /*count*/) {}  // Least form: arrives with the game screens.

void ShowGameConnectionWidgets(bool /*shown*/) {}  // Least form: arrives with the game window's buttons.
