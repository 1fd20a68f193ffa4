// The widget layer's hook table, every hook missing until the program's wiring or a test installs it.
#include "ui/UiHooks.h"

UiHooks gUiHooks;
