// The download queue driven by the main loop's download step, as the program drives it.
#pragma once

#include "plugin/DownloadsTestSupport.h"

#include "app/MainLoop.h"
#include "support/Process.h"

#include <chrono>

class PumpedDownloadsTest : public DownloadsTest
{
protected:
    // Runs the main loop's download step until calls callbacks ran (or 20 s passed).
    bool PumpUntilCalls(size_t calls)
    {
        return WaitUntil(
            [&] {
                PumpDownloads();
                return Calls().size() >= calls;
            },
            std::chrono::seconds(20));
    }
};
