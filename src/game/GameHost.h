// NetHostGameClass: the host of a direct game. It listens on the game port, admits or refuses each
// join request, keeps the admitted players with their connections and passes every game message
// on from its sender to its addressee.
#pragma once

#include "net/HostConnection.h"
#include "net/PlayerList.h"

#include <cstdint>
#include <string>
#include <vector>

class BitStream;

class NetHostGameClass : public NetHostClass
{
public:
    // Connections a game host takes, and players (spectators included) a game holds.
    static constexpr int kMaxGameConnections = 10;
    // How long a refused or departing connection stays open for its last notice.
    static constexpr unsigned kCloseDelayMs = 500;

    // Ten connections on the default game port; not hosting, no test.
    NetHostGameClass();

    // Lets the peer go (its last notices still leave, nobody waits for them), then puts the table
    // back into the offline game.
    void Disconnect() override;
    // Hosting started: the game client joins this host over the loopback address, then
    // GameHostingStarted. In the proxy-need test the host tells the lobby where to test it.
    void OnConnectionSuccess() override;
    void OnConnectionFailure() override;
    // The host's receive loop, the join requests that waited for the host's own player, then the
    // closing of refused connections whose time is up.
    int CheckForMessages() override;
    // Join requests (180 and 182) to HandleJoinRequest; game messages (190) to the relay.
    void DoHostGameHandler(const Packet* packet) override;
    // The host's lines go to the game log.
    void Log(const char* text) override;
    // A player's connection ended, announced or lost: the player leaves the game on every table.
    void DisconnectNotice(const Packet* packet) override;
    void ConnectionLostNotice(const Packet* packet) override;
    // In the proxy-need test the first connection proves that the host can be reached.
    void NewIncomingConnection(const Packet* packet) override;
    // Sends a game message of kind subType to the addressee's connection, or with broadcast to
    // every player's connection but the addressee's. Returns the number of connections reached.
    int ServerToClientsSendGeneric(const char* text, uint32_t length, unsigned char subType, int sender, int addressee,
                                   bool broadcast) override;

    // Admits or refuses one player; entry holds the connection's address. In a direct game a
    // request that comes before the host's own player is in waits for him: every admission
    // message goes out in the host player's name, which the newcomer must already know.
    void HandleJoinRequest(PlayerClass entry);
    // Passes a game message from a player's connection on, stamped with that player's id.
    void RelayGenericMessage(const Packet* packet);
    // The connection address of the player with id; unassigned when there is none.
    SystemAddress GetPlayerAddress(int playerId) const;
    // Sends the refusal text to address; its connection closes kCloseDelayMs later.
    void SendJoinDenied(const char* text, const SystemAddress& address);
    // Sends the host's player list as a player-list message.
    void SendPlayerRecord(int sender, int addressee, bool broadcast);
    // Sends an encoded message to the connection of the player with id; nothing when none.
    void SendToPlayer(int playerId, const BitStream& message);
    // The same for a message of length bytes that source gives as the connection takes them.
    void StreamToPlayer(int playerId, size_t length, Peer::StreamSource source);

    // The admitted players with their connections; its own id is the host's own player.
    PlayerRecordClass& GetPlayerList() { return mPlayers; }
    // A join request from address waits for the host's own player to be admitted.
    bool HasWaitingJoin(const SystemAddress& address) const;

private:
    // Refuses: the reason goes to the player, the line to the game log.
    void Refuse(const PlayerClass& entry, const std::string& reason, const std::string& logLine);
    // Admission after the checks: the entry joins the lists, gets the game and a seat.
    void Admit(PlayerClass& entry);
    // The player of the connection at address leaves, and a join request of it that waits is
    // dropped; false when no player has that connection.
    bool RemovePlayerAt(const SystemAddress& address);
    // Closes the connection at address with a notice; its player leaves the game.
    void CloseConnectionAt(const SystemAddress& address);
    // Closes the refused connections whose delay is over.
    void CloseDueConnections();
    // Forgets the refused connection at address, which went before its delay was over; false when
    // none was refused there.
    bool ForgetRefusedConnection(const SystemAddress& address);
    // The index of the admitted player whose connection is at address; -1 when none is.
    int FindPlayerIndexAt(const SystemAddress& address) const;
    // The host's own game client is connecting or joining and its player is not admitted yet.
    bool IsOwnJoinPending();
    // Handles the join requests that waited for the host's own player, once he is in.
    void HandleWaitingJoins();

    struct PendingClose
    {
        SystemAddress address;
        uint64_t due;
    };

    PlayerRecordClass mPlayers;
    std::vector<PendingClose> mPendingCloses;
    // Join requests that came before the host's own; each keeps its connection's address.
    std::vector<PlayerClass> mWaitingJoins;
};
