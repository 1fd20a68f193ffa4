// NetHostServerClass: the lobby server's listener. It listens on its port for up to 500
// connections, admits or refuses each login, keeps the connected clients, relays the lobby's
// messages between them and hands the server's own requests to the lobby state.
#pragma once

#include "net/HostConnection.h"
#include "server/LoginGate.h"
#include "server/LoginSeal.h"
#include "server/PasswordWorker.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class AccountClass;
class ClientClass;

class NetHostServerClass : public NetHostClass
{
public:
    // Longest and shortest names a login may use.
    static constexpr int kMinNameLength = 2;
    static constexpr int kMaxNameLength = 20;

    // A host on the default lobby port for up to 500 connections.
    NetHostServerClass();

    // Shuts the peer down with 500 ms for the notices, destroys it and logs "Closed server".
    void Disconnect() override;
    // Handles what has arrived, then takes the password worker's result and hands it its next job.
    int CheckForMessages() override;
    // Hosting started: counters cleared, "Started server", the operator's own lobby client
    // logs in over loopback, and the ban list goes to the peer.
    void OnConnectionSuccess() override;
    void OnConnectionFailure() override;
    // Readies the key that logins under accounts with passwords are sealed to, where this program
    // seals them (LoginSealClass::LoadOrMake); false, with the line that says why in the server log,
    // when there is none: the lobby is not to open.
    bool ReadyLoginKey();
    // The listener's lines go to the server log.
    void Log(const char* text) override;
    // Writes text to the server log and requests a redraw; the lobby client writes its lines
    // through it too.
    static void LogToServerLog(const char* text);
    void LogString(const std::string& text) { LogToServerLog(text.c_str()); }

    // Sends like every connection; with the printing of network messages on, a debug line first.
    unsigned SendBitStream(const BitStream& stream, PacketPriority priority, PacketReliability reliability,
                           char orderingChannel, const SystemAddress& target, bool broadcast) override;
    // Every program message from a client: logins, relays and the server's requests.
    void DoHostServerHandler(const Packet* packet) override;
    // A client left with a notice, or its connection was lost: its game and its entry go.
    void DisconnectNotice(const Packet* packet) override;
    void ConnectionLostNotice(const Packet* packet) override;

    // ---- Sending; all only while connected ----
    // A message of kind to the addressee's connection, or with broadcast to every logged-in
    // client but the addressee. Returns the number of connections reached.
    int ServerToClientsSendGeneric(const char* text, uint32_t length, unsigned char kind, int sender, int addressee,
                                   bool broadcast) override;
    int ServerToClientsSendGenericWithType(const char* text, uint32_t length, unsigned char messageId,
                                           unsigned char kind, int sender, int addressee, bool broadcast);
    int ServerToClientsSendGenericString(const std::string& text, unsigned char kind, int sender, int addressee,
                                         bool broadcast);
    // The message, with its own sender, addressee and broadcast flag, to the connection of target.
    int ServerToClientsSendGenericWithTypeRelay(const char* text, uint32_t length, unsigned char messageId,
                                                unsigned char kind, int sender, int addressee, int target,
                                                bool broadcast);
    // A login refusal to address; the connection stays open.
    void SendJoinDenied(const char* text, const SystemAddress& address);
    // Refuses the other program's login at address (see IsOtherProgramMessage) with the line that
    // says so, written to the server log too.
    void RefuseOtherProgram(const SystemAddress& address);
    // The client list (kind 1), one entry (kind 2) and the game list (kind 3).
    void SendClientRecord(int sender, int addressee, bool broadcast);
    void SendClientJoin(const ClientClass& entry, int sender, int addressee, bool broadcast);
    void SendGameInfoRecord(int sender, int addressee, bool broadcast);

    // The connection address of the client with id; unassigned when there is none.
    SystemAddress GetClientAddress(int clientId);
    // Number of systems connected to the listener (at most 500 are counted); 0 when not hosting.
    int GetNumConnections();
    // While hosting, rereads the ban list and hands it to the peer, which then refuses those
    // addresses itself.
    void ApplyBanList();
    // Puts every IP of the lobby's ban list, as it stands, into the peer's ban list.
    void PutBanListInPeer();
    // Removes the game with id from the game list and tells every client (kind 5).
    void RemoveGame(int gameId);
    // Closes the connection of the client with id with a notice; nothing when none.
    void CloseClientConnection(int clientId);
    // Closes that client's connection with a notice and lets him leave at once, as a departure:
    // his game goes from every list (kind 5), the lobby state forgets him and every client hears
    // of it (kind 4). This side gets no report of a connection it closed itself.
    void RemoveClient(int clientId);

    // Admits or refuses one login; entry holds the connection's address and passwordLine is the
    // line after the entry ("" none): the account password sealed to this server's key (LoginSeal.h),
    // or in the legacy program the password as typed. The server's own player takes the rights of
    // his account without a password; any other login under an account with a password is asked
    // for its sealed password when it brought none, and waits for its check by the password worker.
    void HandleLogin(ClientClass entry, const std::string& passwordLine = std::string());
    // Takes the password worker's finished job, if any, and, when the worker is free, hands it the
    // next: a waiting login's check first (in the login gate's order), else the hash of an
    // account's clear password; with none left, the hashes go into the account file.
    void ServicePasswordWork();
    // True while a login from address waits for its password check or is being checked.
    bool HasWaitingLogin(const SystemAddress& address) const;
    // True when the connection at address is this program's own lobby client, known by the address
    // and the GUID the listener's peer gave it, not by the name it logs in with.
    bool IsOwnConnection(const SystemAddress& address);
    // Silence after which a connection whose login waits for its check is taken for lost: one that
    // went away without a word is forgotten before its turn comes.
    static constexpr unsigned kWaitingLoginSilenceMs = 15000;
    // Passes a generic message on from the client with requesterId, stamped with that id.
    void RelayToAddressee(const Packet* packet, int requesterId);

