// The clock the main loop and the event pump read: millisecond ticks, calendar seconds and the
// pause between passes; tests put a fake one in its place.
#pragma once

#include <cstdint>

// The loop's view of time. Ticks are the program's millisecond clock (the one the connections
// stamp their traffic and pulse times with); calendar seconds are whole seconds since 1970.
class LoopClock
{
public:
    virtual ~LoopClock() = default;
    // Milliseconds from a fixed point in the past; never goes backwards.
    virtual int64_t GetTicks() = 0;
    // Whole seconds of the calendar clock.
    virtual int64_t GetCalendarSeconds() = 0;
    // Pauses the calling thread for ms milliseconds (nothing for 0 or less).
    virtual void Delay(int ms) = 0;
};

// The clock of a real run: the platform clocks and SDL_Delay.
class RealLoopClock : public LoopClock
{
public:
    int64_t GetTicks() override;
    int64_t GetCalendarSeconds() override;
    void Delay(int ms) override;
};

// A clock that moves only when told: Delay and Advance add milliseconds to the ticks and carry
// whole seconds into the calendar time. Records the last pause asked for.
class FakeLoopClock : public LoopClock
{
public:
    // Starts at ticks and calendar seconds.
    explicit FakeLoopClock(int64_t ticks = 1000, int64_t calendarSeconds = 1700000000);

    int64_t GetTicks() override { return mTicks; }
    int64_t GetCalendarSeconds() override { return mCalendarSeconds; }
    // Advances the clock by ms instead of sleeping; remembers ms as the last delay.
    void Delay(int ms) override;

    // Moves both clocks forward by ms milliseconds.
    void Advance(int64_t ms);
    // The value of the last Delay call; -1 before the first.
    int GetLastDelay() const { return mLastDelay; }

private:
    int64_t mTicks;
    int64_t mCalendarSeconds;
    int64_t mMillisecondsIntoSecond = 0;
    int mLastDelay = -1;
};

// The clock in use: the real one unless a test has set another.
LoopClock& GetLoopClock();

// Makes clock the one in use; null goes back to the real clock. The caller keeps ownership.
void SetLoopClock(LoopClock* clock);
