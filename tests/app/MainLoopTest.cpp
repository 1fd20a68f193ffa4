// Tests of the main loop with a fake clock: the pacing, the key repeat, the recent-change marks,
// the timed redraws and the frame, the downloads, the watchdog and the connection timers.
#include "app/MainLoop.h"
#include "app/EventPump.h"
#include "core/LogWriters.h"
#include "core/LoopClock.h"
#include "core/MainViews.h"
#include "core/PeerPaths.h"
#include "core/State.h"
#include "game/Game.h"
#include "net/Peer.h"
#include "platform/Launch.h"
#include "plugin/Downloads.h"
#include "screens/lobby/GameHostingActions.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "screens/gamewindow/StatusLines.h"
#include "server/LobbyActions.h"
#include "server/Server.h"
#include "table/TableView.h"
#include "ui/widgets/Object.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "screens/tableview/ViewWidgets.h"
#include "support/HttpTestServer.h"
#include "support/Process.h"
#include "support/RawLobbyClient.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Mouse y that no handler stores: the input handlers store window height - SDL's y, and SDL's
// mouse position is 0 here, so a handler call leaves the screen height.
constexpr int kUntouchedMouseY = -12345;

bool FieldHasLine(const TextFieldClass* field, const std::string& text)
{
    for (int i = 0; field != nullptr && i < field->GetNumEntries(); ++i) {
        if (text == field->GetLineText(i))
            return true;
    }
    return false;
}

int CountLinesStartingWith(const TextFieldClass* field, const std::string& prefix)
{
    int count = 0;
    for (int i = 0; field != nullptr && i < field->GetNumEntries(); ++i) {
        if (std::string(field->GetLineText(i)).rfind(prefix, 0) == 0)
            ++count;
    }
    return count;
}

// A fresh state object with its windows built, a fake loop clock and a fresh loop.
class MainLoopTest : public WorkFolderTest
{
protected:
    MainLoopTest()
    {
        SetLoopClock(&clock);
        BuildAllWindows();
        ClearNeedsRedraw();
    }

    ~MainLoopTest() override
    {
        SetLoopClock(nullptr);
        SetWatchdogHooksForTests({});
        PlatformSetLaunchHook(nullptr);
        state.Drop();
        gKeyState = nullptr;
        ClearNeedsRedraw();
    }

    StateClass& State() { return *gState; }
    TextFieldClass* ServerLog() { return GetWidgets().serverLogField; }
    TextFieldClass* GameLog() { return GetWidgets().gameLogField; }

    // Runs one pass and returns the pause it asked for.
    int RunPass()
    {
        RunMainLoopPass(loop);
        return clock.GetLastDelay();
    }

    FakeLoopClock clock{100000, 1700000000};
    MainLoopState loop;
    TestState state;
};

// ---- Pacing ----

TEST(MainLoopPacing, FollowsTheFeedbackRule)
{
    struct Case
    {
        int delay;
        int64_t previousTick;
        int64_t tick;
        int expected;
    } cases[] = {
        {41, -1, 5000, 41},     // first pass: the first delay stays
        {41, 0, 5000, 41},      // a previous tick that is not above 0 counts as none
        {41, 1000, 1050, 74},   // slept 41, worked 9: 83 - 9
        {83, 1000, 1083, 83},   // an idle pass after a full sleep
        {83, 1000, 3083, 83},   // 2 s of work: negative, so 83
        {83, 5000, 1000, 100},  // the tick went back (a wrapped counter): over 1000, so 100
        {83, 1000, 1166, 0},    // exactly on time: no pause
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputePassDelay(c.delay, c.previousTick, c.tick), c.expected)
            << c.delay << " " << c.previousTick << " " << c.tick;
}

TEST_F(MainLoopTest, FirstPassSleeps41ThenPassesStartEvery83Ms)
{
    EXPECT_EQ(RunPass(), 41);
    int64_t start = clock.GetTicks();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(RunPass(), 83);
    EXPECT_EQ(clock.GetTicks() - start, 12 * 83);
}

// ---- Key repeat ----

class KeyRepeatTest : public MainLoopTest
{
protected:
    // Presses key through the event pump and marks it held in SDL's key-state array.
    void HoldKey(SDLKey key)
    {
        SDL_Event event = {};
        event.type = SDL_KEYDOWN;
        event.key.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        DispatchEvent(event);
        ASSERT_NE(gKeyState, nullptr);
        gKeyState[key] = 1;
        heldKey = key;
    }

    ~KeyRepeatTest() override
    {
        if (gKeyState != nullptr)
            gKeyState[heldKey] = 0;
    }

    // True when the pass handed the key to the keyboard dispatch.
    bool PassRepeatsKey()
    {
        State().GetInputState().mouseY = kUntouchedMouseY;
        RunPass();
        return State().GetInputState().mouseY != kUntouchedMouseY;
    }

    SDLKey heldKey = SDLK_UNKNOWN;
};

