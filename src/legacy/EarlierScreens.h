// The earlier program's screens: its own main-menu pull-down, with "Check for updates", table
// modifier flags that follow the modifier keys themselves, and fixed Ctrl shortcuts in place of key
// bindings.
#pragma once

void InstallEarlierScreens();
