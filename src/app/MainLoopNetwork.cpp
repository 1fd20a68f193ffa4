// The main loop's network work: polling the four connections with the proxy-need tests, the
// download queue, the relaunch watchdog, the lobby duties and the game duties.
#include "app/MainLoop.h"

#include "app/StartUp.h"
#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/LoopClock.h"
#include "core/NumberText.h"
#include "core/Random.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "game/GameLegacyOverrides.h"
#include "net/ProgramMessage.h"
#include "platform/Launch.h"
#include "plugin/Downloads.h"
#include "prefs/Preferences.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/Screens.h"
#include "server/LobbyActions.h"
#include "server/LobbyLink.h"
#include "server/Server.h"
#include "server/ServerLegacyOverrides.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void WriteServerLogFormat(const char* format, auto... values)
{
    char line[512];
    std::snprintf(line, sizeof line, format, values...);
    WriteServerLog(line);
}

// The listener's traffic report, at most every 180 s and only after something was received.
void ReportListenerTraffic(NetHostServerClass& listener, int64_t now)
{
    if (now - listener.GetLastTrafficReportTime() <= kTrafficReportMs || listener.GetReceivedCount() == 0)
        return;
    WriteServerLogFormat("received:%i sent:%i, connections:%i", static_cast<int>(listener.GetReceivedCount()),
                         static_cast<int>(listener.GetSentCount()), listener.GetNumConnections());
    SetNeedsRedraw();
    listener.SetLastTrafficReportTime(now);
    listener.SetReceivedCount(0);
    listener.SetSentCount(0);
}

// The proxy-need tests the lobby server runs for its clients, one at a time. A test connects only
// to the address the requester's connection came from (the listener put it in the entry's WAN
// IP) on the port asked, with no password; its timer starts with it, so a host that never answers
// times out and the queue moves on.
void RunProxyTestQueue(ServerClass& server, int64_t now)
{
    GameInfoRecordClass& queue = server.GetProxyTestQueue();
    ClientRecordClass& clients = server.GetListenerClientList();
    NetClientGameClass& tester = gState->GetGame().GetClient();
    if (queue.GetNumEntries() > 0 && !server.GetProxyRelayFlag()) {
        const GameInfoClass request = *queue.GetEntry(0);
        WriteServerLogFormat("----PROXY TEST{ in queue:%i, Starting test for %s. WANIP:%s, LANIP:%s port:%i",
                             queue.GetNumEntries(), clients.GetNameById(request.GetCreatorServerId()),
                             request.GetWanIp(), request.GetLanIp(), request.GetPort());
        server.SetProxyRelayFlag(true);
        StartProxyTest("", request.GetWanIp(), "", request.GetPort());
        tester.SetTimer(now);
        if (!tester.IsConnected()) {
            tester.SetIsProxyTest(false);
            tester.SetTimer(-1);
            FinishProxyTest(false, "completed");
        }
    } else if (server.GetProxyRelayFlag()) {
        if (queue.GetNumEntries() == 0) {
            server.SetProxyRelayFlag(false);
        } else if (!clients.IsValidIndex(clients.GetIndexFromId(queue.GetEntry(0)->GetCreatorServerId()))) {
            // The client that asked has left the lobby: its test ends unheard.
            queue.RemoveAt(0);
            server.SetProxyRelayFlag(false);
            if (tester.GetIsProxyTest()) {
                tester.Disconnect();
                tester.SetIsProxyTest(false);
                tester.SetTimer(-1);
            }
        }
    }
}

bool IsProxyTestTimedOut(const NetClass& connection, int64_t now)
{
    return connection.GetIsProxyTest() && connection.GetTimer() != -1 &&
           now - connection.GetTimer() > kProxyTestTimeoutMs;
}

// The tester's side of a proxy-need test that reached nobody: tell the client that asked.
void FailTimedOutProxyTest()
{
    NetClientGameClass& tester = gState->GetGame().GetClient();
    tester.Disconnect();
    tester.SetIsProxyTest(false);
    tester.SetTimer(-1);
    FinishProxyTest(false, "timed out");
}

// Every connection that can carry game messages: a proxy game's pass through the lobby listener
// and the seats' lobby clients as well as a direct game's host and client.
struct GameMessageConnections
{
    NetClass* const all[4] = {&gState->GetServer().GetListener(), &gState->GetServer().GetLobbyClient(),
                              &gState->GetGame().GetHost(), &gState->GetGame().GetClient()};

    // Handles what has come for each open connection.
    void TakeArrivals() const
    {
        for (NetClass* connection : all)
            if (connection->IsConnected())
                connection->CheckForMessages();
    }
};

