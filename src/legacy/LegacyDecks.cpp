/*
 * Switches deck saving to the long file form.
 */
#include "legacy/LegacyDecks.h"

#include "deck/DeckLegacyOverrides.h"

void InstallLegacyDecks()
{
    SetDeckLegacyOverrides({
        .writesLongDeckFiles = true,
    });
}
