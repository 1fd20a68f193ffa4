// What the game model asks of the screens. The seat panels and player selectors arrive with the
// game screens; until then there is nothing to refresh there. The zone panels' refreshers are in
// screens/PanelRefreshers.cpp, the zone viewers' in screens/TableCallbacks.cpp.
#include "game/GameServices.h"

void RefreshPlayerSelectors() {}  // Least form: arrives with the game screens.

void RefreshSeats() {}  // Least form: arrives with the game screens.

void RefreshUnseenGameChatCount() {}  // Least form: arrives with the game tab's label.

void LayoutSeatPanels(int /*count*/) {}  // Least form: arrives with the game screens.

void ShowGameConnectionWidgets(bool /*shown*/) {}  // Least form: arrives with the game window's buttons.
