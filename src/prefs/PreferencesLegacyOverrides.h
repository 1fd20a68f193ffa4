// Where the legacy program keeps its settings otherwise: switches and a hook that default to the
// program's own ways, replaced by the legacy program's parts (legacy/LegacyPreferences.cpp).
#pragma once

#include "core/LegacyOverrideSlot.h"

struct PreferencesLegacyOverrides
{
    // Whether a plug-in's settings (canned messages, recent lists, counters) have a file of their
    // own; without one they are saved with the preferences.
    bool pluginPreferencesFile = true;
    // Run when a plug-in is loaded in place of reading that file, when there is none; null does
    // nothing.
    void (*takePluginSettings)() = nullptr;
    // Whether the recent card pools are read and stored.
    bool recentCardPools = true;
    // Whether the keys marked as the legacy program's own are read and written, in place of those
    // marked as the program's own.
    bool legacyKeys = false;
};

// The legacy overrides the preferences read from now on.
inline void SetPreferencesLegacyOverrides(const PreferencesLegacyOverrides& overrides)
{
    LegacyOverrideSlot<PreferencesLegacyOverrides>() = overrides;
}

inline const PreferencesLegacyOverrides& GetPreferencesLegacyOverrides()
{
    return LegacyOverrideSlot<PreferencesLegacyOverrides>();
}
