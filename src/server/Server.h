// The lobby state: its connections, the lobby's users and its game list. So far only what the
// network layer uses; the lobby server fills it in.
#pragma once

#include "net/LobbyClient.h"
#include "net/LobbyListener.h"
#include "net/NetworkBase.h"
#include "server/Client.h"
#include "server/IPBans.h"

#include <cstdint>
#include <deque>
#include <string>

// One entry of the lobby's game list.
class GameInfoClass
{
public:
    int GetId() const { return mId; }
    void SetId(int id) { mId = id; }
    // The lobby id of the user who created the game.
    int GetCreatorServerId() const { return mCreatorServerId; }
    void SetCreatorServerId(int id) { mCreatorServerId = id; }
    // For a proxy-need test request: the password, the tested WAN and LAN addresses and the port.
    const char* GetPassword() const { return mPassword.c_str(); }
    void SetPassword(const char* text) { mPassword = text != nullptr ? text : ""; }
    const char* GetWanIp() const { return mWanIp.c_str(); }
    void SetWanIp(const char* text) { mWanIp = text != nullptr ? text : ""; }
    const char* GetLanIp() const { return mLanIp.c_str(); }
    void SetLanIp(const char* text) { mLanIp = text != nullptr ? text : ""; }
    int GetPort() const { return mPort; }
    void SetPort(int port) { mPort = port; }

private:
    int mId = -1;
    int mCreatorServerId = -1;
    std::string mPassword;
    std::string mWanIp;
    std::string mLanIp;
    int mPort = 0;
};

// The lobby's game list.
class GameInfoRecordClass : public RecordClass
{
public:
    int GetNumEntries() const override;
    void Clear() override;

    // The entry at index; null for an invalid index.
    GameInfoClass* GetEntry(int index);
    // Replaces the entry with the same id, or appends a copy. Returns its index; -1 when full.
    int AddOrReplace(const GameInfoClass& entry);
    // Removes the entry at index; nothing for an invalid index.
    void RemoveAt(int index);
    // Index of the first game created by that lobby user; -1 none.
    int FindIndexByCreator(int creatorServerId) const;
    // Index of the game with id; -1 none.
    int GetIndexFromId(int id) const;

private:
    std::deque<GameInfoClass> mEntries;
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

private:
    NetHostServerClass mListener;
    NetClientServerClass mLobbyClient;
    ClientRecordClass mClients;
    ClientRecordClass mListenerClients;
    GameInfoRecordClass mGames;
    GameInfoRecordClass mProxyTests;
    IPBanRecordClass mBans;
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
