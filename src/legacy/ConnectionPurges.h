// The legacy program's hosts close every connection they keep no client record for (a system
// that connected but was never admitted, or whose record is gone), after joins, logins and
// departures.
#pragma once

class NetHostClass;
class NetHostGameClass;
class NetHostServerClass;

// The game host's sweep: nothing in a proxy game, whose connections belong to the relay. Each
// connection without a player record is announced as "PURGING: <address>" in the lobby chat and
// closed with the disconnection notice.
void PurgeUnknownGameConnections(NetHostGameClass& host);
// The lobby listener's sweep: each connection without a client record is printed ("Purging
// connection: <address>"), noted in 000Debug.txt and closed with the disconnection notice.
void PurgeUnknownLobbyConnections(NetHostServerClass& host);
// The sweep the hosts run (net/HostConnection.h): the one of the host's kind.
void PurgeUnknownConnections(NetHostClass& host);
// The developer's key 6: the lobby listener's sweep.
void PurgeLobbyConnectionsFunction();

void InstallConnectionPurges();