TEST_F(KeyRepeatTest, HeldLetterRepeatsOnEveryPassFromItsSecondSecond)
{
    HoldKey(SDLK_a);
    int repeats = 0;
    int64_t pressSecond = clock.GetCalendarSeconds();
    while (clock.GetCalendarSeconds() < pressSecond + 3) {
        bool due = clock.GetCalendarSeconds() - pressSecond >= 2;
        bool repeated = PassRepeatsKey();
        EXPECT_EQ(repeated, due);
        repeats += repeated ? 1 : 0;
    }
    EXPECT_GE(repeats, 11);

    gKeyState[SDLK_a] = 0;  // released
    EXPECT_FALSE(PassRepeatsKey());
}

TEST_F(KeyRepeatTest, ModifierLockAndQuoteKeysNeverRepeat)
{
    for (SDLKey key : {SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_RALT, SDLK_CAPSLOCK, SDLK_NUMLOCK, SDLK_BACKSLASH,
                       SDLK_BACKQUOTE, SDLK_LSUPER}) {
        HoldKey(key);
        clock.Advance(3000);
        EXPECT_FALSE(PassRepeatsKey()) << key;
        gKeyState[key] = 0;
    }
}

// ---- Recent-change marks ----

class RecentChangeMarksTest : public MainLoopTest
{
protected:
    RecentChangeMarksTest()
    {
        auto* widget = new TableViewWidgetClass();
        GetWidgets().mainWindow->AddChild(widget);
        table = &widget->GetView();
        GetWidgets().tableView = table;
    }

    // Moves the clock to calendar second s and runs a pass.
    void PassAtSecond(int64_t s)
    {
        clock.Advance((s - clock.GetCalendarSeconds()) * 1000);
        RunPass();
    }

    TableViewportClass* table = nullptr;
};

TEST_F(RecentChangeMarksTest, MarkIsClearedElevenSecondsAfterItWasMade)
{
    int64_t s = clock.GetCalendarSeconds();
    State().GetGame().GetTableMarkings().AddPeek(7, 1, static_cast<int>(s));
    PassAtSecond(s + 10);
    EXPECT_EQ(table->GetMarkItemId(0), 7);
    ClearNeedsRedraw();
    PassAtSecond(s + 11);
    EXPECT_EQ(table->GetMarkItemId(0), -1);
    EXPECT_EQ(table->GetNumMarks(), 0);
    EXPECT_NE(State().GetLastDrawTime(), 0) << "clearing a mark draws a frame";
}

TEST_F(RecentChangeMarksTest, CountDropsOnceTheLastPendingMarkIsCleared)
{
    int64_t s = clock.GetCalendarSeconds();
    State().GetGame().GetTableMarkings().AddPeek(7, 1, static_cast<int>(s));
    State().GetGame().GetTableMarkings().AddPeek(8, 2, static_cast<int>(s + 5));
    PassAtSecond(s + 11);
    EXPECT_EQ(table->GetMarkItemId(0), -1);
    EXPECT_EQ(table->GetMarkItemId(1), 8);
    EXPECT_EQ(table->GetNumMarks(), 2);
    PassAtSecond(s + 16);
    EXPECT_EQ(table->GetNumMarks(), 0);
}

TEST_F(RecentChangeMarksTest, MarksStayWhileTheMainWindowIsHidden)
{
    int64_t s = clock.GetCalendarSeconds();
    State().GetGame().GetTableMarkings().AddPeek(7, 1, static_cast<int>(s));
    GetWidgets().mainWindow->SetIsVisible(false);
    PassAtSecond(s + 30);
    EXPECT_EQ(table->GetMarkItemId(0), 7);
    EXPECT_EQ(table->GetNumMarks(), 1);
}

// ---- Frame and timed redraws ----

TEST_F(MainLoopTest, ManyRedrawRequestsInOnePassDrawOneFrame)
{
    RunPass();
    EXPECT_EQ(State().GetLastDrawTime(), 0) << "nothing asked for a frame";

    for (int i = 0; i < 5; ++i)
        SetNeedsRedraw();
    int64_t now = clock.GetTicks();
    EXPECT_TRUE(DrawFrameIfNeeded(now));
    EXPECT_FALSE(GetNeedsRedraw());
    EXPECT_FALSE(DrawFrameIfNeeded(now + 83));
    EXPECT_EQ(State().GetLastDrawTime(), static_cast<int>(now));

    SetNeedsRedraw();
    int64_t passTick = clock.GetTicks();
    RunPass();
    EXPECT_EQ(State().GetLastDrawTime(), static_cast<int>(passTick));
    RunPass();
    EXPECT_EQ(State().GetLastDrawTime(), static_cast<int>(passTick)) << "no new request, no new frame";
}

TEST_F(MainLoopTest, HoveringCardRedrawsAfter70Ms)
{
    State().SetIsCardHovering(true);
    int64_t now = clock.GetTicks();
    State().SetLastDrawTime(static_cast<int>(now - 70));
    RequestTimedRedraws(now);
    EXPECT_FALSE(GetNeedsRedraw());
    RequestTimedRedraws(now + 1);
    EXPECT_TRUE(GetNeedsRedraw());
}

