// The lobby state: its connections, the lobby's users, its games, the load-test bots, and the
// handlers of the lobby's messages on both the client's and the server's side.
#pragma once

#include "net/NetworkBase.h"
#include "net/Peer.h"
#include "server/Accounts.h"
#include "server/Bots.h"
#include "server/Client.h"
#include "server/GameInfo.h"
#include "server/IgnoreList.h"
#include "server/IPBans.h"
#include "server/LobbyClient.h"
#include "server/LobbyListener.h"

#include <cstdint>
#include <map>
#include <memory>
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

// The roads out of the lobby state: through this program's lobby client to the lobby server, and
// on the server through the listener to its clients. The lobby state uses its connections unless
// a test puts a recording transport in their place.
class LobbyTransportClass
{
public:
    virtual ~LobbyTransportClass();
    // True while the lobby client is connected; nothing goes out through it otherwise.
    virtual bool IsConnected() = 0;
    // Lobby client: a generic lobby message of kind (its text with the NUL) to the lobby server.
    virtual void SendGeneric(const std::string& text, unsigned char kind, int sender, int addressee,
                             bool broadcast) = 0;
    // Lobby client: a program message messageId with text to the lobby server.
    virtual void SendMessage(const std::string& text, unsigned char messageId) = 0;
    // Listener: a generic lobby message of kind to addressee, or to every client with broadcast.
    virtual void SendToClients(const std::string& text, unsigned char kind, int sender, int addressee,
                               bool broadcast) = 0;
};

class ServerClass : public NetworkClass
{
public:
    // The most proxy games a server relays at once.
    static constexpr int kDefaultMaxProxyGames = 50;

    // Listener and lobby client built, nothing connected, every list empty.
    ServerClass();
    ~ServerClass() override;

    // Every setting to its start value; the lists and connections stay.
    void Reset() override;
    // Developer dump: the proxy game limit and the three lists.
    void Print() override;
    // True while the lobby client is connected.
    bool IsActive() override;
    // True while the lobby client is connected.
    virtual bool GetIsConnected();
    // True while this side hosts the lobby server (the listener's host flag).
    bool GetIsHost() override;
    // Marks this side hosting or not, the listener with it.
    void SetIsHost(bool isHost) override;
    bool IsHosting() { return GetIsHost(); }
    // The listener when hosting, else the lobby client, is disconnected when connected.
    void Disconnect();

    // The lobby server's listener and this program's lobby client.
    NetHostServerClass& GetListener() { return mListener; }
    NetClientServerClass& GetLobbyClient() { return mLobbyClient; }
    // Puts transport in place of the two connections (null: the connections again); for tests.
    void SetTransport(LobbyTransportClass* transport);

    // The lobby member list: the lobby's users as this program's lobby client knows them.
    ClientRecordClass& GetClientList() { return mClients; }
    // The clients connected to the listener (on the lobby server).
    ClientRecordClass& GetListenerClientList() { return mListenerClients; }
    // The lobby's game list.
    GameInfoRecordClass& GetGameList() { return mGames; }
    // The queued proxy-need test requests.
    GameInfoRecordClass& GetProxyTestQueue() { return mProxyTests; }
    // The load-test bot accounts (secure/BotRecord.txt).
    ServerBotRecordClass& GetBotList() { return mBots; }
    // The names whose chat this user drops.
    IgnoreRecordClass& GetIgnoreList() { return mIgnoreList; }
    // The registered accounts.
    AccountRecordClass& GetAccounts() { return mAccounts; }
    // The banned addresses.
    IPBanRecordClass& GetBanList() { return mBans; }

    // This program's client id on the lobby server; below 0 while it has none.
    int GetYourClientId() const { return mClients.GetYourId(); }

    // The password a game's creator gave, kept on the server: clients only see a marker. "" for a
    // game without one or not listed.
    const char* GetGamePassword(int gameId) const;

