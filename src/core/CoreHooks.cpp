// The core's hook table, every hook missing until the program's wiring or a test installs it.
#include "core/CoreHooks.h"

CoreHooks gCoreHooks;
