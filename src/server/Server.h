// The lobby state: its connections, the lobby's users and its game list. So far only what the
// network layer uses; the lobby server fills it in.
#pragma once

#include "net/NetworkBase.h"
#include "net/Peer.h"
#include "server/Accounts.h"
#include "server/Client.h"
#include "server/GameInfo.h"
#include "server/IgnoreList.h"
#include "server/IPBans.h"
#include "server/LobbyClient.h"
#include "server/LobbyListener.h"

#include <cstdint>
#include <deque>
#include <string>

// The client id of the server operator's own lobby client: always the first login after the server
// starts, and the listener sets every relayed sender field to the connection's own id, so no other
// client can speak as it.
constexpr int kOperatorClientId = 1;

// Events of the server activity log (secure/ServerActivityLog.txt).
enum ActivityLogType : int
{
    kActivityServerStarted = 1,
    kActivityServerClosed = 2,
    kActivityClientConnected = 3,
    kActivityBan = 5,
    kActivityBroadcast = 6,
};

// The load test's settings: the bounds of the time between two analysis passes (seconds) and of
// the share of bots among the clients and among the games (percent).
struct BotSettings
{
    int timeBetweenLower = 30;
    int timeBetweenUpper = 60;
    int botPercentMin = 50;
    int botPercentMax = 100;
    int gamePercentMin = 50;
    int gamePercentMax = 100;
};

class ServerClass : public NetworkClass
{
public:
    // Listener and lobby client built, nothing connected, every list empty.
    ServerClass();

    // True while the lobby client is connected.
    bool IsActive() override;
    // True while the lobby client is connected.
    virtual bool GetIsConnected();
    // True while this side hosts the lobby server (the listener's host flag).
    bool GetIsHost() override;
    // Marks this side hosting or not, the listener with it.
    void SetIsHost(bool isHost) override;
    bool IsHosting() { return GetIsHost(); }

    // The lobby server's listener and this program's lobby client.
    NetHostServerClass& GetListener() { return mListener; }
    NetClientServerClass& GetLobbyClient() { return mLobbyClient; }

    // The lobby member list: the lobby's users as this program's lobby client knows them.
    ClientRecordClass& GetClientList() { return mClients; }
    // The clients connected to the listener (on the lobby server).
    ClientRecordClass& GetListenerClientList() { return mListenerClients; }
    // The lobby's game list.
    GameInfoRecordClass& GetGameList() { return mGames; }
    // The queued proxy-need test requests.
    GameInfoRecordClass& GetProxyTestQueue() { return mProxyTests; }
    // The banned addresses.
    IPBanRecordClass& GetBanList() { return mBans; }
    // The accounts the server knows by name.
    AccountRecordClass& GetAccounts() { return mAccounts; }
    // The names whose chat this user drops.
    IgnoreRecordClass& GetIgnoreList() { return mIgnores; }

    // This program's client id on the lobby server; below 0 while it has none.
    int GetYourClientId() const { return mClients.GetYourId(); }

    // The flag that a proxy-need test is running.
    bool GetProxyRelayFlag() const { return mProxyRelayFlag; }
    void SetProxyRelayFlag(bool on) { mProxyRelayFlag = on; }

    // The server user log: its interval in seconds (0 off) and its last write.
    int GetUserLogInterval() const { return mUserLogInterval; }
    void SetUserLogInterval(int seconds) { mUserLogInterval = seconds; }
    int64_t GetLastUserLogTime() const { return mLastUserLogTime; }
    void SetLastUserLogTime(int64_t seconds) { mLastUserLogTime = seconds; }

    // The load-test bots: their number and the timing of their analysis, in seconds.
    int GetNumBots() const { return mNumBots; }
    int64_t GetBotTestStartTime() const { return mBotTestStartTime; }
    void SetBotTestStartTime(int64_t seconds) { mBotTestStartTime = seconds; }
    int GetBotNextAnalysisTime() const { return mBotNextAnalysisTime; }
    void SetBotNextAnalysisTime(int seconds) { mBotNextAnalysisTime = seconds; }
    int GetBotAnalysisLowerTime() const { return mBotSettings.timeBetweenLower; }
    int GetBotAnalysisUpperTime() const { return mBotSettings.timeBetweenUpper; }
    // The settings of the load test (the bot settings file).
    BotSettings& GetBotSettings() { return mBotSettings; }
    // Keeps the share of bots between its bounds; there are no bots yet.
    void ManageBots();

