// The program's millisecond clocks.
#pragma once

#include <cstdint>

// Milliseconds from a fixed point in the past, never going backwards; the network layer's time.
uint64_t PlatformGetMilliseconds();

// Whole seconds of the calendar clock (seconds since 1970).
int64_t PlatformGetCalendarSeconds();
