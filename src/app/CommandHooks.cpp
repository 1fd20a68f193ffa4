// The command language's hooks: the lobby's packet and user logs, the playmat and zone mat
// commands, "/fix", the host and join windows, the main window's widgets the commands act on and
// the copies of a game zone into the deck editor.
#include "commands/CommandHooks.h"

#include "app/ProgramHooks.h"
#include "core/LoopClock.h"
#include "core/State.h"
#include "screens/preferences/AppearanceCallbacks.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/DeckSaveActions.h"
#include "screens/lobby/HostJoinWindows.h"
#include "screens/gamewindow/LogFields.h"
#include "screens/preferences/PluginPage.h"
#include "screens/ProgramActions.h"
#include "screens/Screens.h"
#include "screens/WindowLayout.h"
#include "server/LobbyActions.h"
#include "server/LobbyChatPrefixes.h"
#include "server/Server.h"

void InstallCommandHooks()
{
    gCommandHooks.SetLobbyPacketLog = SetLobbyPacketLog;
    gCommandHooks.IsLobbyConnected = [] { return gState->GetServer().GetIsConnected(); };
    gCommandHooks.GetLobbyClientId = [] { return gState->GetServer().GetYourClientId(); };
    gCommandHooks.IsHostingLobby = [] { return gState->GetServer().IsHosting(); };
    gCommandHooks.ComposeLobbyChatLine = ComposeServerChatPrefix;
    gCommandHooks.WriteLobbyChatLog = [](const char* line) { gState->GetServer().WriteServerChatLog(line); };
    gCommandHooks.SendLobbyChat = [](const char* text, char kind, int addressee) {
        gState->GetServer().SendChat(text, kind, addressee);
    };
    gCommandHooks.ConnectToLobbyServer = ConnectToLobbyServer;
    gCommandHooks.DisconnectFromServer = DisconnectFromProxyGameAction;
    gCommandHooks.SetServerUserLog = [](int seconds) {
        ServerClass& server = gState->GetServer();
        server.SetUserLogInterval(seconds);
        // The lobby's duties compare with the loop clock's seconds.
        if (seconds > 0)
            server.SetLastUserLogTime(GetLoopClock().GetTicks() / 1000 - seconds - 10);
    };
    gCommandHooks.ApplyPlaymatImage = ApplyPlaymatImage;
    gCommandHooks.LogCommandLoadZoneMat = LogCommandLoadZoneMat;
    gCommandHooks.FixPanelHeights = FixPanelHeights;
    gCommandHooks.ShowHostGameWindow = ShowHostGameWindow;
    gCommandHooks.ShowJoinGameByIpWindow = ShowJoinGameByIpWindow;
    gCommandHooks.UpdatePluginFromURL = UpdatePluginFromURL;
    gCommandHooks.ClearGameLogField = ClearGameLogField;
    gCommandHooks.SaveGameLogField = SaveGameLogField;
    gCommandHooks.WriteWindowLanguageFile = WriteMainWindowLanguageFile;
    gCommandHooks.HasDeckEditorZoneList = HasDeckZoneList;
    gCommandHooks.CopyCardsToDeckEditor = CopyCardsToDeckEditor;
}
