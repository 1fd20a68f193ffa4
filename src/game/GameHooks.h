// The game's hook table: what the game, and the libraries between it and a function's owner, ask
// of the subsystems above them. The program's wiring installs it (app/GameHooks.cpp); tests
// install fakes.
#pragma once

#include "core/Hooks.h"

#include <string>

class BitStream;
class ItemClass;
class ItemRecordClass;
class PlayerClass;
struct GameChange;

struct GameHooks
{
    // ---- What changed (table/TableChangeFollower.h, screens/gamewindow/GameChangeFollower.h) ----

    // The one notice of a change the game applied: the views, the panels and the log follow it.
    // The game calls no view of its own: every refresh of a panel follows from a notice.
    void (*GameChanged)(const GameChange& change) = MissingHook<"GameChanged">;

    // ---- The lobby (server/LobbyLink.h, server/LobbyActions.h, core/State.h) ----

    // True while the lobby connection is up.
    bool (*IsLobbyConnected)() = MissingHook<"IsLobbyConnected">;
    // The local user's client id on the lobby server; below 0 while it has none.
    int (*GetLobbyClientId)() = MissingHook<"GetLobbyClientId">;
    // The creator's lobby id of game gameId in the lobby's game list; -1 when it is not listed.
    int (*GetLobbyGameCreatorId)(int gameId) = MissingHook<"GetLobbyGameCreatorId">;
    // Sends one encoded program message through the lobby connection.
    void (*SendToLobbyServer)(const BitStream& message) = MissingHook<"SendToLobbyServer">;
    // The host side of the proxy-need test: the lobby could reach this side's game host, or not.
    void (*HostProxyTestSuccess)() = MissingHook<"HostProxyTestSuccess">;
    void (*HostProxyTestFailure)() = MissingHook<"HostProxyTestFailure">;
    // The tester's side of a proxy-need test ended, succeeded or not, how as the log line says.
    void (*FinishProxyTest)(bool succeeded, const char* how) = MissingHook<"FinishProxyTest">;
    // The host's lobby entry of game gameId loses playerId.
    void (*UpdateLobbyGameAfterPlayerLeft)(int gameId, int playerId) = MissingHook<"UpdateLobbyGameAfterPlayerLeft">;
    // The lobby id of the lobby member named name; -1 when none is.
    int (*GetLobbyUserId)(const char* name) = MissingHook<"GetLobbyUserId">;
    // The name of game gameId in the lobby's game list; "" when it is not listed.
    std::string (*GetLobbyGameName)(int gameId) = MissingHook<"GetLobbyGameName">;
    // The lobby entry of the game this side hosts takes the game's players and goes to the lobby.
    void (*UpdateLobbyGameListing)() = MissingHook<"UpdateLobbyGameListing">;
    // A direct game hosted here: its lobby entry is made, or updated for the newcomer with that
    // lobby id, as the hosting window asked.
    void (*AdvertiseHostedGame)(int newcomerLobbyId) = MissingHook<"AdvertiseHostedGame">;
    // This side's own game gameId leaves the lobby's lists, everybody's included.
    void (*CloseOwnLobbyGame)(int gameId) = MissingHook<"CloseOwnLobbyGame">;
    // A private lobby chat line to the member with lobbyId: how a refused proxy player hears why.
    void (*WhisperToLobbyMember)(int lobbyId, const char* text) = MissingHook<"WhisperToLobbyMember">;
    // The lobby's game list forgets its selection and its buttons follow.
    void (*ClearLobbyGameSelection)() = MissingHook<"ClearLobbyGameSelection">;
    // The state's local player entry with the local lobby entry's identity
    // (server/StateLocalPlayer.h).
    void (*CopyLocalPlayerEntry)(PlayerClass& entry) = MissingHook<"CopyLocalPlayerEntry">;
};

extern GameHooks gGameHooks;
