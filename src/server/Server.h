// The lobby state: its connections, the lobby's users and its game list. So far only what the
// network layer uses; the lobby server fills it in.
#pragma once

#include "net/NetworkBase.h"
#include "server/Client.h"
#include "server/GameInfo.h"
#include "server/IPBans.h"
#include "server/LobbyClient.h"
#include "server/LobbyListener.h"

#include <cstdint>
#include <deque>
#include <string>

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
