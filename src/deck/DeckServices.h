// What the deck subsystem asks of the screens above it; the screens define each.
#pragma once

// Switches the main window to a view (0 the game table).
void SetMainWindowView(int view);
// The program's version text, its build date as MM-DD-YY (at least 9 bytes).
void GetBuildDateText(char* buffer);
