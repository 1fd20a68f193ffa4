// Stand-ins for the command language's hooks (support/HookStandIns.h), for the test programs from
// the commands up: the lobby's packet and user logs, the playmat and zone mat commands, "/fix" and
// the copies into the deck editor are recorded; the deck editor has the lists gStandIns names; the
// game log field is the test's (support/TestWidgets.h) and the window tree the widget layer's,
// which the tests set.
#pragma once

#include "commands/CommandHooks.h"
#include "core/State.h"
#include "ui/LanguageText.h"
#include "ui/widgets/TextField.h"
#include "ui/ToolkitWindows.h"
#include "ui/widgets/Viewport.h"

#include "support/HookStandIns.h"
#include "support/TestWidgets.h"

#include <algorithm>

inline void InstallCommandStandIns()
{
    gCommandHooks.SetLobbyPacketLog = [](bool on, const char* fileName) {
        gStandIns.lobbyPacketLogs.push_back((on ? "on " : "off ") + std::string(fileName));
    };
    gCommandHooks.IsLobbyConnected = [] { return false; };
    gCommandHooks.GetLobbyClientId = [] { return -1; };
    gCommandHooks.IsHostingLobby = [] { return false; };
    gCommandHooks.ComposeLobbyChatLine = [](const char* text, int, int, char, std::string& out) { out = text; };
    gCommandHooks.WriteLobbyChatLog = [](const char*) {};
    gCommandHooks.SendLobbyChat = [](const char*, char, int) {};
    gCommandHooks.ConnectToLobbyServer = [] {};
    gCommandHooks.DisconnectFromServer = [] {};
    gCommandHooks.SetServerUserLog = [](int seconds) { gStandIns.serverUserLogIntervals.push_back(seconds); };
    gCommandHooks.LogCommandLoadZoneMat = [](const char* command) { gStandIns.zoneMatCommands.push_back(command); };
    gCommandHooks.ApplyPlaymatImage = [] { gStandIns.appliedPlaymats.push_back(gState->GetPlaymatName()); };
    gCommandHooks.FixPanelHeights = [] { ++gStandIns.panelHeightFixes; };
    gCommandHooks.ShowHostGameWindow = [] {};
    gCommandHooks.ShowJoinGameByIpWindow = [] {};
    gCommandHooks.ClearGameLogField = [] {
        if (TextFieldClass* log = gWidgetSlots(gState).gameLogField)
            log->Clear();
    };
    gCommandHooks.SaveGameLogField = [](const char* path) {
        if (TextFieldClass* log = gWidgetSlots(gState).gameLogField)
            log->SaveToTextFile(path);
    };
    gCommandHooks.WriteWindowLanguageFile = [] { WriteLanguageFile(GetToolkitWindows().mainWindow); };
    gCommandHooks.HasDeckEditorZoneList = [](int zone) {
        return std::ranges::find(gStandIns.deckEditorZoneLists, zone) != gStandIns.deckEditorZoneLists.end();
    };
    gCommandHooks.CopyCardsToDeckEditor = [](const int* cards, int count, bool toCardPool) {
        gStandIns.deckEditorCopies.emplace_back(std::vector<int>(cards, cards + count), toCardPool);
    };
}
