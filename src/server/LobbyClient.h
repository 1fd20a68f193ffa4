// NetClientServerClass: this program's connection to a lobby server. It logs in with the local
// user's entry, keeps the lobby's user list up to date, hands the lobby's messages to the lobby
// state and carries the messages of proxy games between the game and the lobby server.
#pragma once

#include "net/ClientConnection.h"

#include <cstdint>
#include <string>

class NetClientServerClass : public NetClientClass
{
public:
    // The default lobby port.
    NetClientServerClass();

    // The receive loop: connection reports, then the lobby's program messages.
    int CheckForMessages() override;
    // Logged in: the lobby panel, the timers and the ignore list.
    void OnConnectionSuccess() override;
    void OnConnectionFailure() override;
    // Sends like every connection; with the printing of network messages on, a debug line first.
    unsigned SendBitStream(const BitStream& stream, PacketPriority priority, PacketReliability reliability,
                           char orderingChannel, const SystemAddress& target, bool broadcast) override;
    // Program messages from the lobby server.
    void DoClientServerHandler(const Packet* packet) override;
    // The lobby client's lines go to the server log.
    void Log(const char* text) override;

    // A user entry arrived (kind 2); the local user's own completes the login and checks the version.
    void ReceiveUserEntry(const Packet* packet) override;
    // The local user's entry, completed with this side's addresses, as the login request; in the
    // legacy program the profile's account password follows as a fourteenth line.
    void SendJoinRequest() override;
    // The server's challenge to this login (its name has a password): the login again, with the
    // profile's account password sealed to the server's key as its fourteenth line. Only the first
    // challenge after a login request is answered. The key is the one kept for the server's address
    // and port (kept now, before the password goes, at the first login there); another key gets no
    // answer, a line in the server log that says how to accept it, and the lobby is left. So does a
    // password login when the file of kept keys cannot be read whole or written, or its line for the
    // server holds no key; a login without a password goes all the same.
    void AnswerLoginChallenge(const Packet* packet);
    // The lobby's player list is refreshed.
    void OnUserAdded() override;
    void OnUserRemoved() override { OnUserAdded(); }
    // A departure notice (136) of another user: that user leaves the list.
    void RemovePlayerByMessage(const Packet* packet) override;
    // The lobby connection ended: the lobby is left.
    void OnDisconnect() override;
    void DisconnectNotice(const Packet* packet) override;
    void BannedConnection(const Packet* packet) override;
    void LogNumber(const char* text, int number) override;

    // The lobby's generic messages (190), by kind.
    void HandleServerGeneric(const Packet* packet);
    // Removes the user with id from the lobby's user list.
    void RemoveClientById(int clientId);

    // ---- Sending to the lobby server; nothing while not connected ----
    void SendServerGenericMessageWithType(const char* text, uint32_t length, unsigned char messageId,
                                          unsigned char kind, int sender, int addressee, bool broadcast);
    void SendGeneric(const char* text, uint32_t length, unsigned char kind, int sender, int addressee, bool broadcast);
    void SendGenericString(const std::string& text, unsigned char kind, int sender, int addressee, bool broadcast);
    // The same for the game's proxy messages, without the debug line.
    void SendThroughServer(const char* text, uint32_t length, unsigned char messageId, unsigned char kind, int sender,
                           int addressee, bool broadcast);

    // Writes secure/serveruserlog.txt from the lobby's user list, replacing it.
    void WriteServerUserLog();

private:
    // A failed attempt: the LAN address once, else the failure.
    void TryNextAddress();
    // Sends the local user's entry, completed with this side's addresses, as the login request,
    // with lineAfter as its fourteenth line when not empty.
    void SendLoginEntry(const std::string& lineAfter);
    void Send(const char* text, uint32_t length, unsigned char messageId, unsigned char kind, int sender,
              int addressee, bool broadcast);

    // True from a login request until the server's challenge to it is answered.
    bool mAnswersLoginChallenge = false;
};
