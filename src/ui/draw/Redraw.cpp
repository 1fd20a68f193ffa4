// The redraw flag: set by every change that must become visible, tested by the main loop.
#include "ui/draw/Redraw.h"

#include <atomic>

namespace {

// Set from the main thread and from download callbacks run by the worker thread.
std::atomic<bool> gNeedsRedraw{false};

}  // namespace

void SetNeedsRedraw()
{
    gNeedsRedraw.store(true);
}

bool GetNeedsRedraw()
{
    return gNeedsRedraw.load();
}

void ClearNeedsRedraw()
{
    gNeedsRedraw.store(false);
}
