// Where the earlier program's screens behave otherwise: hooks that default to the program's own
// ways, replaced by the earlier program's parts (legacy/EarlierScreens.cpp).
#pragma once

#include "core/DialectSlot.h"
#include "screens/MainMenu.h"

#include <string>

class StateClass;

struct ScreensDialect
{
    // ---- The main menu ----
    // The pull-down's entries, as GetMainMenuFunction gives them; null: the main-menu function
    // table.
    MainMenuFunction (*mainMenuEntry)(int index, std::string& label) = nullptr;

    // ---- Input ----
    // Sets the table's modifier flags as modifier key goes down or up. Null: the flags copy the
    // held keys while cards are carried, and a released mouse button clears them.
    void (*followModifierKey)(StateClass& state, int key, bool down) = nullptr;
    // Runs the fixed shortcut of key, pressed with Ctrl held, in place of the key bindings. Null:
    // the key bindings.
    void (*runControlShortcut)(int key) = nullptr;

    // ---- The deck editor ----
    // Loads the deck lists as the communal deck. Null: into the first shared zone, when the
    // plug-in has one.
    void (*loadAsCommunalDeck)() = nullptr;
};

// The dialect the screens follow from now on.
inline void SetScreensDialect(const ScreensDialect& dialect)
{
    DialectSlot<ScreensDialect>() = dialect;
}

inline const ScreensDialect& GetScreensDialect()
{
    return DialectSlot<ScreensDialect>();
}
