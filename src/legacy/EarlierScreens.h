// The earlier program's screens: its own main-menu pull-down, with "Check for updates", and table
// modifier flags that follow the modifier keys themselves.
#pragma once

void InstallEarlierScreens();
