// The one copy of a subsystem's legacy overrides: the switches and hooks by which the legacy
// program's parts replace the program's own behaviour. It holds the program's own defaults until they do.
#pragma once

template <class Overrides>
Overrides& LegacyOverrideSlot()
{
    static Overrides overrides;
    return overrides;
}
