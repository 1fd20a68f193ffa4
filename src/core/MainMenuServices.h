// The main menu's table of actions. Its actions belong to every subsystem, so the program's
// wiring defines it (app/MainMenuFunctions.cpp); the key-binding dispatch and the key bindings
// page read it through here.
#pragma once

#include <string>

// An action of the main menu or of a main-menu key binding.
using MainMenuFunction = void (*)();

// The 23 main-menu entries, 0-22: sets label and returns the entry's action. Any other index
// gives an empty label and no action.
MainMenuFunction GetMainMenuFunction(int index, std::string& label);
