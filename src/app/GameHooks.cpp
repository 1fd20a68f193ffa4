// The game's hooks: the game window's panels, the table and the zone views, table play's moves and
// lines, the statistics and the lobby.
#include "game/GameHooks.h"

#include "app/ProgramHooks.h"
#include "core/State.h"
#include "screens/PanelRefreshers.h"
#include "screens/TableCallbacks.h"
#include "server/LobbyActions.h"
#include "server/LobbyLink.h"
#include "table/CardDrawing.h"
#include "table/CardLogLines.h"
#include "table/CardViews.h"
#include "table/PutInZone.h"
#include "table/PutOnTable.h"
#include "table/RevealedView.h"
#include "table/Statistics.h"
#include "table/TableMarkings.h"
#include "table/TableView.h"
#include "table/TurnAndPhase.h"

void InstallGameHooks()
{
    gGameHooks.RefreshDeckCountLabels = RefreshDeckCountLabels;
    gGameHooks.RefreshZonePanels = RefreshZonePanels;
    gGameHooks.RefreshZoneViewers = RefreshZoneViewers;
    gGameHooks.RefreshZoneVisibilityButtons = RefreshZoneVisibilityButtons;
    gGameHooks.RefreshTurnAndPhaseLabels = RefreshTurnAndPhaseLabels;
    gGameHooks.RefreshRevealedView = RefreshRevealedView;

    gGameHooks.GetTableViewAspect = GetTableViewAspect;
    gGameHooks.IsTableTilted = IsTableTilted;
    gGameHooks.PrepareCardForTable = PrepareCardForTable;
    gGameHooks.RemoveCardFromAllViews = RemoveCardFromAllViews;
    gGameHooks.IsCardGameIdInZoneViews = IsCardGameIdInZoneViews;

    gGameHooks.AddTableLine = AddTableLine;
    gGameHooks.ClearTableLinesKeepingDrawn = ClearTableLinesKeepingDrawn;
    gGameHooks.AddTablePeekRecord = AddTablePeekRecord;
    gGameHooks.ClearTableMarkings = ClearTableMarkings;
    gGameHooks.UpdateTableHoverState = UpdateTableHoverState;

    gGameHooks.PutCardsOnTable = PutCardsOnTable;
    gGameHooks.PutCardsInZone = PutCardsInZone;

    gGameHooks.LogPerformsOnCard = LogPerformsOnCard;
    gGameHooks.LogCounterChangeOnCard = LogCounterChangeOnCard;
    gGameHooks.LogTurnsOverCard = LogTurnsOverCard;
    gGameHooks.LogClearsCard = LogClearsCard;
    gGameHooks.LogNoteChange = LogNoteChange;
    gGameHooks.LogTakesControl = LogTakesControl;

    gGameHooks.ShowPlayerStatValueError = ShowPlayerStatValueError;
    gGameHooks.ShowPlayerStatValue = ShowPlayerStatValue;
    gGameHooks.LogGlobalStatChange = LogGlobalStatChange;
    gGameHooks.LogPlayerStatChange = LogPlayerStatChange;

    gGameHooks.IsLobbyConnected = IsLobbyConnected;
    gGameHooks.GetLobbyClientId = GetLobbyClientId;
    gGameHooks.GetLobbyGameCreatorId = GetLobbyGameCreatorId;
    gGameHooks.SendToLobbyServer = SendToLobbyServer;
    gGameHooks.HostProxyTestSuccess = HostProxyTestSuccess;
    gGameHooks.HostProxyTestFailure = HostProxyTestFailure;
    gGameHooks.FinishProxyTest = FinishProxyTest;
    gGameHooks.UpdateLobbyGameAfterPlayerLeft = UpdateLobbyGameAfterPlayerLeft;
    gGameHooks.CopyLocalPlayerEntry = [](PlayerClass& entry) { gState->CopyLocalPlayerEntry(entry); };
}
