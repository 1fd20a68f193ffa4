// Where the earlier program keeps its settings otherwise: switches and a hook that default to the
// program's own ways, replaced by the earlier program's parts (legacy/EarlierPreferences.cpp).
#pragma once

#include "core/DialectSlot.h"

struct PreferencesDialect
{
    // Whether a plug-in's settings (canned messages, recent lists, counters) have a file of their
    // own; without one they are saved with the preferences.
    bool pluginPreferencesFile = true;
    // Run when a plug-in is loaded in place of reading that file, when there is none; null does
    // nothing.
    void (*takePluginSettings)() = nullptr;
    // Whether the recent card pools are read and stored.
    bool recentCardPools = true;
    // Whether the keys marked as the earlier program's own are read and written, in place of those
    // marked as the program's own.
    bool earlierKeys = false;
};

// The dialect the preferences read from now on.
inline void SetPreferencesDialect(const PreferencesDialect& dialect)
{
    DialectSlot<PreferencesDialect>() = dialect;
}

inline const PreferencesDialect& GetPreferencesDialect()
{
    return DialectSlot<PreferencesDialect>();
}
