// The widget layer's hook table: the program's services the widgets' events reach (quit, a
// screenshot of the frame, the layout after a resize). The program's wiring installs it
// (app/UiHooks.cpp); tests install fakes.
#pragma once

#include "core/Hooks.h"

#include <string>

struct UiHooks
{
    // Leaves a running game and the lobby, saves the preferences and ends the process
    // (screens/ProgramActions.h).
    void (*QuitProgram)() = MissingHook<"QuitProgram">;
    // Saves the frame drawn so far as a screenshot of the loaded plug-in (table/Screenshots.h);
    // name gets the file's name.
    void (*SaveScreenshot)(const void* unused, bool quiet, std::string& name) = MissingHook<"SaveScreenshot">;
    // Lays the screens' windows out again after a change of the window's size
    // (screens/WindowLayout.h).
    void (*LayoutResizedWindow)() = MissingHook<"LayoutResizedWindow">;
};

extern UiHooks gUiHooks;