    // Messages received and sent since the last traffic report, and when that report was made.
    uint32_t GetReceivedCount() const { return mReceivedCount; }
    void SetReceivedCount(uint32_t count) { mReceivedCount = count; }
    uint32_t GetSentCount() const { return mSentCount; }
    void SetSentCount(uint32_t count) { mSentCount = count; }
    int64_t GetLastTrafficReportTime() const { return mLastTrafficReportTime; }
    void SetLastTrafficReportTime(int64_t time) { mLastTrafficReportTime = time; }

private:
    // The addresses of a broadcast, kept from one to the next: a broadcast lists every client, and
    // a list of a crowd's size taken anew for every line said cost more than the line.
    std::vector<SystemAddress> mBroadcastTargets;

    // Refuses a login: the server log and the refused program get text.
    void Refuse(const ClientClass& entry, const std::string& text);
    // The login's first steps, before its account: true when they refused it.
    bool RefuseBeforeAccount(const ClientClass& entry);
    // The login's steps after its account: accountType is the account's (5 without one) and
    // passwordMatched tells that the login proved it holds the account.
    void AdmitAfterAccount(ClientClass entry, int accountType, bool passwordMatched);
    // Puts the login's password check in the queue, or refuses it when its connection or address
    // may not try now. A connection has one login waiting or in the worker's hands at most (a second
    // is refused as busy), so the queue never holds more than the listener's connections. A null
    // password (a sealed one that did not open) is refused as a wrong one without a check.
    void QueuePasswordCheck(const ClientClass& entry, const std::string* password);
    // Sends the connection at address the challenge its login's sealed password answers.
    void SendLoginChallenge(const SystemAddress& address);
    // Hands a check taken from the gate to the worker, or answers it at once when it needs none now.
    void StartPasswordCheck(LoginGateClass::Check& check);
    // The worker's answer to the check in hand: admitted or refused, or dropped when its connection
    // has gone meanwhile.
    void FinishPasswordCheck(const PasswordWorkerClass::Result& result);
    // The account type a login gets without proving a password: its account's for the server's own
    // player, guest (5) for an administrator or moderator account without a password (with the
    // line that says so), else the account's; 5 without an account.
    int RightsWithoutPassword(const ClientClass& entry, const AccountClass* account);
    // Forgets the login of a connection that has ended: queued or in the worker's hands.
    void ForgetLogin(const SystemAddress& address);
    // A wrong password (or a login too long to check): counted, refused, and the connection
    // closed when it has reached its bound.
    void RefuseWrongPassword(const ClientClass& entry, int64_t now);
    // Closes a connection that has run out of password tries.
    void CloseBarredConnection(const SystemAddress& address);
    // The client of the connection at index leaves: its game (kind 5) and its entry (kind 4).
    void RemoveClientAt(int index);
    // True when the client at index may speak for the server.
    bool IsOperatorClient(int index);
    // True when the client at index may moderate (administrator or moderator).
    bool IsModerator(int index);
    void HandleBanRequest(const Packet* packet, int requesterIndex);
    void HandlePlayerRemoval(const Packet* packet, int requesterIndex);
    void HandleGameRemoval(const Packet* packet, int requesterIndex);
    void HandleProxyTestRequest(const Packet* packet, int requesterIndex);
    void RelayProxyMessage(const Packet* packet, unsigned char id, int requesterId);
    void HandleJoinRequest(const Packet* packet);
    // A proxy game's join request from requesterId goes on to the game's creator without the
    // password it ends in, when that password is the game's; a wrong one is refused to the
    // requester and goes no further.
    void RelayProxyJoinRequest(const std::string& text, int requesterId, int creatorId);
    // True when a generic message of kind with text from the client at index may be relayed.
    bool MayRelay(int index, unsigned char kind, const std::string& text, int addressee, bool broadcast);
    // The refilled lobby member list after a change of the client list.
    void RefillMemberList();

    LoginGateClass mLoginGate;
    LoginSealClass mLoginSeal;
    // The check the worker holds: its login, the connection's GUID when it was taken from the gate,
    // and the account's hash as it was checked against.
    struct CheckInHand
    {
        uint64_t job = 0;
        LoginGateClass::Check check;
        NetGuid guid;
        std::string hash;
        bool hadClearPassword = false;
    };
    std::optional<CheckInHand> mCheckInHand;
    uint64_t mLastJob = 0;
    PasswordWorkerClass mPasswordWorker;
    uint32_t mReceivedCount = 0;
    uint32_t mSentCount = 0;
    int64_t mLastTrafficReportTime = 0;
};

// A password typed to join a proxy game fits the one its creator gave (kept): the game has none,
// or they are the same letters in any case.
bool IsProxyGamePasswordAccepted(const char* kept, const char* typed);

// The number of characters of a lobby name in UTF-8; -1 when it is not UTF-8 text (a malformed,
// overlong or surrogate sequence, or a control character of the range 0x80 to 0x9F).
int CountNameCharacters(const std::string& name);

// The refusal of a name that is not UTF-8 text.
inline constexpr const char* kNameNotTextRefusal =
    "Your requested name holds characters that are not valid text. Please choose another name.";