// How long a wait for a transfer goes before it looks for input again.
constexpr int64_t kTransferWaitSliceMs = 5;

WatchdogHooks gWatchdogHooks = {PlayAlertSound, PlatformIsRelaunchedProgramAlive};

// One timer's setting from lookup: a whole number from 1 to the default replaces it.
int ReadTimerSetting(const char* (*lookup)(const char*), const char* name, int defaultMs)
{
    const char* text = lookup(name);
    return text != nullptr && IsIntegerInRange(text, 1, defaultMs) ? StringToInt(text) : defaultMs;
}

const char* ReadEnvironment(const char* name)
{
    return std::getenv(name);
}

// Runs the callback of a finished download with its id, when it has one.
void RunDownloadCallback(DownloadCallback callback, int id)
{
    if (callback != nullptr)
        callback(id);
}

void ExpireDailyBans(ServerClass& server)
{
    char today[16];
    GetDateText(today);
    const char* last = gState->GetLastBanExpiryDate();
    if (last[0] != '\0' && std::strcmp(today, last) <= 0)
        return;
    gState->SetLastBanExpiryDate(today);
    IPBanRecordClass& bans = server.GetBanList();
    // A pass that lifted bans saves the list and hands it to the listener itself.
    bans.UpdateExpiredBans();
    WriteServerLogFormat("Reloaded %i banned IPs.", bans.GetNumEntries());
    bans.Print();
}

void SendServerPulse(ServerClass& server, int64_t now)
{
    NetHostServerClass& listener = server.GetListener();
    if (listener.GetLastPulseTime() == -1)
        listener.SetLastPulseTime(now);
    if (now - listener.GetLastPulseTime() <= GetNetworkTimers().pulseMs)
        return;
    SpinServerActivityIndicator();
    listener.SetLastPulseTime(now);
    int ownId = server.GetYourClientId();
    listener.ServerToClientsSendGeneric("", 1, GENERICSERVERTOCLIENTPULSE, ownId, ownId, true);
}

void AnalyseBots(ServerClass& server, int64_t nowSeconds)
{
    if (!gState->GetIsRunningBots() || server.GetNumBots() <= 0 ||
        nowSeconds - server.GetBotTestStartTime() <= server.GetBotNextAnalysisTime())
        return;
    server.ManageBots();
    server.SetBotTestStartTime(nowSeconds);
    int lower = server.GetBotAnalysisLowerTime();
    int upper = server.GetBotAnalysisUpperTime();
    int next = RandomInRange(lower, upper);
    server.SetBotNextAnalysisTime(next);

    ClientRecordClass& clients = server.GetListenerClientList();
    int count = 0;
    std::string names;
    for (int i = 0; i < clients.GetNumEntries(); ++i) {
        const ClientClass* client = clients.GetEntry(i);
        if (client == nullptr || client->GetAccountType() != kAccountBot)
            continue;
        if (count > 0)
            names += ", ";
        names += client->GetName();
        ++count;
    }
    char head[128];
    std::snprintf(head, sizeof head, "------bots: Next analysis in %i seconds (%i-%i). ", next, lower, upper);
    WriteServerLogString(std::string(head) + " #:" + std::to_string(count) + " (" + names + ")");
}

}  // namespace

NetworkTimers ReadNetworkTimers(const char* (*lookup)(const char*))
{
    NetworkTimers timers;
    timers.relaunchPauseMs = ReadTimerSetting(lookup, "TAVVIKARD_TEST_RELAUNCH_PAUSE_MS", kRelaunchPauseMs);
    timers.pulseMs = ReadTimerSetting(lookup, "TAVVIKARD_TEST_PULSE_MS", kPulseMs);
    timers.connectionTimeoutMs =
        ReadTimerSetting(lookup, "TAVVIKARD_TEST_CONNECTION_TIMEOUT_MS", kConnectionTimeoutMs);
    return timers;
}

const NetworkTimers& GetNetworkTimers()
{
    static const NetworkTimers timers = ReadNetworkTimers(ReadEnvironment);
    return timers;
}