    // The flag that a proxy-need test is running.
    bool GetProxyRelayFlag() const { return mProxyRelayFlag; }
    void SetProxyRelayFlag(bool on) { mProxyRelayFlag = on; }
    int GetMaxProxyGames() const { return mMaxProxyGames; }
    // The member chat lines are whispered to; -1 nobody.
    int GetWhisperTargetId() const { return mWhisperTargetId; }
    void SetWhisperTargetId(int id) { mWhisperTargetId = id; }

    // The server user log: its interval in seconds (0 off) and its last write.
    int GetUserLogInterval() const { return mUserLogInterval; }
    void SetUserLogInterval(int seconds) { mUserLogInterval = seconds; }
    int64_t GetLastUserLogTime() const { return mLastUserLogTime; }
    void SetLastUserLogTime(int64_t seconds) { mLastUserLogTime = seconds; }

    // ---- The load test (server/Bots.cpp); times in seconds ----
    int GetNumBots() const { return mBots.GetNumEntries(); }
    int64_t GetBotTestStartTime() const { return mBotTestStartTime; }
    void SetBotTestStartTime(int64_t seconds) { mBotTestStartTime = seconds; }
    int GetBotNextAnalysisTime() const { return mBotNextAnalysisTime; }
    void SetBotNextAnalysisTime(int seconds) { mBotNextAnalysisTime = seconds; }
    // The delay of the first analysis.
    int GetBotAnalysisTime() const { return mBotAnalysisTime; }
    void SetBotAnalysisTime(int seconds) { mBotAnalysisTime = seconds; }
    int GetBotAnalysisLowerTime() const { return mBotSettings.timeBetweenLower; }
    void SetBotAnalysisLowerTime(int seconds) { mBotSettings.timeBetweenLower = seconds; }
    int GetBotAnalysisUpperTime() const { return mBotSettings.timeBetweenUpper; }
    void SetBotAnalysisUpperTime(int seconds) { mBotSettings.timeBetweenUpper = seconds; }
    int GetMinBotClientPercent() const { return mBotSettings.botPercentMin; }
    void SetMinBotClientPercent(int percent) { mBotSettings.botPercentMin = percent; }
    int GetMaxBotClientPercent() const { return mBotSettings.botPercentMax; }
    void SetMaxBotClientPercent(int percent) { mBotSettings.botPercentMax = percent; }
    int GetMinBotGamePercent() const { return mBotSettings.gamePercentMin; }
    void SetMinBotGamePercent(int percent) { mBotSettings.gamePercentMin = percent; }
    int GetMaxBotGamePercent() const { return mBotSettings.gamePercentMax; }
    void SetMaxBotGamePercent(int percent) { mBotSettings.gamePercentMax = percent; }
    // The settings of the load test (the bot settings file).
    BotSettings& GetBotSettings() { return mBotSettings; }
    // One analysis: logs at most one bot in or out and opens or closes at most one bot game, so
    // that bots follow the real users and games of the most used plug-in.
    void ManageBots();
    // Logs every bot out; returns how many. Their games stay.
    int RemoveAllBots();
    // Logged-in bots (listener clients of the bot account type).
    int CountBotClients();
    // Games whose creator is a logged-in bot.
    int CountBotGames();
    // Index of a random bot record whose name is not logged in; -1 none.
    int PickFreeBotRecord();
    // Index of a random bot record that is logged in and plays in no game; -1 none.
    int PickIdleBotRecord();
    // Two logged-in bots of one plug-in that play in no game; 0 found, -1 none.
    int FindIdleBotPair(int& firstId, int& secondId);
    // Id of a random bot game; -1 none.
    int PickBotGame();
    // The plug-in most used by the real (not bot) clients, and how many use it; "" and 0 none.
    int FindPopularClientPlugin(std::string& plugin);
    // The plug-in of most games created by real clients, and how many; "" and 0 none.
    int FindPopularGamePlugin(std::string& plugin);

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
    // A generic lobby message of kind, or a program message of messageId, with text to the lobby
    // server through the lobby client; nothing while not connected.
    void SendGenericToServer(const std::string& text, unsigned char kind, int sender, int addressee, bool broadcast);
    void SendMessageToServer(const std::string& text, unsigned char messageId);

