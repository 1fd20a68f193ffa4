// The lobby state's hooks: the Server tab's status line and unseen chat count.
#include "server/ServerHooks.h"

#include "app/ProgramHooks.h"
#include "screens/LobbyListPanels.h"
#include "screens/PanelRefreshers.h"
#include "screens/ServerLogPanel.h"
#include "screens/ServerView.h"
#include "screens/StatusLines.h"

void InstallServerHooks()
{
    gServerHooks.SetServerStatusLine = SetServerStatusLine;
    gServerHooks.RefreshUnseenServerChatCount = RefreshUnseenServerChatCount;

    // The server view.
    gServerHooks.SwitchLobbyPanels = SwitchLobbyPanels;
    gServerHooks.ShowLobbyConnectionWidgets = ShowLobbyConnectionWidgets;
    gServerHooks.SpinServerActivityIndicator = SpinServerActivityIndicator;
    gServerHooks.ShowLobbyNotice = ShowLobbyNotice;
    gServerHooks.ShowServerUpdateButton = ShowServerUpdateButton;
    gServerHooks.RefreshWhisperWidgets = RefreshWhisperWidgets;

    // The lobby columns.
    gServerHooks.RefreshLobbyPlayerList = RefreshPlayerListRows;
    gServerHooks.RefreshGameListSpreadsheet = RefreshGameListRows;
    gServerHooks.RefreshGameListButtons = RefreshGameListButtonStates;
    gServerHooks.ShowLobbyGameButtons = ShowGameListButtons;
    gServerHooks.ClearSelectedLobbyPlayer = ClearSelectedLobbyPlayer;
    gServerHooks.ClearGameListSelection = ClearGameListSelection;

    // Games joined and closed from the lobby.
}
