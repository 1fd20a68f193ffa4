// The program's millisecond clocks, over std::chrono.
#include "platform/Clock.h"

#include <chrono>

// Reads two std::chrono clocks, cut down to whole units: the steady one suits deadlines, while the
// calendar one can jump when reset.
uint64_t PlatformGetMilliseconds()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int64_t PlatformGetCalendarSeconds()
{
    using namespace std::chrono;
    return static_cast<int64_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}