    // ---- Lobby client handlers of the lobby's messages ----
    void ReceiveClientList(const Packet* packet);
    void ReceiveGameList(const Packet* packet);
    void ReceiveClientDeparture(const Packet* packet);
    void ReceiveGameRemoval(const Packet* packet);
    void ReceiveChat(const Packet* packet);
    void ReceiveGameInfoUpdate(const Packet* packet);
    void ReceiveProxyGameGrant(const Packet* packet);
    void ReceiveJoinDenied(const Packet* packet);
    // A server broadcast (kind 11) from sender: the activity log's line while hosting, the notice
    // label, and the line in the server log and the game log. The server's own broadcast takes it
    // too, since the relay passes every broadcast to all but its sender.
    void ReceiveBroadcast(const std::string& text, int sender);
    // A user left the lobby (the local user's own id: this side leaves the lobby).
    void RemoveDepartedClient(int clientId);
    // A game closed.
    void RemoveGame(int gameId);
    // Puts the member with that id on the ignore list or takes him off it, and saves the list.
    void ToggleIgnore(int clientId);
    // Number of proxy games in the game list.
    int CountProxyGames();

    // ---- Server handlers; senderId is the client id of the connection the packet came on ----
    // A host advertises its game (or closes it with no players): the game gets the list's next id
    // and goes to every client; the creator is always senderId.
    void ReceiveGameAdvertisement(const Packet* packet, int senderId);
    // A client asks for a proxy game: granted (kind 17) while fewer than the limit exist and the
    // creator is connected, else refused (kind 14).
    void HandleProxyGameRequest(const Packet* packet, int senderId);
    // On the server: removes the game from the lobby and tells every client (kind 5); nothing for
    // a game not listed.
    void RemoveLobbyGame(int gameId);

private:
    // Takes a bot out of both lists and tells every client (kind 4).
    void LogBotOut(int botId);
    // Gives an advertised game the list's next id, keeps its password here and sends every client
    // the entry with the password's marker; a game without players is closed instead, when it is
    // one of senderId's.
    void ListAdvertisedGame(GameInfoClass game, int senderId);
    // A game's password as clients see it: the marker when it has one.
    static const char* GetPasswordMarker(const char* password);

    NetHostServerClass mListener;
    NetClientServerClass mLobbyClient;
    int mUserLogInterval = 0;
    int64_t mLastUserLogTime = 0;
    int mMaxProxyGames = kDefaultMaxProxyGames;
    bool mProxyRelayFlag = false;
    int64_t mBotTestStartTime = -1;
    int mBotNextAnalysisTime = -1;
    int mBotAnalysisTime = 30;
    BotSettings mBotSettings;
    GameInfoRecordClass mGames;
    GameInfoRecordClass mProxyTests;
    ServerBotRecordClass mBots;
    IgnoreRecordClass mIgnoreList;
    AccountRecordClass mAccounts;
    IPBanRecordClass mBans;
    ClientRecordClass mClients;
    ClientRecordClass mListenerClients;
    int mWhisperTargetId = -1;
    // Game passwords by game id, kept on the server.
    std::map<int, std::string> mGamePasswords;
    std::unique_ptr<LobbyTransportClass> mConnectionTransport;
    LobbyTransportClass* mTransport = nullptr;
};

// The creator of a granted proxy game enters it: the game takes the entry's id, type, seats and
// password, the local user sits in seat 0 under his lobby id, and the entry with him as its player
// goes to the lobby. Nothing while the lobby connection is down.
void JoinLobbyGame(const GameInfoClass& granted);

// Refills the lobby panel's game-list buttons for the selected game.
void RefreshGameListButtons();
// Shows or hides the lobby's "Host a game...", "Join selected game", "Spectate game" and "Close
// game" buttons.
void ShowLobbyGameButtons(bool shown);
// Shows the lobby's "Your Tavvikard is not the latest. Update here..." button.
void ShowLobbyUpdateButton();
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

// The program's lobby server.
ServerClass& ProgramServer();
