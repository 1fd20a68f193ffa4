// The main loop: the frame function that runs each subsystem's per-pass work in order, the key
// repeat, the recent-change marks, the timed redraws, the frame and the pacing between passes.
#include "app/MainLoop.h"

#include "app/EventPump.h"
#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/LoopClock.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "platform/Launch.h"
#include "plugin/Plugin.h"
#include "plugin/PluginInstall.h"
#include "prefs/Preferences.h"
#include "screens/input/InputDispatch.h"
#include "screens/preferences/PlayerProfilePage.h"
#include "screens/ProgramActions.h"
#include "screens/Screens.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/StateWidgets.h"
#include "server/Server.h"
#include "table/TableView.h"
#include "ui/draw/Frame.h"
#include "ui/widgets/Object.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Video.h"
#include "ui/widgets/Viewport.h"

#include <SDL/SDL.h>

#include <string>

namespace {

// Keys that never repeat: backslash, backquote, the lock keys and the modifiers.
bool IsNonRepeatingKey(int key)
{
    return key == SDLK_BACKSLASH || key == SDLK_BACKQUOTE || (key >= SDLK_NUMLOCK && key <= SDLK_RSUPER);
}

// now minus a stamp the state keeps as a 32-bit value, taken modulo 2^32 so that a stamp cut
// from a larger clock still gives the right difference.
int64_t ElapsedSince(int64_t now, int stamp)
{
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(stamp));
}

// True when SDL holds an event for the pump: the user acted (or the window was exposed).
bool IsInputWaiting()
{
    SDL_PumpEvents();
    SDL_Event event;
    return SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0;
}

}  // namespace

int ComputePassDelay(int delay, int64_t previousTick, int64_t tick)
{
    if (previousTick <= 0)
        return delay;
    int64_t next = static_cast<int64_t>(delay) + previousTick - tick + kPassPeriodMs;
    if (next < 0)
        return kPassPeriodMs;
    if (next > kLongestPassDelayMs)
        return kDelayAfterLongGapMs;
    return static_cast<int>(next);
}

void LoadPendingPlugin()
{
    std::string name = gState->GetPendingPluginName();
    if (name.empty())
        return;
    LoadPluginByName(name.c_str());
    gState->SetPendingPluginName("");
}

void RepeatHeldKey()
{
    const InputState& input = gState->GetInputState();
    int key = input.keyEvent.keysym.sym;
    if (!input.isKeyDown || input.keyPressTime == -1 || IsNonRepeatingKey(key) || key <= 0)
        return;
    if (gKeyState == nullptr || !gKeyState[key])
        return;
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    if (ElapsedSince(GetLoopClock().GetCalendarSeconds(), input.keyPressTime) >= kKeyRepeatSeconds)
        HandleKeyDown(input.keyEvent, x, y);
}

void ExpireRecentChangeMarks()
{
    ViewportClass* root = GetWidgets().mainWindow;
    TableViewportClass* table = GetWidgets().tableView;
    if (root == nullptr || !root->IsVisible() || table == nullptr || table->GetNumMarks() <= 0)
        return;
    int64_t seconds = GetLoopClock().GetCalendarSeconds();
    bool pending = false;
    for (int i = 0; i < table->GetNumMarks(); ++i) {
        if (table->GetMarkItemId(i) == -1)
            continue;
        if (ElapsedSince(seconds, table->GetMarkTime(i)) > kRecentChangeMarkSeconds) {
            table->SetMarkItemId(i, -1);
            SetNeedsRedraw();
        } else {
            pending = true;
        }
    }
    if (!pending)
        table->SetNumMarks(0);
}

void ApplyPendingPlayerName()
{
    if (!gState->GetIsPlayerNameApplyPending())
        return;
    SetPlayerName();
    gState->SetIsPlayerNameApplyPending(false);
}

