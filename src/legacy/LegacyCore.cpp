/*
 * Hands the core its two start-up switches in one call.
 */
#include "legacy/LegacyCore.h"

#include "core/CoreLegacyOverrides.h"

void InstallLegacyCore()
{
    SetCoreLegacyOverrides({
        .resetFillsCannedMessages = true,
        .printsNetMessages = false,
    });
}