TEST_F(MainLoopTest, DueToolTipGetsExactlyOneFrame)
{
    InputState& input = State().GetInputState();
    input.mouseX = 10;
    input.mouseY = 10;
    State().SetToolTipText("Left-click this button.");
    int64_t changed = clock.GetTicks();
    ASSERT_EQ(State().GetToolTipTime(), static_cast<int>(changed));

    RequestTimedRedraws(changed + 2500);
    EXPECT_FALSE(GetNeedsRedraw());
    RequestTimedRedraws(changed + 2501);
    EXPECT_TRUE(GetNeedsRedraw());
    EXPECT_EQ(State().GetToolTipShownTime(), State().GetToolTipTime());
    ClearNeedsRedraw();
    RequestTimedRedraws(changed + 5000);
    EXPECT_FALSE(GetNeedsRedraw());
}

// ---- Downloads ----

std::vector<std::pair<int, bool>> gDownloadCalls;  // id, success
std::thread::id gCallbackThread;

void RecordSuccess(int id)
{
    gDownloadCalls.emplace_back(id, true);
    gCallbackThread = std::this_thread::get_id();
}

void RecordFailure(int id)
{
    gDownloadCalls.emplace_back(id, false);
    gCallbackThread = std::this_thread::get_id();
}

class DownloadStepTest : public MainLoopTest
{
protected:
    DownloadStepTest() { gDownloadCalls.clear(); }

    // Pumps the download step until calls callbacks have run (or 10 s pass).
    bool PumpUntilCalls(size_t calls)
    {
        return WaitUntil(
            [&] {
                PumpDownloads();
                return gDownloadCalls.size() >= calls;
            },
            10s);
    }
};

TEST_F(DownloadStepTest, FinishedDownloadIsCompletedOnceOnTheMainThread)
{
    HttpTestServer server;
    server.SetFile("/source.txt", "payload");
    std::string url = server.Url("/source.txt");
    ASSERT_EQ(QueueDownload(url.c_str(), "copy.txt", RecordSuccess, RecordFailure, 0, 0, 0, 0, 0), 0);
    DownloadFileRecordClass& queue = *State().GetDownloadQueue();

    ASSERT_TRUE(PumpUntilCalls(1));
    for (int i = 0; i < 5; ++i)
        PumpDownloads();
    ASSERT_EQ(gDownloadCalls.size(), 1u);
    EXPECT_TRUE(gDownloadCalls[0].second);
    EXPECT_EQ(gCallbackThread, std::this_thread::get_id());
    EXPECT_EQ(queue.GetNumEntries(), 0);
    EXPECT_FALSE(queue.GetIsActive());
    EXPECT_EQ(queue.GetBytesDone(), 0) << "the progress is cleared once the callback has run";
    EXPECT_EQ(queue.GetBytesTotal(), -1);
    EXPECT_EQ(folder.ReadFile("copy.txt"), "payload");
}