    // Appends the date, "@", the time, a tab and text as one line to secure/ServerChatLog.txt;
    // a file that cannot be opened loses the line.
    void WriteServerChatLog(const char* text);
    // While hosting, appends the date, "@", the time, a tab and the event's text (an
    // ActivityLogType; type 3 names the listener's client clientId) to
    // secure/ServerActivityLog.txt and returns true; otherwise writes nothing and returns false.
    bool WriteActivityLog(int type, int clientId, const char* text);
    // WriteActivityLog with an empty text.
    bool WriteActivityLogEvent(int type, int clientId);

    // ---- The lobby's users, as this program's lobby client knows them ----
    // Index of the local user's entry in the member list; -1 absent.
    int GetYourClientIndex();
    // Account type of the local user's entry; 0 when absent.
    int GetYourAccountType();
    // A line in the server log panel, through the lobby client.
    void LogToClientConnection(const char* text);

    // ---- Sending ----
    // Sends a chat line of kind letter 'C' (room, to all), 'P' (private) or 'E' (outdated
    // version); any other letter sends nothing.
    void SendChat(const char* text, char letter, int addressee);
    // Sends a game's entry as kind 13 through the lobby client; nothing while not connected.
    void SendGameInfoUpdate(const GameInfoClass& game, int sender, int addressee, bool broadcast);
    // Asks the lobby server for a proxy game; nothing while not connected.
    void RequestProxyGame(const GameInfoClass& game);

    // ---- Lobby client handlers of the lobby's messages ----
    void ReceiveClientList(const Packet* packet);
    void ReceiveGameList(const Packet* packet);
    void ReceiveClientDeparture(const Packet* packet);
    void ReceiveGameRemoval(const Packet* packet);
    void ReceiveChat(const Packet* packet);
    void ReceiveGameInfoUpdate(const Packet* packet);
    void ReceiveProxyGameGrant(const Packet* packet);
    void ReceiveJoinDenied(const Packet* packet);
    // A user left the lobby (the local user's own id: this side leaves the lobby).
    void RemoveDepartedClient(int clientId);
    // A game closed.
    void RemoveGame(int gameId);
    // Puts the member with that id on the ignore list or takes him off it, and saves the list.
    void ToggleIgnore(int clientId);
    // Number of proxy games in the game list.
    int CountProxyGames();

    // ---- Server handlers; senderId is the client id of the connection the packet came on ----
    void ReceiveGameAdvertisement(const Packet* packet, int senderId);
    void HandleProxyGameRequest(const Packet* packet, int senderId);

private:
    NetHostServerClass mListener;
    NetClientServerClass mLobbyClient;
    ClientRecordClass mClients;
    ClientRecordClass mListenerClients;
    GameInfoRecordClass mGames;
    GameInfoRecordClass mProxyTests;
    IPBanRecordClass mBans;
    AccountRecordClass mAccounts;
    IgnoreRecordClass mIgnores;
    bool mProxyRelayFlag = false;
    int mUserLogInterval = 0;
    int64_t mLastUserLogTime = 0;
    int mNumBots = 0;
    int64_t mBotTestStartTime = 0;
    int mBotNextAnalysisTime = 0;
    BotSettings mBotSettings;
};

// Refills the lobby panel's game list from the lobby's game list.
void RefreshGameListSpreadsheet();
// Refills the lobby panel's player list from the lobby's users.
void RefreshLobbyPlayerList();

// Writes "Attempting to reboot server..." to the server log and starts the program again in
// server mode.
void RebootServer();

// Starts the lobby listener's packet log in the file fileName and attaches it to the listener's
// peer (on), or detaches and closes it.
void SetLobbyPacketLog(bool on, const char* fileName);
