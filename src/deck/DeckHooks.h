// The deck subsystem's hook table: what the decks, and the libraries between them and a
// function's owner, ask of the subsystems above them. The program's wiring installs it
// (app/DeckHooks.cpp); tests install fakes.
#pragma once

#include "core/Hooks.h"

struct DeckHooks
{
    // ---- The preferences (prefs/PlayerProfile.h, prefs/RecentDecks.h) ----

    // The e-mail address of the player profile, which a deck's author fields may take.
    const char* (*GetProfileEmailAddress)() = MissingHook<"GetProfileEmailAddress">;
    // Rewrites the plug-in's recent decks file from the state's list.
    void (*StoreRecentDeck)() = MissingHook<"StoreRecentDeck">;

    // ---- The deck editor window (screens/deckeditor/DeckEditorPanels.h) ----

    // Makes deck zone zone the current one, its list and tab the ones shown.
    void (*SelectDeckZoneList)(int zone) = MissingHook<"SelectDeckZoneList">;
};

extern DeckHooks gDeckHooks;