void RequestTimedRedraws(int64_t now)
{
    const TimeState& times = gState->GetTimeState();
    const EditionTraits& traits = GetEditionTraits();
    if (traits.hasHoveringCards && times.isCardHovering && times.lastDrawTime != 0 &&
        ElapsedSince(now, times.lastDrawTime) > kAnimationRedrawMs)
        SetNeedsRedraw();
    // Makes sure one frame is drawn once the tool tip is due; the frame shows it.
    if (GetScreensLegacyOverrides().drawsDueToolTips && gState->GetIsToolTipsVisible() &&
        gState->GetToolTipText()[0] != '\0' && times.toolTipTime != 0 && times.toolTipShownTime != times.toolTipTime &&
        ElapsedSince(now, times.toolTipTime) > kToolTipDelayMs) {
        gState->SetToolTipShownTime(times.toolTipTime);
        SetNeedsRedraw();
    }
}

bool DrawFrameIfNeeded(int64_t now)
{
    if (!GetNeedsRedraw())
        return false;
    const bool screenshotAsked = gState->GetIsScreenshotRequested();
    DrawFrame();
    gState->SetLastDrawTime(static_cast<int>(now));
    if (gScreenSurface != nullptr && (gScreenSurface->flags & SDL_OPENGL))
        SDL_GL_SwapBuffers();
    ClearNeedsRedraw();
    // A frame that saved a screenshot wrote its log line after drawing the log: the next shows it.
    if (screenshotAsked && !gState->GetIsScreenshotRequested())
        SetNeedsRedraw();
    return true;
}

// A crowd that chats in the hosted lobby asks for a frame with every line, and under software GL
// drawing the lobby's view at the pass rate costs more than relaying the lines to everyone.
bool IsLobbyServerFrameHeld(int64_t now, bool inputCame)
{
    if (inputCame || gState->GetCurrentScreen() != kLobbyView || !gState->GetServer().GetListener().IsConnected())
        return false;
    const int lastDraw = gState->GetTimeState().lastDrawTime;
    return lastDraw != 0 && ElapsedSince(now, lastDraw) < kLobbyServerFrameMs;
}

void RunMainLoopPass(MainLoopState& loop)
{
    RunMainLoopPassWork(loop);
    PauseAfterPass(loop);
}

void RunMainLoopPassWork(MainLoopState& loop)
{
    LoopClock& clock = GetLoopClock();

    LoadPendingPlugin();
    const bool inputCame = IsInputWaiting();
    if (PumpEvents())
        loop.stop = true;
    int64_t now = clock.GetTicks();
    RepeatHeldKey();
    ExpireRecentChangeMarks();
    // Both programs load card images only through the plug-in's queue, one card per pass.
    gState->GetPlugin()->PumpImageLoadQueue();
    if (GetScreensLegacyOverrides().appliesFetchedAvatar)
        ApplyPendingPlayerName();
    // What the lobby listener tells its crowd from here on leaves with what it tells it in the
    // pause, at the pause's end: one datagram per client a pass. Released at once, the lines this
    // pass takes in would leave in a datagram of their own, while the last pause's still go out,
    // and every client would answer both.
    gState->GetServer().GetListener().HoldCrowdSends();
    PollConnections(now);
    PumpDownloads();
    PumpUpdateList();
    FlushPendingLogLines();
    PlatformReapLaunchedPrograms();
    RunWatchdog(loop, now);
    RunLobbyDuties(now);
    RunGameDuties(now);
    RequestTimedRedraws(now);
    if (!IsLobbyServerFrameHeld(now, inputCame)) {
        // A frame under software GL takes longer than a file of a megabyte: one asked for while a
        // file moves waits for it, up to a pass, unless the user acts.
        if (GetNeedsRedraw() && !inputCame)
            WaitForTransfersBeforeFrame(clock, now + kPassPeriodMs, IsInputWaiting);
        DrawFrameIfNeeded(now);
    }
}

void PauseAfterPass(MainLoopState& loop)
{
    LoopClock& clock = GetLoopClock();
    int64_t tick = clock.GetTicks();
    loop.delay = ComputePassDelay(loop.delay, loop.previousTick, tick);
    loop.previousTick = tick;
    PauseBetweenPasses(clock, loop.delay);
    gState->GetServer().GetListener().ReleaseCrowdSends();
}

void RunMainLoop()
{
    MainLoopState loop;
    while (!loop.stop)
        RunMainLoopPass(loop);
}
