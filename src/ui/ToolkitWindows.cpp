// The widget layer's own windows and the set of them it reads.
#include "ui/ToolkitWindows.h"

namespace {

ToolkitWindows gOwnWindows;
ToolkitWindows* gWindows = &gOwnWindows;

}  // namespace

ToolkitWindows& GetToolkitWindows()
{
    return *gWindows;
}

void SetToolkitWindows(ToolkitWindows& windows)
{
    gWindows = &windows;
}
