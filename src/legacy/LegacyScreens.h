// The legacy program's screens: its own main-menu pull-down, with "Check for updates", table
// modifier flags that follow the modifier keys themselves, fixed Ctrl shortcuts in place of key
// bindings, its card pool panel, its Plugin, Appearance, Gameplay and Chat pages, its lobby
// screens, game colours and server commands, its Join and Host windows, its table tool row and its
// reveal windows' viewer row.
#pragma once

void InstallLegacyScreens();
