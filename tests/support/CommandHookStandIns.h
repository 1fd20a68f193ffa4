// Stand-ins for the command language's hooks (support/HookStandIns.h), for the test programs from
// the commands up: the lobby's packet and user logs, the playmat and zone mat commands, "/fix" and
// the copies into the deck editor are recorded.
#pragma once

#include "commands/CommandHooks.h"

#include "support/HookStandIns.h"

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
    gCommandHooks.CopyCardsToDeckEditor = [](const int* cards, int count, bool toCardPool) {
        gStandIns.deckEditorCopies.emplace_back(std::vector<int>(cards, cards + count), toCardPool);
    };
}
