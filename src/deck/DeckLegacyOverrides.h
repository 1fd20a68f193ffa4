// Where the legacy program's deck files differ: switches that default to the program's own ways,
// replaced by the legacy program's parts (legacy/LegacyDecks.cpp).
#pragma once

#include "core/LegacyOverrideSlot.h"

struct DeckLegacyOverrides
{
    // Whether deck files are written in the long form: a declaration and document type first, every
    // meta element and zone even when empty, each card over four lines. Both programs read either.
    bool writesLongDeckFiles = false;
};

// The legacy overrides decks follow from now on.
inline void SetDeckLegacyOverrides(const DeckLegacyOverrides& overrides)
{
    LegacyOverrideSlot<DeckLegacyOverrides>() = overrides;
}

inline const DeckLegacyOverrides& GetDeckLegacyOverrides()
{
    return LegacyOverrideSlot<DeckLegacyOverrides>();
}
