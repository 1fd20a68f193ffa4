// Where the legacy program's state and message log behave otherwise: switches that default to the
// program's own ways, replaced by the legacy program's parts (legacy/LegacyCore.cpp) before the
// state is made, since its reset reads them.
#pragma once

#include "core/LegacyOverrideSlot.h"

struct CoreLegacyOverrides
{
    // Resetting the state fills the canned messages with their defaults.
    bool resetFillsCannedMessages = false;
    // Sent and received messages are printed when asked.
    bool printsNetMessages = true;
};

// The legacy overrides the state and the message log follow from now on.
inline void SetCoreLegacyOverrides(const CoreLegacyOverrides& overrides)
{
    LegacyOverrideSlot<CoreLegacyOverrides>() = overrides;
}

inline const CoreLegacyOverrides& GetCoreLegacyOverrides()
{
    return LegacyOverrideSlot<CoreLegacyOverrides>();
}
