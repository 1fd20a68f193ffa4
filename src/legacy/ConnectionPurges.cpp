/*
 * Closes the connections of a host that match no record of an admitted player or client. Each
 * sweep walks the host's connected addresses, passes over those with a record or with a join or
 * login still waiting, then reports and closes the rest. PurgeUnknownConnections picks the sweep
 * by the host's kind, and it runs through gUnknownConnectionSweep only once
 * InstallConnectionPurges has set that hook.
 */
#include "legacy/ConnectionPurges.h"

#include "commands/Chat.h"
#include "core/Files.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameHost.h"
#include "game/GameShortcuts.h"
#include "server/Client.h"
#include "server/LobbyListener.h"
#include "server/Server.h"
#include "ui/draw/Redraw.h"

#include <iostream>
#include <string>

namespace {

bool HasPlayerRecord(const PlayerRecordClass& players, const SystemAddress& address)
{
    for (int i = 0; i < players.GetNumEntries(); ++i)
        if (players.GetEntry(i)->GetSystemAddress() == address)
            return true;
    return false;
}

}  // namespace

void PurgeUnknownGameConnections(NetHostGameClass& host)
{
    if (Game().GetNetworkMode() == 1)
        return;
    for (const SystemAddress& address : host.GetConnectedAddresses()) {
        // A join that waits for the host's own player is handled a moment later.
        if (HasPlayerRecord(host.GetPlayerList(), address) || host.HasWaitingJoin(address))
            continue;
        SendServerChat(("PURGING: " + address.ToString()).c_str(), -1);
        SetNeedsRedraw();
        host.CloseConnectionWithNotice(address);
    }
}

void PurgeUnknownLobbyConnections(NetHostServerClass& host)
{
    const ClientRecordClass& clients = gState->GetServer().GetListenerClientList();
    for (const SystemAddress& address : host.GetConnectedAddresses()) {
        // A login that waits for its password check is answered a moment later.
        if (clients.FindIndexBySystemAddress(address) >= 0 || host.HasWaitingLogin(address))
            continue;
        const std::string text = address.ToString();
        std::cout << "Purging connection: " << text << std::endl;
        // The total is the number of client records, not of open connections, and closing
        // connections in this loop does not itself change the list.
        DebugLog(("Purging with :Host not purging. Total:" + std::to_string(clients.GetNumEntries())).c_str());
        DebugLog(("Purging connection:" + text).c_str());
        host.CloseConnectionWithNotice(address);
    }
}

void PurgeUnknownConnections(NetHostClass& host)
{
    // The kind is found at run time, as the hook receives only the base class. A host that is
    // neither a game host nor a lobby listener is left alone.
    if (auto* game = dynamic_cast<NetHostGameClass*>(&host))
        PurgeUnknownGameConnections(*game);
    else if (auto* lobby = dynamic_cast<NetHostServerClass*>(&host))
        PurgeUnknownLobbyConnections(*lobby);
}

void PurgeLobbyConnectionsFunction()
{
    // Calls the lobby sweep directly, so it works without the hook.
    PurgeUnknownLobbyConnections(gState->GetServer().GetListener());
}

void InstallConnectionPurges()
{
    gUnknownConnectionSweep = PurgeUnknownConnections;
}
