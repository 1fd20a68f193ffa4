// The game's hooks: the game window's panels, seats, status line and reveal windows, the table and
// the zone views, the notice of moved cards and the card lines, the statistics and the lobby.
#include "game/GameHooks.h"

#include "app/ProgramHooks.h"
#include "prefs/BotPreferences.h"
#include "prefs/Preferences.h"
#include "screens/GameChangeFollower.h"
#include "screens/GamePanels.h"
#include "screens/HostJoinWindows.h"
#include "screens/PanelRefreshers.h"
#include "screens/RevealWindows.h"
#include "screens/SeatPanels.h"
#include "screens/StatusLines.h"
#include "screens/TableCallbacks.h"
#include "screens/TurnAndPhaseLabels.h"
#include "server/LobbyActions.h"
#include "server/LobbyHooks.h"
#include "table/TablePlayHooks.h"

namespace {

// A change the game applied: the table draws it and writes its lines, then the panels follow.
void FollowGameChangeEverywhere(const GameChange& change)
{
    FollowGameChange(change);
    FollowGameChangeInPanels(change);
}

}  // namespace

void InstallGameHooks()
{
    gGameHooks.RefreshDeckCountLabels = RefreshDeckCountLabels;
    gGameHooks.RefreshZonePanels = RefreshZonePanels;
    gGameHooks.RefreshZoneViewers = RefreshZoneViewers;
    gGameHooks.RefreshZoneVisibilityButtons = RefreshZoneVisibilityButtons;
    gGameHooks.GameChanged = FollowGameChangeEverywhere;
    gGameHooks.RefreshTurnAndPhaseLabels = RefreshTurnAndPhaseLabels;
    InstallLobbyHooks();
    gLobbyActionHooks.ReadBotSettings = ReadBotPreferences;
    gLobbyActionHooks.SavePreferences = SavePreferences;
    gLobbyActionHooks.SetServerStatusLine = SetServerStatusLine;

    gGameHooks.RefreshSeats = RefreshSeats;
    gGameHooks.RefreshPlayerSelectors = RefreshPlayerSelectors;
    gGameHooks.HideSeatStatusWidgets = HideSeatStatusWidgets;
    gGameHooks.LayoutSeatPanels = LayoutSeatPanels;
    gGameHooks.RefreshPlayerPanels = RefreshPlayerPanels;
    gGameHooks.SetGameStatusLine = SetGameStatusLine;
    gGameHooks.SetGameStatusText = SetGameStatusText;
    gGameHooks.ShowGameConnectionWidgets = ShowGameConnectionWidgets;
    gGameHooks.CloseHostJoinWindows = CloseHostJoinWindows;
    gGameHooks.KeepJoinedGameAddress = KeepJoinedGameAddress;
    gGameHooks.RefreshUnseenGameChatCount = RefreshUnseenGameChatCount;
    gGameHooks.SpinGameActivityIndicator = SpinGameActivityIndicator;
    gGameHooks.IsRevealWindowShown = IsRevealWindowShown;
    gGameHooks.ShowRevealWindow = ShowRevealWindow;
    gGameHooks.RevealWindowClosed = RevealWindowClosed;
    gGameHooks.PlaceRevealWindows = PlaceRevealWindows;
    gGameHooks.SetupRevealWindow = SetupRevealWindow;
}