TEST_F(DownloadStepTest, EntryThatCannotStartIsDroppedWithItsFailureCallback)
{
    HttpTestServer server;
    server.SetFile("/source.txt", "payload");
    std::string url = server.Url("/source.txt");
    EXPECT_EQ(QueueDownload("", "nowhere.txt", RecordSuccess, RecordFailure, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(QueueDownload(url.c_str(), "", RecordSuccess, RecordFailure, 0, 0, 0, 0, 0), -1);
    // An entry without a URL that reached the queue anyway.
    DownloadFileRecordClass& queue = *State().GetDownloadQueue();
    DownloadFileEntry noUrl;
    noUrl.SetId(queue.TakeNextId());
    noUrl.SetPath("nowhere.txt");
    noUrl.SetCallbacks(RecordSuccess, RecordFailure);
    queue.AddOrReplace(noUrl);
    QueueDownload(url.c_str(), "copy.txt", RecordSuccess, RecordFailure, 0, 0, 0, 0, 0);

    ASSERT_TRUE(PumpUntilCalls(2));
    ASSERT_EQ(gDownloadCalls.size(), 2u);
    EXPECT_EQ(gDownloadCalls[0], std::make_pair(0, false));
    EXPECT_EQ(gDownloadCalls[1], std::make_pair(1, true)) << "the queue behind it still moves";
    EXPECT_EQ(State().GetDownloadQueue()->GetNumEntries(), 0);
}

TEST_F(DownloadStepTest, FailedDownloadRunsItsFailureCallback)
{
    HttpTestServer server;
    std::string url = server.Url("/missing.txt");
    QueueDownload(url.c_str(), "copy.txt", RecordSuccess, RecordFailure, 0, 0, 0, 0, 0);
    ASSERT_TRUE(PumpUntilCalls(1));
    EXPECT_FALSE(gDownloadCalls[0].second);
    EXPECT_FALSE(folder.Exists("copy.txt"));
}

// ---- Watchdog ----

int gAlerts = 0;
bool gRelaunchedAlive = false;
std::vector<std::vector<std::string>> gLaunches;

void CountAlert()
{
    ++gAlerts;
}

bool IsRelaunchedAlive()
{
    return gRelaunchedAlive;
}

void RecordLaunch(const std::vector<std::string>& arguments)
{
    gLaunches.push_back(arguments);
}

class WatchdogTest : public MainLoopTest
{
protected:
    WatchdogTest()
    {
        gAlerts = 0;
        gRelaunchedAlive = false;
        gLaunches.clear();
        SetWatchdogHooksForTests({CountAlert, IsRelaunchedAlive});
        PlatformSetLaunchHook(RecordLaunch);
    }

    NetClientServerClass& LobbyClient() { return State().GetServer().GetLobbyClient(); }

    // The lobby was last heard from silenceMs ago and is down.
    void LoseLobbySince(int silenceMs) { LobbyClient().SetLastTrafficTime(clock.GetTicks() - silenceMs); }
};

TEST_F(WatchdogTest, AlarmAlertsOncePerSilence)
{
    State().GetNetworkState().isServerDisconnectAlarm = true;
    LoseLobbySince(10000);
    RunWatchdog(loop, clock.GetTicks());
    EXPECT_EQ(gAlerts, 0) << "10 s of silence is not yet too long";

    LoseLobbySince(10001);
    for (int i = 0; i < 20; ++i) {
        RunWatchdog(loop, clock.GetTicks());
        clock.Advance(83);
    }
    EXPECT_EQ(gAlerts, 1);

    // Traffic came back, then stopped again: a new silence.
    LoseLobbySince(15000);
    RunWatchdog(loop, clock.GetTicks());
    EXPECT_EQ(gAlerts, 2);
    EXPECT_TRUE(gLaunches.empty()) << "the alarm alone relaunches nothing";
}

TEST_F(WatchdogTest, QuietWithoutAlarmOrMonitorOrWithoutTraffic)
{
    LoseLobbySince(60000);
    RunWatchdog(loop, clock.GetTicks());
    EXPECT_EQ(gAlerts, 0);

    State().GetNetworkState().isServerDisconnectMonitor = true;
    LobbyClient().SetLastTrafficTime(-1);
    RunWatchdog(loop, clock.GetTicks());
    EXPECT_EQ(gAlerts, 0);
    EXPECT_TRUE(gLaunches.empty());
}

TEST_F(WatchdogTest, MonitorRelaunchesOnceAndReconnectsToTheBootServerPort)
{
    int port = FindFreeUdpPort();
    folder.WriteFile("bootserver.txt", std::to_string(port) + "\n");
    State().GetNetworkState().isServerDisconnectMonitor = true;
    LoseLobbySince(10001);

    int64_t before = clock.GetTicks();
    RunWatchdog(loop, before);
    EXPECT_EQ(gAlerts, 1);
    ASSERT_EQ(gLaunches.size(), 1u);
    EXPECT_GE(clock.GetTicks() - before, 45000) << "waits for the relaunched server";
    EXPECT_TRUE(FieldHasLine(ServerLog(), "Connecting to relaunched Tavvik Server..."));
    EXPECT_EQ(LobbyClient().GetPort(), port);
    EXPECT_EQ(LobbyClient().GetLastTrafficTime(), clock.GetTicks()) << "a new silence starts now";

    // The connection attempt does not come up; the relaunched server is still running.
    LobbyClient().Disconnect();
    gRelaunchedAlive = true;
    LoseLobbySince(20000);
    RunWatchdog(loop, clock.GetTicks());
    EXPECT_EQ(gLaunches.size(), 1u) << "no second server while the first runs";
    EXPECT_EQ(gAlerts, 2);

    gRelaunchedAlive = false;
    LoseLobbySince(30000);
    RunWatchdog(loop, clock.GetTicks());
    EXPECT_EQ(gLaunches.size(), 2u) << "a server that has ended is relaunched";
}

TEST_F(WatchdogTest, RelaunchWithoutBootServerFileReconnectsOn25711)
{
    State().GetNetworkState().isServerDisconnectMonitor = true;
    LoseLobbySince(10001);
    RunWatchdog(loop, clock.GetTicks());
    EXPECT_EQ(LobbyClient().GetPort(), 25711);
}

// ---- Test settings of the timers ----

// The environment that a case of TimerSettings reads.
const std::map<std::string, std::string>* gSettings = nullptr;

const char* LookUpSetting(const char* name)
{
    const auto found = gSettings->find(name);
    return found != gSettings->end() ? found->second.c_str() : nullptr;
}

TEST(TimerSettings, AWholeNumberUpToTheDefaultReplacesItAndAnythingElseLeavesTheDefault)
{
    const struct
    {
        const char* what;
        std::map<std::string, std::string> settings;
        NetworkTimers expected;
    } cases[] = {
        {"none", {}, {45000, 10000, 50000}},
        {"all three",
         {{"TAVVIKARD_TEST_RELAUNCH_PAUSE_MS", "8000"},
          {"TAVVIKARD_TEST_PULSE_MS", "500"},
          {"TAVVIKARD_TEST_CONNECTION_TIMEOUT_MS", "3000"}},
         {8000, 500, 3000}},
        {"the defaults themselves and the least", {{"TAVVIKARD_TEST_RELAUNCH_PAUSE_MS", "45000"},
                                                    {"TAVVIKARD_TEST_PULSE_MS", "1"},
                                                    {"TAVVIKARD_TEST_CONNECTION_TIMEOUT_MS", "50000"}},
         {45000, 1, 50000}},
        {"longer than the default, zero, negative",
         {{"TAVVIKARD_TEST_RELAUNCH_PAUSE_MS", "45001"},
          {"TAVVIKARD_TEST_PULSE_MS", "0"},
          {"TAVVIKARD_TEST_CONNECTION_TIMEOUT_MS", "-5"}},
         {45000, 10000, 50000}},
        {"not numbers",
         {{"TAVVIKARD_TEST_RELAUNCH_PAUSE_MS", ""},
          {"TAVVIKARD_TEST_PULSE_MS", "5s"},
          {"TAVVIKARD_TEST_CONNECTION_TIMEOUT_MS", "99999999999999999999"}},
         {45000, 10000, 50000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gSettings = &c.settings;
        const NetworkTimers timers = ReadNetworkTimers(LookUpSetting);
        EXPECT_EQ(timers.relaunchPauseMs, c.expected.relaunchPauseMs);
        EXPECT_EQ(timers.pulseMs, c.expected.pulseMs);
        EXPECT_EQ(timers.connectionTimeoutMs, c.expected.connectionTimeoutMs);
    }
    gSettings = nullptr;
}

// ---- Lobby and game timers ----

class ConnectionTimerTest : public MainLoopTest
{
protected:
    ~ConnectionTimerTest() override
    {
        State().GetServer().GetLobbyClient().Disconnect();
        State().GetServer().GetListener().Disconnect();
        State().GetGame().GetClient().Disconnect();
        State().GetGame().GetHost().Disconnect();
    }

    int port = FindFreeUdpPort();
};

TEST_F(ConnectionTimerTest, SilentLobbyIsDroppedAfter50Seconds)
{
    ConnectLobbyClient("127.0.0.1", "127.0.0.1", port);
    NetClientServerClass& client = State().GetServer().GetLobbyClient();
    ASSERT_TRUE(State().GetServer().GetIsConnected());

    int64_t start = clock.GetTicks();
    RunLobbyDuties(start);
    EXPECT_EQ(client.GetLastTrafficTime(), start) << "the first pass starts the count";
    RunLobbyDuties(start + 50000);
    EXPECT_EQ(client.GetLastTrafficTime(), start);
    RunLobbyDuties(start + 50001);
    EXPECT_EQ(client.GetLastTrafficTime(), -1);
    EXPECT_TRUE(FieldHasLine(ServerLog(), "Your connection to the server seems to have been severed."));
}

TEST_F(ConnectionTimerTest, SilentGameIsLeftAfter50Seconds)
{
    NetClientGameClass& client = State().GetGame().GetClient();
    client.SetWanIp("127.0.0.1");
    client.SetPort(static_cast<unsigned short>(port));
    client.Start();
    ASSERT_TRUE(State().GetGame().GetIsConnected());

    int64_t start = clock.GetTicks();
    RunGameDuties(start);
    RunGameDuties(start + 50000);
    EXPECT_FALSE(FieldHasLine(GameLog(), "Your connection to the game seems to have been severed."));
    RunGameDuties(start + 50001);
    EXPECT_TRUE(FieldHasLine(GameLog(), "Your connection to the game seems to have been severed."));
    EXPECT_EQ(client.GetLastTrafficTime(), -1);
    EXPECT_FALSE(State().GetGame().GetIsConnected());
    // The table is the offline game again: the local player and the test dummy.
    EXPECT_EQ(GetGameStatusText(), "Game: solitaire");
    EXPECT_STREQ(State().GetGame().GetPlayerList().GetNameById(2), "Test Dummy");
    EXPECT_EQ(State().GetGame().GetSeatPlayerId(1), 2);
}

// The frame after a file request waits for the answer as for a file that moves, but input ends
// that wait before it starts, and a side that never answers holds it for half a second after the
// request at most, not to the end of the pass.
TEST_F(ConnectionTimerTest, AnUnansweredFileRequestHoldsTheFrameHalfASecondAtMost)
{
    RealLoopClock realClock;
    SetLoopClock(&realClock);
    struct FakeClockBack
    {
        FakeLoopClock& fake;
        ~FakeClockBack() { SetLoopClock(&fake); }
    } back{clock};
    GameClass& game = State().GetGame();
    NetClientGameClass& client = game.GetClient();
    // Nothing listens there: the request is never answered.
    client.SetWanIp("127.0.0.1");
    client.SetPort(static_cast<unsigned short>(port));
    client.Start();
    ASSERT_TRUE(game.GetIsConnected());
    PlayerClass quiet;
    quiet.SetId(7);
    quiet.SetName("Quiet");
    game.GetPlayerList().AddOrUpdatePlayer(quiet);
    game.SendFileRequest(7, "images/avatars/q.png", "images/avatars/q.png", kPeerFileAvatar);
    ASSERT_TRUE(game.IsFileAnswerDue(realClock.GetTicks()));

    static int inputChecks;
    inputChecks = 0;
    WaitForTransfersBeforeFrame(realClock, realClock.GetTicks() + 60000, [] {
        ++inputChecks;
        return true;
    });
    EXPECT_EQ(inputChecks, 1);
    EXPECT_TRUE(game.IsFileAnswerDue(realClock.GetTicks()));

    const int64_t until = realClock.GetTicks() + 60000;
    WaitForTransfersBeforeFrame(realClock, until, [] { return false; });
    EXPECT_FALSE(game.IsFileAnswerDue(realClock.GetTicks()));
    EXPECT_LT(realClock.GetTicks(), until) << "the request stopped counting, not the pass";
}

TEST_F(ConnectionTimerTest, HostedGamePulsesEvery10Seconds)
{
    GameClass& game = State().GetGame();
    NetHostGameClass& host = game.GetHost();
    host.SetPort(static_cast<unsigned short>(port));
    ASSERT_EQ(host.Start(), 0);
    game.SetIsHost(true);
    ASSERT_TRUE(game.GetIsConnected());

    int64_t start = clock.GetTicks();
    RunGameDuties(start);
    EXPECT_EQ(host.GetLastPulseTime(), start);
    RunGameDuties(start + 10000);
    EXPECT_EQ(host.GetLastPulseTime(), start);
    RunGameDuties(start + 10001);
    EXPECT_EQ(host.GetLastPulseTime(), start + 10001);
}

TEST_F(ConnectionTimerTest, HostedLobbyPulsesEvery10SecondsAndExpiresBansDaily)
{
    StartHostingServer(port);
    ConnectLobbyClient("127.0.0.1", "127.0.0.1", port);
    ServerClass& server = State().GetServer();
    ASSERT_TRUE(server.GetIsHost());
    ASSERT_TRUE(server.GetIsConnected());
    State().SetLastBanExpiryDate("");

    int64_t start = clock.GetTicks();
    RunLobbyDuties(start);
    EXPECT_EQ(server.GetListener().GetLastPulseTime(), start);
    RunLobbyDuties(start + 10000);
    EXPECT_EQ(server.GetListener().GetLastPulseTime(), start);
    RunLobbyDuties(start + 10001);
    EXPECT_EQ(server.GetListener().GetLastPulseTime(), start + 10001);

    EXPECT_NE(State().GetLastBanExpiryDate()[0], '\0');
    EXPECT_EQ(CountLinesStartingWith(ServerLog(), "Reloaded 0 banned IPs."), 1) << "once a day";
    EXPECT_EQ(server.GetLobbyClient().GetLastTrafficTime(), -1) << "the host has no lobby time-out";
}

// Runs only pauses between passes, with the real clock, until done or 20 seconds have passed;
// returns done's last answer.
bool PauseUntil(const std::function<bool()>& done)
{
    RealLoopClock realClock;
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!done() && std::chrono::steady_clock::now() < end)
        PauseBetweenPasses(realClock, 20);
    return done();
}

// Starts the lobby server with its operator, then logs player in on a thread of his own while the
// server's pauses answer him.
void StartServerAndLogIn(RawLobbyClient& player, int port)
{
    gState->GetLocalClient().SetName("Host");
    StartHostingServer(port);
    ConnectLobbyClient("127.0.0.1", "127.0.0.1", port);
    ASSERT_TRUE(PauseUntil([] { return gState->GetServer().GetYourClientId() >= 0; }));
    std::atomic<bool> loggedIn = false;
    std::atomic<bool> finished = false;
    std::thread login([&] {
        loggedIn = player.Login(static_cast<unsigned short>(port));
        finished = true;
    });
    PauseUntil([&] { return finished.load(); });
    login.join();
    ASSERT_TRUE(loggedIn) << player.Denied();
}

// The pause between passes handles what comes for the lobby's connections as it does for the
// game's: a proxy game's messages pass the lobby server and reach the seats through their lobby
// clients. Here only pauses run, and the operator's login still completes: his client's request,
// the listener's admission and the member list back are all handled in them.
TEST_F(ConnectionTimerTest, PauseHandlesTheLobbyConnectionsMessagesAsTheyCome)
{
    // A fresh server lets its own player in first, named Host.
    State().GetLocalClient().SetName("Host");
    StartHostingServer(port);
    ConnectLobbyClient("127.0.0.1", "127.0.0.1", port);
    ServerClass& server = State().GetServer();
    ASSERT_LT(server.GetYourClientId(), 0);
    EXPECT_TRUE(PauseUntil([&] { return server.GetYourClientId() >= 0; })) << "the lobby client was given its id";
    EXPECT_EQ(server.GetListenerClientList().GetNumEntries(), 1) << "the listener admitted the operator";
}

// What the lobby server tells its crowd outside a pause leaves at once, not with the next pause,
// which may never come: quitting sends the server's close and ends the program in the same pass.
TEST_F(ConnectionTimerTest, TheCrowdHearsTheServersCloseSentAfterAPause)
{
    RawLobbyClient player("Pia", State().GetLocalClient().GetVersion());
    ASSERT_NO_FATAL_FAILURE(StartServerAndLogIn(player, port));

    DisconnectFromProxyGame();
    const auto closed = [&] {
        return std::any_of(player.Messages().begin(), player.Messages().end(), [](const RawLobbyMessage& message) {
            return message.id == ID_GENERIC && message.kind == GENERICSERVERCLOSESERVER;
        });
    };
    EXPECT_TRUE(player.PollUntil(closed, 5s)) << "the player heard no close";
}

// What the lobby server tells its crowd during a pass's work is held for the pause, and a pass
// that ends without a real pause (a test's clock) still lets it go: the pulse that the pass's
// lobby duties send reaches a logged-in player once the pass is over.
TEST_F(ConnectionTimerTest, TheCrowdHearsWhatAPassSaysOnceThePassEnds)
{
    RawLobbyClient player("Pia", State().GetLocalClient().GetVersion());
    ASSERT_NO_FATAL_FAILURE(StartServerAndLogIn(player, port));
    ServerClass& server = State().GetServer();

    const int64_t due = clock.GetTicks() - GetNetworkTimers().pulseMs - 1;
    server.GetListener().SetLastPulseTime(due);
    RunMainLoopPass(loop);
    ASSERT_NE(server.GetListener().GetLastPulseTime(), due) << "the pass sent the pulse";
    const auto pulsed = [&] {
        return std::any_of(player.Messages().begin(), player.Messages().end(), [](const RawLobbyMessage& message) {
            return message.id == ID_GENERIC && message.kind == GENERICSERVERTOCLIENTPULSE;
        });
    };
    EXPECT_TRUE(player.PollUntil(pulsed, 5s)) << "the player heard no pulse";
}

// The hosted lobby's view draws what comes over the network at its own pace, not a frame a pass:
// every line still reaches the log in order, and the frame that ends a wait shows the last one.
TEST_F(ConnectionTimerTest, HostedLobbyViewKeepsEveryLineWhileItsFramesWait)
{
    StartHostingServer(port);
    // Without a plug-in the program stays on its preferences; a server shows the lobby.
    State().GetProgramState().currentScreen = kLobbyView;
    SetNeedsRedraw();
    RunPass();
    std::vector<int> frames{State().GetLastDrawTime()};
    constexpr int kLines = 12;
    int lastLine = 0;
    for (int i = 0; i < kLines; ++i) {
        lastLine = static_cast<int>(clock.GetTicks());
        WriteServerLog(("chat line " + std::to_string(i)).c_str());
        RunPass();
        if (State().GetLastDrawTime() != frames.back())
            frames.push_back(State().GetLastDrawTime());
    }
    for (int pass = 0; pass < 4 && GetNeedsRedraw(); ++pass)
        RunPass();
    EXPECT_FALSE(GetNeedsRedraw()) << "a waiting frame is drawn once its time comes";
    EXPECT_GE(State().GetLastDrawTime(), lastLine);

    int next = 0;
    for (int i = 0; i < ServerLog()->GetNumEntries() && next < kLines; ++i)
        next += ServerLog()->GetLineText(i) == "chat line " + std::to_string(next);
    EXPECT_EQ(next, kLines) << "every line, in order";
    ASSERT_GE(frames.size(), 3u);
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_GE(frames[i] - frames[i - 1], kLobbyServerFrameMs);

    // Input gets its frame at once; other views and a program that does not host draw every pass.
    const int64_t now = State().GetLastDrawTime() + 1;
    EXPECT_TRUE(IsLobbyServerFrameHeld(now, false));
    EXPECT_FALSE(IsLobbyServerFrameHeld(now, true));
    State().GetProgramState().currentScreen = kGameTableView;
    EXPECT_FALSE(IsLobbyServerFrameHeld(now, false));
    State().GetProgramState().currentScreen = kLobbyView;
    State().GetServer().GetListener().Disconnect();
    EXPECT_FALSE(IsLobbyServerFrameHeld(now, false));
}

TEST_F(ConnectionTimerTest, TrafficReportOnlyAfterSomethingWasReceived)
{
    StartHostingServer(port);
    NetHostServerClass& listener = State().GetServer().GetListener();
    ASSERT_TRUE(listener.IsConnected());
    // The operator's own client would log in between the polls and move the counts.
    State().GetServer().GetLobbyClient().Disconnect();
    int64_t start = clock.GetTicks();
    listener.SetLastTrafficReportTime(start);

    PollConnections(start + 180001);
    EXPECT_EQ(CountLinesStartingWith(ServerLog(), "received:"), 0);

    listener.SetReceivedCount(5);
    listener.SetSentCount(3);
    PollConnections(start + 180000);
    EXPECT_EQ(CountLinesStartingWith(ServerLog(), "received:"), 0);
    PollConnections(start + 180001);
    EXPECT_EQ(CountLinesStartingWith(ServerLog(), "received:5 sent:3, connections:"), 1) << ServerLog();
    EXPECT_EQ(listener.GetReceivedCount(), 0u);
    EXPECT_EQ(listener.GetLastTrafficReportTime(), start + 180001);
}

// The lobby server's queue of proxy-need tests: Ann (id 2) asked for a test of her host on
// testPort; her connection's address (the entry's WAN IP) is 127.0.0.1, while the LAN IP and the
// password are what her program claimed.
class ProxyTestQueueTest : public ConnectionTimerTest
{
protected:
    ProxyTestQueueTest()
    {
        StartHostingServer(port);
        ServerClass& server = State().GetServer();
        ClientClass ann;
        ann.SetId(2);
        ann.SetName("Ann");
        server.GetListenerClientList().AddOrReplace(ann);
        server.GetClientList().AddOrReplace(ann);
        GameInfoClass request;
        request.SetCreatorServerId(2);
        request.SetWanIp("127.0.0.1");
        request.SetLanIp("10.0.0.9");
        request.SetPassword("typed");
        request.SetPort(testPort);
        server.GetProxyTestQueue().AddOrReplace(request);
    }

    NetClientGameClass& Tester() { return State().GetGame().GetClient(); }

    // Runs the connections until the queue is empty or two seconds pass, serving host when given.
    bool PollUntilQueueEmpty(Peer* host)
    {
        const auto end = std::chrono::steady_clock::now() + 2s;
        while (std::chrono::steady_clock::now() < end) {
            PollConnections(clock.GetTicks());
            while (host != nullptr && host->Receive()) {}
            if (State().GetServer().GetProxyTestQueue().GetNumEntries() == 0)
                return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }

    int testPort = FindFreeUdpPort();
};

TEST_F(ProxyTestQueueTest, AReachedHostEndsTheTestWithoutAnErrorLineAndEmptiesTheQueue)
{
    Peer host;
    ASSERT_TRUE(host.Startup(2, static_cast<unsigned short>(testPort)));
    host.SetMaximumIncomingConnections(2);
    PollConnections(clock.GetTicks());
    EXPECT_TRUE(State().GetServer().GetProxyRelayFlag());
    EXPECT_TRUE(FieldHasLine(ServerLog(), "----PROXY TEST{ in queue:1, Starting test for Ann. WANIP:127.0.0.1, "
                                          "LANIP:10.0.0.9 port:" +
                                              std::to_string(testPort)));
    // Only the connection's address, without the claimed LAN address and without a password.
    EXPECT_STREQ(Tester().GetWanIp(), "127.0.0.1");
    EXPECT_STREQ(Tester().GetLanIp(), "");
    EXPECT_STREQ(Tester().GetPassword(), "");
    EXPECT_EQ(Tester().GetTimer(), clock.GetTicks()) << "the time-out counts from the start";

    ASSERT_TRUE(PollUntilQueueEmpty(&host));
    EXPECT_FALSE(State().GetServer().GetProxyRelayFlag());
    EXPECT_FALSE(Tester().GetIsProxyTest());
    EXPECT_TRUE(FieldHasLine(ServerLog(), "----PROXT TEST{ Queue empty. All tests done."));
    EXPECT_FALSE(FieldHasLine(GameLog(), "There was an error connecting to the game."));
    host.Shutdown(0);
}

TEST_F(ProxyTestQueueTest, AnUnansweredTestTimesOutAfter30SecondsAndTheQueueMovesOn)
{
    const int64_t start = clock.GetTicks();
    PollConnections(start);
    ASSERT_TRUE(State().GetServer().GetProxyRelayFlag());
    PollConnections(start + 30000);
    EXPECT_EQ(State().GetServer().GetProxyTestQueue().GetNumEntries(), 1);
    PollConnections(start + 30001);
    EXPECT_EQ(State().GetServer().GetProxyTestQueue().GetNumEntries(), 0);
    EXPECT_FALSE(State().GetServer().GetProxyRelayFlag());
    EXPECT_FALSE(Tester().GetIsProxyTest());
    EXPECT_TRUE(FieldHasLine(ServerLog(), "----PROXT TEST timed out and FAILED for Ann."));
    EXPECT_TRUE(FieldHasLine(ServerLog(), "----PROXT TEST{ Queue empty. All tests done."));
}

TEST_F(ProxyTestQueueTest, ARequesterWhoLeftLosesHisTestAndTheTesterStops)
{
    PollConnections(clock.GetTicks());
    ASSERT_TRUE(Tester().GetIsProxyTest());
    State().GetServer().GetListenerClientList().RemoveById(2);
    PollConnections(clock.GetTicks());
    EXPECT_EQ(State().GetServer().GetProxyTestQueue().GetNumEntries(), 0);
    EXPECT_FALSE(State().GetServer().GetProxyRelayFlag());
    EXPECT_FALSE(Tester().GetIsProxyTest());
    EXPECT_FALSE(Tester().IsConnected());
}

// The requester's test host takes the lobby's tester, which brings no password, even when the
// hosting window holds one.
TEST_F(ConnectionTimerTest, AProxyTestHostAsksNoPasswordOfTheTester)
{
    StartHostingServer(port);
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (!State().GetServer().IsActive() && std::chrono::steady_clock::now() < end) {
        PollConnections(clock.GetTicks());
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(State().GetServer().IsActive()) << "the operator's own client is not connected";
    State().SetWanIpText("127.0.0.1");
    TextInputClass passwordField;
    passwordField.SetText("secret");
    GetWidgets().hostJoin.hostPasswordField = &passwordField;
    RunProxyNeedTestFunction();
    GetWidgets().hostJoin.hostPasswordField = nullptr;

    NetHostGameClass& host = State().GetGame().GetHost();
    EXPECT_TRUE(host.IsTestConnection());
    EXPECT_STREQ(host.GetPassword(), "");
    host.Disconnect();
}

}  // namespace
