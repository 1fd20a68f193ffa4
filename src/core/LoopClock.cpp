// The clock the main loop and the event pump read, and its fake for tests.
#include "core/LoopClock.h"

#include "platform/Clock.h"

#include <SDL/SDL.h>

namespace {

// Gives callers one replaceable clock, the real one until SetLoopClock installs another; passing
// null restores it. The fake clock's time moves only through Advance, which its Delay also uses
// for positive waits.
RealLoopClock gRealClock;
LoopClock* gClock = &gRealClock;

}  // namespace

int64_t RealLoopClock::GetTicks()
{
    return static_cast<int64_t>(PlatformGetMilliseconds());
}

int64_t RealLoopClock::GetCalendarSeconds()
{
    return PlatformGetCalendarSeconds();
}

void RealLoopClock::Delay(int ms)
{
    if (ms > 0)
        SDL_Delay(static_cast<Uint32>(ms));
}

FakeLoopClock::FakeLoopClock(int64_t ticks, int64_t calendarSeconds) : mTicks(ticks), mCalendarSeconds(calendarSeconds)
{
}

void FakeLoopClock::Delay(int ms)
{
    mLastDelay = ms;
    if (ms > 0)
        Advance(ms);
}

void FakeLoopClock::Advance(int64_t ms)
{
    if (ms <= 0)
        return;
    mTicks += ms;
    // Keeps the part of a second left over between calls: from 0, two advances of 600 ms add 0 and
    // then 1 second, leaving 200.
    mMillisecondsIntoSecond += ms;
    mCalendarSeconds += mMillisecondsIntoSecond / 1000;
    mMillisecondsIntoSecond %= 1000;
}

LoopClock& GetLoopClock()
{
    return *gClock;
}

void SetLoopClock(LoopClock* clock)
{
    gClock = clock != nullptr ? clock : &gRealClock;
}
