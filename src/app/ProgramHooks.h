// The hook tables of the libraries below the program's wiring, installed with the real functions.
#pragma once

// Installs every hook table; the first step of the program's start-up. Test programs that link
// the program's wiring run it before their tests (tests/support/ProgramHooksForTests.cpp).
void InstallProgramHooks();

// One per table (app/<Lib>Hooks.cpp).
void InstallCoreHooks();
void InstallUiHooks();
void InstallGameHooks();
void InstallTableHooks();
void InstallCommandHooks();
void InstallDeckHooks();
void InstallServerHooks();
