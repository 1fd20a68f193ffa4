// The main loop: the program's only scheduler. One pass drains input, polls the connections,
// runs the timers, draws a frame when one was asked for and sleeps until the next pass.
#pragma once

#include <cstdint>

class LoopClock;

// ---- Timer constants (milliseconds of the loop clock unless named seconds) ----

inline constexpr int kFirstPassDelayMs = 41;
inline constexpr int kPassPeriodMs = 83;
inline constexpr int kLongestPassDelayMs = 1000;
inline constexpr int kDelayAfterLongGapMs = 100;
inline constexpr int kKeyRepeatSeconds = 2;
inline constexpr int kRecentChangeMarkSeconds = 10;
inline constexpr int kTrafficReportMs = 180000;
inline constexpr int kProxyTestTimeoutMs = 30000;
inline constexpr int kWatchdogSilenceMs = 10000;
inline constexpr int kRelaunchPauseMs = 45000;
inline constexpr int kPulseMs = 10000;
inline constexpr int kConnectionTimeoutMs = 50000;
inline constexpr int kAnimationRedrawMs = 70;
inline constexpr int kToolTipDelayMs = 2500;
// Shortest gap between two frames of the hosted lobby's view that no input asked for.
inline constexpr int kLobbyServerFrameMs = 250;

// The watchdog's and the connections' timers in force. Each is its constant above unless the
// program's environment names a shorter one (TAVVIKARD_TEST_RELAUNCH_PAUSE_MS,
// TAVVIKARD_TEST_PULSE_MS, TAVVIKARD_TEST_CONNECTION_TIMEOUT_MS), so that an end-to-end test
// waits seconds for what takes a user minutes.
struct NetworkTimers
{
    int relaunchPauseMs = kRelaunchPauseMs;
    int pulseMs = kPulseMs;
    int connectionTimeoutMs = kConnectionTimeoutMs;
};
// The timers that lookup (getenv's shape) names: a setting counts when it is a whole number from 1
// to its constant; any other value, or none, leaves the constant.
NetworkTimers ReadNetworkTimers(const char* (*lookup)(const char*));
// The program's own timers, read from its environment on first use.
const NetworkTimers& GetNetworkTimers();

// The pause before the next pass: delay + previousTick - tick + 83, with 83 for a negative result
// and 100 for one above 1000. While previousTick is not above 0 (the first pass) delay stays.
int ComputePassDelay(int delay, int64_t previousTick, int64_t tick);

// What the loop keeps from one pass to the next.
struct MainLoopState
{
    bool stop = false;                // set when the event pump asks the loop to end
    int delay = kFirstPassDelayMs;    // the next pause
    int64_t previousTick = -1;        // tick at the end of the previous pass
    int64_t alertedSilenceTick = -1;  // lobby traffic tick whose silence has been alerted
};

// Runs passes until the stop flag is set (in practice the process ends in QuitProgram).
void RunMainLoop();

// One pass, in order: pending plug-in, events, key repeat, recent-change marks, one card image,
// pending player name, the connections, downloads, watchdog, lobby duties, game duties,
// animation and tool-tip redraws, the frame, and the pause. Reads the loop clock (GetLoopClock).
void RunMainLoopPass(MainLoopState& loop);
// The two halves of a pass: its work up to the frame, then the pause (its length from
// ComputePassDelay). A driver that watches what a pass did looks between them. What the lobby
// listener tells its crowd from the pass's polling on is held until the pause ends
// (Peer::HoldCrowdSends): each work is followed by its pause.
void RunMainLoopPassWork(MainLoopState& loop);
void PauseAfterPass(MainLoopState& loop);

// ---- The steps of a pass, in their order; now is the pass's tick ----

// Loads the plug-in the plug-in page asked for, then forgets the name.
void LoadPendingPlugin();
// Hands the held key to the keyboard dispatch again once it has been held 2 calendar seconds;
// modifier and lock keys, backslash and backquote never repeat.
void RepeatHeldKey();
// Clears the table's recent-change marks older than 10 calendar seconds while the main window
// is visible; the count drops to 0 once none is pending.
void ExpireRecentChangeMarks();
// Applies the player name and avatar once an avatar download has asked for it.
void ApplyPendingPlayerName();
// Polls the lobby listener, the lobby client, the game host and the game client, with the
// listener's traffic report and proxy-need tests and the proxy-test time-outs.
void PollConnections(int64_t now);
// The pause between passes: with the real clock and an open connection it is spent moving the
// data of every connection that can carry game messages (the lobby listener, the lobby client, the
// game host and the game client), so that a large transfer runs at the network's pace rather than
// one window a pass, and the messages that arrive for them meanwhile are handled as they come;
// otherwise the clock's plain delay. Its length stays delayMs either way. With the real clock what
// the lobby listener tells its crowd during the pause leaves together at its end
// (Peer::HoldCrowdSends); nothing is held once it returns.
void PauseBetweenPasses(LoopClock& clock, int delayMs);
// With the real clock, while a large message moves on a connection of PauseBetweenPasses's
// (NetClass::IsStreaming) or the game's file request awaits its answer (GameClass::IsFileAnswerDue),
// moves the data and handles what arrives, until neither holds, the tick reaches until or
// isInputWaiting says the user acted; the frame asked for is drawn after. Returns at once with a
// test's clock.
void WaitForTransfersBeforeFrame(LoopClock& clock, int64_t until, bool (*isInputWaiting)());
// Starts the next queued download, or completes the finished one on this thread.
void PumpDownloads();
// While the disconnect alarm or monitor is on and the lobby has been down and silent for over
// 10 s: plays the alert once per silence. With the monitor on it also relaunches the server
// (unless the one it relaunched before still runs), waits 45 s, reconnects the lobby client to
// 127.0.0.1 at the port of bootserver.txt and starts counting a new silence.
void RunWatchdog(MainLoopState& loop, int64_t now);
// The user log, the daily ban expiry, the server pulse and the bots while hosting the lobby, or
// the lobby client's time-out.
void RunLobbyDuties(int64_t now);
// The game pulse while hosting a game, or the game client's time-out.
void RunGameDuties(int64_t now);
// Asks for a redraw for a hovering card (70 ms) and for a tool tip that is due (2500 ms).
void RequestTimedRedraws(int64_t now);
// Draws and shows a frame when a redraw was asked for; true when it did.
bool DrawFrameIfNeeded(int64_t now);
// True when the frame asked for waits for a later pass: the program hosts the lobby and shows
// its view, no input came this pass (inputCame) and the last frame is under 250 ms old. The
// request stays, so the frame that ends the wait shows everything that came meanwhile.
bool IsLobbyServerFrameHeld(int64_t now, bool inputCame);

// What the watchdog plays and asks: the alert sound and whether the server it relaunched still
// runs. Tests put stand-ins in; a null member means the program's own.
struct WatchdogHooks
{
    void (*playAlert)() = nullptr;
    bool (*isRelaunchedServerAlive)() = nullptr;
};
void SetWatchdogHooksForTests(const WatchdogHooks& hooks);
