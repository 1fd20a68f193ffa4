/*
 * Sets the widget dialect in one call, with Meta as the copy modifier for read-only text and the
 * other switches off.
 */
#include "legacy/EarlierWidgets.h"

#include "ui/WidgetDialect.h"

void InstallEarlierWidgets()
{
    SetWidgetDialect({
        .capturesKeys = false,
        .readOnlyCopyModifier = KMOD_META,
        .readOnlySelectsAll = false,
        .arrowModifiers = false,
        .logLinks = false,
        .logResetNote = "NOTE: Tavvik text is being worked on, so the log will be reset every 1,000 lines.",
        .listsTexts = false,
        .forbidsCharacters = false,
    });
}
