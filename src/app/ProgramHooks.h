// The hook tables of the libraries below the program's wiring, installed with the real functions.
#pragma once

// Installs every hook table; the first step of the program's start-up. Test programs that link
// the program's wiring run it before their tests (tests/support/ProgramHooksForTests.cpp).
void InstallProgramHooks();
// Writes "hook <n> of <table> was never installed" to standard error for every hook that still
// holds its stand-in, counting from 1 in the table's order, and aborts when there was one. Run at
// start-up once everything is installed.
void CheckProgramHooks();

// One per table (app/<Lib>Hooks.cpp).
void InstallCoreHooks();
void InstallUiHooks();
void InstallGameHooks();
void InstallTableHooks();
void InstallCommandHooks();
void InstallDeckHooks();
void InstallServerHooks();
