// NetClientGameClass: this program's connection to a game host: the join request, the host's
// answers and game messages, and the road by which this side's game messages leave.
#pragma once

#include "net/ClientConnection.h"

#include <cstdint>
#include <string>

class PlayerClass;

class NetClientGameClass : public NetClientClass
{
public:
    // The default game port; a game connection.
    NetClientGameClass();

    // Starts the connection; files the host sends this side are written as they arrive.
    int Start() override;
    // Proxy game: the lobby is connected and lists the game this side is in. Direct game: the
    // peer is active.
    bool IsConnected() override;
    // Takes the waiting packets: the connection's events, the host's refusals and departures, and
    // game messages for the game. Ends the game when the host said goodbye.
    int CheckForMessages() override;
    // The player's entry is known to the game: timers, the game is online, the table shows.
    void OnConnectionSuccess() override;
    // "There was an error connecting to the game."; timers cleared.
    void OnConnectionFailure() override;
    void DoClientGameHandler(const Packet* packet) override;
    // The game client's lines go to the game log.
    void Log(const char* text) override;
    // Sends this side's entry as its join request.
    void SendJoinRequest() override;
    void ReceiveUserEntry(const Packet* packet) override;
    void OnUserRemoved() override;
    void RemovePlayerByMessage(const Packet* packet) override;
    // The host ended the connection: the table goes back to the offline game.
    void OnDisconnect() override;
    void DisconnectNotice(const Packet* packet) override;
    void BannedConnection(const Packet* packet) override;
    // "text: number" in the game log.
    void LogNumber(const char* text, int number) override;
    // Writes text to the game log and requests a redraw.
    void LogToGameLog(const char* text);

    // Takes an entry into the game's player list: a new player gets his zones; the local
    // player's own entry makes the connection count as made.
    void AddOrUpdatePlayer(const PlayerClass& entry);

    // Sends a generic game message of kind subType (length counts the text's NUL) through the
    // game (GameClass::SendGameMessage). Nothing while not connected or while the game is offline.
    void SendGameMessage(const char* text, uint32_t length, unsigned char subType, int sender, int addressee,
                         bool broadcast);

    // Lets the peer go without waiting: its last notices still leave.
    void Disconnect() override;

    // Set while a connection is being made, until it succeeds or fails.
    bool GetIsAttemptingConnection() const { return mIsAttemptingConnection; }
    void SetIsAttemptingConnection(bool attempting) { mIsAttemptingConnection = attempting; }

private:
    // A failed attempt: the next address, or the end of the attempt.
    void TryNextAddress();
    // The end of a proxy-need test run for the lobby (test mode): the connection goes, the test
    // mode ends and the lobby's queue hears whether the host was reached.
    void EndProxyTest(bool reached);

    bool mIsAttemptingConnection = false;
};

// The local user's name as his join request carries it: the host admits him under it, and it
// finds his own entry in a received player list.
std::string GetLocalJoinName();

// The state's game sends a game message whose text is text, its NUL with it (GameClass::
// SendGameMessageString, game/GameMessageSending.cpp).
void SendGameMessageString(const std::string& text, int subType, int sender, int addressee, bool broadcast);
