// The table's hook table: what the table, and the libraries between it and a function's owner,
// ask of the subsystems above them. The program's wiring installs it (app/TableHooks.cpp); tests
// install fakes.
#pragma once

#include "core/Hooks.h"

struct TableHooks
{
    // ---- The preferences ----

    // Writes the preferences file (prefs/Preferences.h).
    void (*SavePreferences)() = MissingHook<"SavePreferences">;

    // ---- The table area's buttons, refreshed after the marks or a viewer's fan mode changed
    // (screens/TableCallbacks.h) ----

    void (*RefreshEraseMarksButton)() = MissingHook<"RefreshEraseMarksButton">;
    void (*RefreshZoneFanButton)() = MissingHook<"RefreshZoneFanButton">;
};

extern TableHooks gTableHooks;
