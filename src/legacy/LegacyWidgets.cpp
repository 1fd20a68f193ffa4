/*
 * Hands the widgets one fixed set of behaviour switches in a single call: drawing counter balls
 * and saving skin read values are on, and the other true-or-false switches are off.
 */
#include "legacy/LegacyWidgets.h"

#include "ui/WidgetLegacyOverrides.h"

void InstallLegacyWidgets()
{
    SetWidgetLegacyOverrides({
        .capturesKeys = false,
        .readOnlyCopyModifier = KMOD_META,
        .readOnlySelectsAll = false,
        .arrowModifiers = false,
        .logLinks = false,
        .logResetNote = "NOTE: Tavvik text is being worked on, so the log will be reset every 1,000 lines.",
        .listsTexts = false,
        .forbidsCharacters = false,
        .takesScreenshots = false,
        .drawsCounterBalls = true,
        .savesSkinReadValues = true,
        .keepsImageTransparency = false,
    });
}
