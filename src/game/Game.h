// The running game: seats, the player list, the zones in play and the game's connections. So far
// only what the network layer uses; the game model fills it in.
#pragma once

#include "net/GameClient.h"
#include "net/GameHost.h"
#include "net/NetworkBase.h"
#include "net/PlayerList.h"

// The zones of every player in the game. No zones are dealt yet, so every zone is empty and
// visible to nobody.
class AllDecksRecordClass
{
public:
    // Cards in that player's zone; 0 when the player has no zones or the zone is not valid.
    int GetZoneCardCount(int ownerId, int zone) const;
    // Whether that player's zone is visible to its owner / to another non-spectator; false when
    // there is no such zone.
    bool GetZoneIsVisibleToOwner(int ownerId, int zone) const;
    bool GetZoneIsVisibleToOthers(int ownerId, int zone) const;
    // Empties every zone of that player.
    void ClearDeck(int ownerId);
    // Takes the player off every zone's visible-to list.
    void RemovePlayerFromVisibility(int playerId);
};

class GameClass : public NetworkClass
{
public:
    static constexpr int kMaxSeats = 10;

    // The base, the connections and the zones, then Reset.
    GameClass();

    // Network mode 0 (direct), port 25710, two seats, every seat empty.
    void Reset() override;
    // True when this side hosts the game: the game host connection's host flag.
    bool GetIsHost() override;
    // Sets the flag of the base and of the game host connection.
    void SetIsHost(bool isHost) override;

    int GetNumSeats() const { return mNumSeats; }
    void SetNumSeats(int count) { mNumSeats = count; }
    // The player id in seat; -1 for an empty seat or a seat outside 0 to 9.
    int GetSeatPlayerId(int seat) const;
    // Takes playerId out of every seat, then seats it when seat is 0 to 9 (so -1 only gets up).
    void SitPlayerInSeat(int playerId, int seat);
    // The seat below the seat count that holds playerId; -1 none.
    int GetSeatOfPlayer(int playerId) const;
    // Every seat empty.
    void ClearSeats();

    // The game's player list; its your id is the local player.
    PlayerRecordClass& GetPlayerList() { return mPlayers; }
    // The local player becomes the entry with id.
    void SetPlayerListOwnId(int id) { mPlayers.SetYourId(id); }
    // Index of the local player in the player list; -1 when absent.
    int GetYourPlayerIndex() const;

    // The game host connection.
    NetHostGameClass& GetHost() { return mHost; }
    // The game client connection, the road of every game message.
    NetClientGameClass& GetClient() { return mClient; }

    // True while a game connection exists: the game host hosts or the game client is connected.
    virtual bool GetIsConnected();
    // True while no game is played over the network; game messages are not sent then.
    bool GetIsOffline() const { return mIsOffline; }
    void SetIsOffline(bool offline) { mIsOffline = offline; }
    // The local player's network id: the own id of the game's player list.
    int GetYourIdOnNetwork() const { return mPlayers.GetYourId(); }
    // Sends a chat line to the other players; nothing while offline. Received lines are not
    // handled yet, so nothing is sent yet either.
    void SendChat(const char* text, int playerId, int cardId, int cardNamePos);
    AllDecksRecordClass& GetAllDecks() { return mAllDecks; }

private:
    NetHostGameClass mHost;
    NetClientGameClass mClient;
    AllDecksRecordClass mAllDecks;
    PlayerRecordClass mPlayers;
    int mNumSeats = 2;
    bool mIsOffline = true;
    int mSeats[kMaxSeats] = {};
};