void PollConnections(int64_t now)
{
    ServerClass& server = gState->GetServer();
    GameClass& game = gState->GetGame();
    NetClass::ServiceClosingPeers();

    NetHostServerClass& listener = server.GetListener();
    if (listener.IsConnected()) {
        listener.CheckForMessages();
        if (GetServerLegacyOverrides().reportsListenerTraffic)
            ReportListenerTraffic(listener, now);
        if (GetGameLegacyOverrides().testsProxies)
            RunProxyTestQueue(server, now);
    }

    NetClientServerClass& lobbyClient = server.GetLobbyClient();
    if (lobbyClient.IsConnected())
        lobbyClient.CheckForMessages();

    NetHostGameClass& host = game.GetHost();
    if (host.IsConnected()) {
        host.CheckForMessages();
        if (GetGameLegacyOverrides().testsProxies && IsProxyTestTimedOut(host, now)) {
            HostProxyTestFailure();
            host.Disconnect();
        }
    }

    NetClientGameClass& client = game.GetClient();
    if (client.IsConnected()) {
        client.CheckForMessages();
        // The lobby server's own table is its solitaire game, which it hosts: the test mode, not
        // the host flag, tells a tester.
        if (GetGameLegacyOverrides().testsProxies && IsProxyTestTimedOut(client, now))
            FailTimedOutProxyTest();
    }
}

void PauseBetweenPasses(LoopClock& clock, int delayMs)
{
    if (delayMs <= 0)
        return;
    // A test's clock only pretends to pause; waiting for real there would slow the test.
    if (dynamic_cast<RealLoopClock*>(&clock) == nullptr) {
        clock.Delay(delayMs);
        return;
    }
    const GameMessageConnections connections;
    NetHostServerClass& listener = gState->GetServer().GetListener();
    // What the lobby's crowd is told in the pause leaves together when it ends, one datagram per
    // client, not one per wake; a message for one client (a proxy game's move) leaves at once. The
    // hold ends with the pause: a pass may end the program (quitting sends the crowd the server's
    // close), and what it sends must leave then.
    listener.HoldCrowdSends();
    const int64_t end = clock.GetTicks() + delayMs;
    // A message is handled when it comes, so each step of an exchange (a join's acceptance,
    // request, admission and game state; a relayed move at the server, then at the seat) does not
    // wait for the next pass; the pause still ends when it would have.
    for (int64_t left = delayMs; left > 0; left = end - clock.GetTicks()) {
        const Peer::Arrival arrival = NetClass::WaitForArrival(connections.all, static_cast<unsigned>(left));
        if (arrival == Peer::Arrival::kNoActivePeer)
            clock.Delay(static_cast<int>(left));
        if (arrival != Peer::Arrival::kArrived)
            break;
        connections.TakeArrivals();
    }
    listener.ReleaseCrowdSends();
}

void WaitForTransfersBeforeFrame(LoopClock& clock, int64_t until, bool (*isInputWaiting)())
{
    if (dynamic_cast<RealLoopClock*>(&clock) == nullptr)
        return;
    const GameMessageConnections connections;
    GameClass& game = gState->GetGame();
    // A file asked for counts from the request on: the frame that shows the request's own line
    // would else be drawn before the file's first bytes come, and hold them up for its length.
    const auto flowing = [&] {
        return (game.GetIsConnected() && game.IsFileAnswerDue(clock.GetTicks())) ||
               std::any_of(std::begin(connections.all), std::end(connections.all),
                           [](NetClass* connection) { return connection->IsConnected() && connection->IsStreaming(); });
    };
    while (flowing() && !isInputWaiting()) {
        const int64_t left = until - clock.GetTicks();
        if (left <= 0)
            break;
        // In slices, so that input that comes meanwhile ends the wait.
        const Peer::Arrival arrival = NetClass::WaitForArrival(
            connections.all, static_cast<unsigned>(std::min<int64_t>(left, kTransferWaitSliceMs)));
        if (arrival == Peer::Arrival::kNoActivePeer)
            break;
        if (arrival == Peer::Arrival::kArrived)
            connections.TakeArrivals();
    }
}

void PumpDownloads()
{
    DownloadFileRecordClass* queue = gState->GetDownloadQueue();
    if (queue == nullptr || queue->GetNumEntries() <= 0 || gState->GetProgramState().downloadSwitch != 1)
        return;

    if (!queue->GetIsActive()) {
        queue->SetResult(0);
        if (queue->StartNext() == -1) {
            // An entry without a URL or a path can never start; left at the head it would hold
            // up every download queued after it.
            const DownloadFileEntry entry = *queue->GetEntry(0);
            queue->RemoveAt(0);
            RunDownloadCallback(entry.GetFailureCallback(), entry.GetId());
            SetNeedsRedraw();
            return;
        }
    }

    // The worker only publishes its result; the download is completed here, on the main thread.
    int result = queue->GetResult();
    if (queue->GetIsActive() && result != 0 && queue->GetNumEntries() > 0 && !queue->GetIsHandled()) {
        queue->SetIsHandled(true);
        const DownloadFileEntry finished = queue->GetCurrentEntry();
        int index = queue->FindById(finished.GetId());
        if (index >= 0)
            queue->RemoveAt(index);
        // A download given up at its limits says so before its own failure is told.
        if (result == 2)
            WriteDownloadStoppedLine();
        RunDownloadCallback(result == 1 ? finished.GetSuccessCallback() : finished.GetFailureCallback(),
                            finished.GetId());
        queue->SetIsHandled(false);
        queue->ResetProgress(queue->GetStartTime());
        queue->SetIsActive(false);
        SetNeedsRedraw();
    }
}

