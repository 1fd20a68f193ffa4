// How the widgets behave where the legacy program's differ: switches that default to the
// program's own widgets, replaced by the legacy program's parts (legacy/LegacyWidgets.cpp).
#pragma once

#include "core/LegacyOverrideSlot.h"

#include <SDL/SDL_keyboard.h>

struct WidgetLegacyOverrides
{
    // Whether an input waiting for a key binding takes the next key as the binding.
    bool capturesKeys = true;
    // The modifier that copies and cuts in an input that cannot be edited.
    int readOnlyCopyModifier = KMOD_CTRL;
    // Whether the modifier and A selects all of an input that cannot be edited.
    bool readOnlySelectsAll = true;
    // Whether Alt with Up or Down recalls or clears an input, and Shift with Left or Right selects.
    bool arrowModifiers = true;
    // Whether the logs show and follow the links in their lines.
    bool logLinks = true;
    // A full log drops its oldest lines; with a note it starts afresh from the note instead.
    const char* logResetNote = nullptr;
    // Whether the widgets' texts go into the language file's list.
    bool listsTexts = true;
    // Whether an input replaces characters it was told to forbid.
    bool forbidsCharacters = true;
    // A requested screenshot (the menu, a command, a player's request) is saved after the frame.
    bool takesScreenshots = true;
    // Counters on cards drawn as coloured balls.
    bool drawsCounterBalls = false;

    // ---- Skins and images ----
    // Whether a skin is saved with the colour values it was read with while they match its colours.
    bool savesSkinReadValues = false;
    // Whether images keep their pixel size and a GIF's or PNG's transparency.
    bool keepsImageTransparency = true;
};

// The legacy overrides the widgets read from now on.
inline void SetWidgetLegacyOverrides(const WidgetLegacyOverrides& overrides)
{
    LegacyOverrideSlot<WidgetLegacyOverrides>() = overrides;
}

inline const WidgetLegacyOverrides& GetWidgetLegacyOverrides()
{
    return LegacyOverrideSlot<WidgetLegacyOverrides>();
}
