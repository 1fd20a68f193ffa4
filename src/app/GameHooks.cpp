// The game's hooks: the game window's panels.
#include "game/GameHooks.h"

#include "app/ProgramHooks.h"
#include "screens/PanelRefreshers.h"
#include "screens/TableCallbacks.h"

void InstallGameHooks()
{
    gGameHooks.RefreshDeckCountLabels = RefreshDeckCountLabels;
    gGameHooks.RefreshZonePanels = RefreshZonePanels;
    gGameHooks.RefreshZoneViewers = RefreshZoneViewers;
    gGameHooks.RefreshZoneVisibilityButtons = RefreshZoneVisibilityButtons;
}