void RunWatchdog(MainLoopState& loop, int64_t now)
{
    const NetworkState& network = gState->GetNetworkState();
    ServerClass& server = gState->GetServer();
    NetClientServerClass& lobbyClient = server.GetLobbyClient();
    int64_t lastTraffic = lobbyClient.GetLastTrafficTime();

    bool watching = network.isServerDisconnectAlarm || network.isServerDisconnectMonitor;
    if (!watching || lastTraffic == -1 || now - lastTraffic <= kWatchdogSilenceMs || server.GetIsConnected())
        return;

    // One alert per silence: a silence is known by the traffic tick it began after.
    if (loop.alertedSilenceTick != lastTraffic) {
        loop.alertedSilenceTick = lastTraffic;
        gWatchdogHooks.playAlert();
    }
    if (!network.isServerDisconnectMonitor || gWatchdogHooks.isRelaunchedServerAlive())
        return;

    PrintLog("Launching Tavvik...");
    RebootServer();
    GetLoopClock().Delay(GetNetworkTimers().relaunchPauseMs);
    WriteServerLog("Connecting to relaunched Tavvik Server...");
    ConnectLobbyClient("127.0.0.1", "127.0.0.1", ReadBootServerPort());
    // The next relaunch waits for a new silence.
    lobbyClient.SetLastTrafficTime(GetLoopClock().GetTicks());
}

void RunLobbyDuties(int64_t now)
{
    ServerClass& server = gState->GetServer();
    if (!server.GetIsConnected())
        return;
    int64_t nowSeconds = now / 1000;
    NetClientServerClass& lobbyClient = server.GetLobbyClient();

    if (GetServerLegacyOverrides().writesServerUserLog && server.GetClientList().GetNumEntries() > 0 &&
        server.GetUserLogInterval() > 0 && nowSeconds - server.GetLastUserLogTime() > server.GetUserLogInterval()) {
        server.SetLastUserLogTime(nowSeconds);
        lobbyClient.WriteServerUserLog();
    }

    if (server.GetIsHost()) {
        ExpireDailyBans(server);
        SendServerPulse(server, now);
        if (GetEditionTraits().hasBots)
            AnalyseBots(server, nowSeconds);
        return;
    }

    if (lobbyClient.GetLastTrafficTime() == -1)
        lobbyClient.SetLastTrafficTime(now);
    int64_t silence = now - lobbyClient.GetLastTrafficTime();
    const int timeoutMs = GetNetworkTimers().connectionTimeoutMs;
    if (silence > timeoutMs || silence < -timeoutMs) {
        lobbyClient.SetLastTrafficTime(-1);
        lobbyClient.Log("Your connection to the server seems to have been severed.");
        DisconnectFromProxyGameAction();
    }
}

void RunGameDuties(int64_t now)
{
    GameClass& game = gState->GetGame();
    if (!game.GetIsConnected())
        return;

    if (game.GetIsHost()) {
        NetHostGameClass& host = game.GetHost();
        if (host.GetLastPulseTime() == -1)
            host.SetLastPulseTime(now);
        if (now - host.GetLastPulseTime() > GetNetworkTimers().pulseMs) {
            SpinGameActivityIndicator();
            host.SetLastPulseTime(now);
            int ownId = game.GetYourIdOnNetwork();
            game.GetClient().SendGameMessage("", 1, static_cast<unsigned char>(GameKindToWire(GENERICGAMEPULSESEND)),
                                             ownId, ownId, true);
        }
        return;
    }

    NetClientGameClass& client = game.GetClient();
    if (client.GetLastTrafficTime() == -1)
        client.SetLastTrafficTime(now);
    if (now - client.GetLastTrafficTime() > GetNetworkTimers().connectionTimeoutMs) {
        client.LogToGameLog("Your connection to the game seems to have been severed.");
        LeaveGameAndResetTable();
        client.SetLastTrafficTime(-1);
    }
}

void SetWatchdogHooksForTests(const WatchdogHooks& hooks)
{
    gWatchdogHooks.playAlert = hooks.playAlert != nullptr ? hooks.playAlert : PlayAlertSound;
    gWatchdogHooks.isRelaunchedServerAlive =
        hooks.isRelaunchedServerAlive != nullptr ? hooks.isRelaunchedServerAlive : PlatformIsRelaunchedProgramAlive;
}
